#pragma once
// Text helpers: compact amounts, two-digit timers, versions, anchors. All locale-independent.
#include <string>
#include <string_view>
#include <vector>

namespace ZorvStudio {

enum class StringComparison { Ordinal, OrdinalIgnoreCase };

class StringExtensions {
public:
    // 9999 → "9999", 12340 → "12.34K", 999999 → "1000K", 2500000 → "2.5M"; "." always.
    static std::string ToKiloFormat(int num);
    // Two digits for 0 to 9: 7 → "07".
    static std::string WithZero(int value);
    // The parts between dots that read as ints: "2.x.3" → 2, 3.
    static std::vector<int> ToVersionIntegerList(std::string_view str);
    static std::string Truncate(std::string_view value, size_t maxLength);
    // The text between two anchors; an empty anchor means the start or the end. An anchor that is
    // not found throws std::invalid_argument.
    static std::string Substring(std::string_view text, std::string_view from, std::string_view until,
                                 StringComparison comparison = StringComparison::Ordinal);
    // Empties what lies between each startTag and the next endTag on the same line, keeping both.
    static std::string RemoveBetween(std::string_view source, std::string_view startTag, std::string_view endTag);
};

}  // namespace ZorvStudio
