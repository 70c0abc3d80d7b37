#pragma once
// Opens a pre-filled support mail with the platform's URL handler.
#include <string>
#include <string_view>

namespace ZorvStudio {

class URLHandler {
public:
    // Only a plain address (one "@"; no "?", "&", "#", whitespace or control characters) is used:
    // anything else could rewrite the mail's fields, so it is logged and nothing opens.
    // True when the link was handed on.
    static bool SendEmail(const std::string& email, const std::string& subject, const std::string& body);
    // Form encoding with every space as %20 and a literal "+" as %2B.
    static std::string EscapeUrl(std::string_view url);
    static bool IsPlainAddress(std::string_view email);
};

}  // namespace ZorvStudio
