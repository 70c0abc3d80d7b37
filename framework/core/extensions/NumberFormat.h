#pragma once
// Numbers as text under a standard format: a letter and an optional precision of up to two
// digits ("D3", "F2", "N0", "X8", "E2", "P1", "G"); an empty format is "G". Digits never depend
// on the process locale; the separators come from the FormatProvider.
//
//   D  integers only: at least n digits             -42 "D4" -> -0042
//   F  n decimals (2 by default)                   3.14159 "F2" -> 3.14
//   N  like F, thousands grouped                   1234567 "N0" -> 1,234,567
//   E  one digit, n decimals (6), 3-digit exponent 1234.5 "E2" -> 1.23E+003
//   P  times 100, like N, then " %"                0.256 "P1" -> 25.6 %
//   X  integers only: hexadecimal, at least n      255 "X4" -> 00FF; -1 (32-bit) -> FFFFFFFF
//   G  shortest text that reads back the same; with n, n significant digits
// Lower-case letters give lower-case "e" and hexadecimal digits. Any other format throws
// std::invalid_argument.
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace ZorvStudio {

struct FormatProvider {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string negativeSign = "-";
    std::string percentSymbol = "%";

    static const FormatProvider& Invariant();
};

class NumberFormat {
public:
    template <std::integral I>
    requires(!std::is_same_v<I, bool>) static std::string
        Format(I value, std::string_view format, const FormatProvider& provider = FormatProvider::Invariant()) {
        const auto bits = static_cast<unsigned long long>(static_cast<std::make_unsigned_t<I>>(value));
        bool negative = false;
        if constexpr (std::is_signed_v<I>) negative = value < 0;
        return Integer(negative, negative ? 0ULL - static_cast<unsigned long long>(value) : bits, bits, format,
                       provider);
    }
    static std::string Format(float value, std::string_view format,
                              const FormatProvider& provider = FormatProvider::Invariant());
    static std::string Format(double value, std::string_view format,
                              const FormatProvider& provider = FormatProvider::Invariant());

private:
    // `bits` is the value's own two's-complement pattern, for "X".
    static std::string Integer(bool negative, unsigned long long magnitude, unsigned long long bits,
                               std::string_view format, const FormatProvider& provider);
};

}  // namespace ZorvStudio
