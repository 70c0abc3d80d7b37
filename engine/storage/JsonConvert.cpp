/*
 * Guards the JSON parser with a linear scan of nesting depth, and turns values into short quoted
 * text for logs. TryParseJson runs the scan before the parser, and a failure of either comes back
 * as nothing plus a reason. QuoteJson sends strings through QuoteText.
 */
#include "engine/storage/JsonConvert.h"

#include "engine/core/Strings.h"

namespace engine {

bool JsonDepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so an escaped quote does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 64, the 64th nested opener passes and the 65th returns false.
            if (++depth > maxDepth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closer at depth 0 is ignored; a negative depth would let later openers
            // exceed the limit.
            --depth;
        }
    }
    return true;
}

std::optional<Json> TryParseJson(std::string_view text, std::string* error) {
    if (!JsonDepthWithin(text)) {
        if (error) *error = StrCat("it nests deeper than ", kMaxJsonDepth, " levels");
        return std::nullopt;
    }
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        if (error) *error = "it is not valid JSON";
        return std::nullopt;
    }
    return parsed;
}

std::string QuoteText(std::string_view text, size_t maxChars) {
    // Lengths count bytes: "aé" is 3 bytes, so with maxChars 2 the cut backs off from the middle
    // of é to 1, and the result is "a"... (3 bytes).
    size_t cut = text.size();
    if (cut > maxChars) {
        // Cut on a UTF-8 character boundary.
        cut = maxChars;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    }
    // Escaped, so a value cannot break the log line.
    std::string quoted = "\"";
    for (char c : text.substr(0, cut)) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static const char* hex = "0123456789abcdef";
            quoted += "\\u00";
            // High half first, then low: a newline, 0x0A, ends in 0a.
            quoted += hex[(c >> 4) & 0xF];
            quoted += hex[c & 0xF];
        } else {
            quoted += c;
        }
    }
    quoted += '"';
    if (cut < text.size()) quoted += StrCat("... (", text.size(), " bytes)");
    return quoted;
}

std::string QuoteJson(const Json& value, size_t maxChars) {
    if (value.is_object()) return StrCat("an object of ", value.size(), " members");
    if (value.is_array()) return StrCat("an array of ", value.size(), " elements");
    if (value.is_string()) return QuoteText(value.get_ref<const std::string&>(), maxChars);
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
