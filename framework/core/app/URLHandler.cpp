/*
 * Builds a mailto link and hands it to the platform's URL opener. The address goes in unescaped,
 * which is why IsPlainAddress has to accept it first. Subject and body pass through EscapeUrl, so
 * an "&" or a line break in them stays text.
 */
#include "framework/core/app/URLHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/UrlOpener.h"

namespace ZorvStudio {

namespace {
bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}
}  // namespace

std::string URLHandler::EscapeUrl(std::string_view url) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The worst case is three characters for each byte, so the string does not grow again.
    out.reserve(url.size() * 3);
    for (char ch : url) {
        // Bytes above 0x7F must not turn negative, or the shift below would index outside kHex.
        // UTF-8 text is escaped byte by byte: C3 A9 becomes "%C3%A9".
        auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c)) {
            out += ch;
        } else if (c == ' ') {
            out += "%20";  // form encoding gives "+", which the mail client would keep as a plus
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

bool URLHandler::IsPlainAddress(std::string_view email) {
    size_t at = 0;
    for (char ch : email) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F || ch == '?' || ch == '&' || ch == '#') return false;
        if (ch == '@') ++at;
    }
    return at == 1;
}

bool URLHandler::SendEmail(const std::string& email, const std::string& subject, const std::string& body) {
    if (!IsPlainAddress(email)) {
        engine::Log::Error(engine::StrCat("URLHandler.SendEmail: \"", email,
                                          "\" is not a plain mail address; pass one address such as "
                                          "support@example.com."));
        return false;
    }
    engine::PlatformSystem::Current().urlOpener().OpenURL(
        engine::StrCat("mailto:", email, "?subject=", EscapeUrl(subject), "&body=", EscapeUrl(body)));
    return true;
}

}  // namespace ZorvStudio
