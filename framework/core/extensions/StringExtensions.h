#pragma once
// Text helpers: compact amounts, two-digit timers, versions, anchors. All locale-independent.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/extensions/MemberTable.h"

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
    // Fills each "{name}" or "{name:format}", left to right, with the text of the member of that
    // name that T shows (MemberTable.h); an unknown name stays as written. A member with no value,
    // or a format it does not take, throws std::invalid_argument.
    //   ToString(order, "Order {id:D3}: {price:F2} of {Total}") -> "Order 007: 2.50 of 10"
    template <typename T>
    static std::string ToString(const T& anObject, std::string_view aFormat,
                                const FormatProvider& formatProvider = FormatProvider::Invariant()) {
        return FillPlaceholders(aFormat, [&](std::string_view name, std::string_view format) {
            return MemberTable::Text(anObject, name, format, formatProvider);
        });
    }

    // The text of a member by name and format, or nothing when there is none.
    using MemberLookup = std::function<std::optional<std::string>(std::string_view name, std::string_view format)>;
    static std::string FillPlaceholders(std::string_view text, const MemberLookup& lookup);
};

}  // namespace ZorvStudio
