#include "framework/core/extensions/StringExtensions.h"

#include <cctype>
#include <cstdint>
#include <stdexcept>

#include "engine/core/Strings.h"
#include "engine/storage/LenientRead.h"

namespace ZorvStudio {

namespace {

// |num| / divisor shown with at most `places` decimals, rounded half away from zero on the exact
// decimal value, trailing zeros dropped.
std::string Scaled(int64_t num, int64_t divisor, int places, const char* suffix) {
    int64_t scale = places == 2 ? 100 : 10;
    int64_t magnitude = num < 0 ? -num : num;
    int64_t units = (magnitude * scale * 2 + divisor) / (divisor * 2);
    int64_t whole = units / scale;
    int64_t fraction = units % scale;
    std::string text = engine::StrCat(num < 0 ? "-" : "", whole);
    if (fraction != 0) {
        std::string digits = engine::StrCat(fraction + scale).substr(1);  // keeps the leading zero
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        text += "." + digits;
    }
    return text + suffix;
}

size_t Find(std::string_view text, std::string_view what, size_t start, StringComparison comparison) {
    if (comparison == StringComparison::Ordinal) return text.find(what, start);
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    for (size_t i = start; i + what.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < what.size() && lower(text[i + k]) == lower(what[k])) ++k;
        if (k == what.size()) return i;
    }
    return std::string_view::npos;
}

}  // namespace

std::string StringExtensions::ToKiloFormat(int num) {
    int64_t n = num;
    if (n < 10000) return engine::StrCat(n);
    if (n <= 99999) return Scaled(n, 1000, 2, "K");
    if (n < 1000000) return Scaled(n, 1000, 1, "K");
    if (n < 100000000) return Scaled(n, 1000000, 2, "M");
    return Scaled(n, 1000000, 1, "M");
}

std::string StringExtensions::WithZero(int value) {
    return value <= 9 ? engine::StrCat("0", value) : engine::StrCat(value);
}

std::vector<int> StringExtensions::ToVersionIntegerList(std::string_view str) {
    std::vector<int> parts;
    size_t start = 0;
    while (true) {
        size_t dot = str.find('.', start);
        std::string_view part = str.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (auto value = engine::ParseInt(part)) parts.push_back(*value);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}

std::string StringExtensions::Truncate(std::string_view value, size_t maxLength) {
    return std::string(value.size() <= maxLength ? value : value.substr(0, maxLength));
}

std::string StringExtensions::Substring(std::string_view text, std::string_view from, std::string_view until,
                                        StringComparison comparison) {
    size_t start = 0;
    if (!from.empty()) {
        size_t at = Find(text, from, 0, comparison);
        if (at == std::string_view::npos)
            throw std::invalid_argument("from: Failed to find an instance of the first anchor");
        start = at + from.size();
    }
    size_t end = text.size();
    if (!until.empty()) {
        end = Find(text, until, start, comparison);
        if (end == std::string_view::npos)
            throw std::invalid_argument("until: Failed to find an instance of the last anchor");
    }
    return std::string(text.substr(start, end - start));
}

std::string StringExtensions::RemoveBetween(std::string_view source, std::string_view startTag,
                                            std::string_view endTag) {
    std::string text(source);
    if (startTag.empty() || endTag.empty()) return text;
    // From the right: each end tag pairs with the nearest start tag before it on its line.
    size_t limit = text.size();
    while (limit >= endTag.size()) {
        size_t end = text.rfind(endTag, limit - endTag.size());
        if (end == std::string::npos) break;
        size_t lineStart = text.rfind('\n', end == 0 ? 0 : end - 1);
        lineStart = (lineStart == std::string::npos || end == 0) ? 0 : lineStart + 1;
        size_t start = end >= startTag.size() ? text.rfind(startTag, end - startTag.size()) : std::string::npos;
        if (start != std::string::npos && start >= lineStart) {
            text.erase(start + startTag.size(), end - start - startTag.size());
            limit = start + startTag.size();
        } else {
            limit = end + endTag.size() - 1;
        }
        if (limit < endTag.size()) break;
    }
    return text;
}

std::string StringExtensions::FillPlaceholders(std::string_view text, const MemberLookup& lookup) {
    std::string out;
    size_t copied = 0;  // text before this is in `out`
    size_t search = 0;
    while (true) {
        // A placeholder is "{", at least one character other than "}", then "}".
        const size_t open = text.find('{', search);
        if (open == std::string_view::npos) break;
        const size_t close = text.find('}', open + 1);
        if (close == std::string_view::npos) break;
        if (close == open + 1) {
            search = close;
            continue;
        }
        const std::string_view inner = text.substr(open + 1, close - open - 1);
        const size_t colon = inner.find(':');
        const std::string_view name = inner.substr(0, colon);
        const std::string_view format = colon == std::string_view::npos ? std::string_view() : inner.substr(colon + 1);
        out.append(text.substr(copied, open - copied));
        if (auto value = lookup(name, format)) {
            out += *value;
        } else {
            out.append(text.substr(open, close - open + 1));
        }
        copied = search = close + 1;
    }
    out.append(text.substr(copied));
    return out;
}

}  // namespace ZorvStudio
