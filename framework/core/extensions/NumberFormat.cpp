/*
 * Turns numbers into text under one-letter formats. ParseFormat splits the format, Chars produces
 * digits that ignore the locale, and Localized puts in the provider's sign and separators.
 * Floating handles floating-point values; Integer builds most forms from the exact magnitude and
 * passes exponent and shortened general forms on to Floating. Text in between uses a plain "-" and
 * ".", which Localized relies on, so it runs once, at the end.
 */
#include "framework/core/extensions/NumberFormat.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace ZorvStudio {

namespace {

struct FormatParts {
    char letter;    // upper case
    bool lower;     // the format's letter was lower case
    int precision;  // -1 when not given
};

// Splits a format such as "f2" into letter F, lower true and precision 2. At most two digits are
// accepted, so a returned precision is -1 or 0 to 99.
FormatParts ParseFormat(std::string_view format) {
    if (format.empty()) return {'G', false, -1};
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    std::string_view digits = format.substr(1);
    bool valid = std::string_view("DEFGNPRX").find(letter) != std::string_view::npos && digits.size() <= 2;
    int precision = digits.empty() ? -1 : 0;
    for (char c : digits) {
        if (c < '0' || c > '9') valid = false;
        precision = precision * 10 + (c - '0');
    }
    if (!valid) throw std::invalid_argument("unsupported number format \"" + std::string(format) + "\"");
    return {letter, format[0] != letter, precision};
}

// Plain text like "-1234567.5" in the provider's sign and separators, with the whole part's
// digits in groups of three when asked.
std::string Localized(const std::string& plain, const FormatProvider& provider, bool grouped = false) {
    const size_t start = plain.empty() || plain[0] != '-' ? 0 : 1;
    size_t point = plain.find('.');
    if (point == std::string::npos) point = plain.size();
    std::string out = start == 1 ? provider.negativeSign : "";
    for (size_t i = start; i < plain.size(); ++i) {
        // A separator goes before a digit when a multiple of three digits remains up to the point.
        // In "-1234567.5" the point is at 8, so separators go before positions 2 and 5, giving
        // -1,234,567.5; i > start keeps one from leading the number.
        if (grouped && i > start && i < point && (point - i) % 3 == 0) out += provider.groupSeparator;
        out += i == point ? provider.decimalSeparator : std::string(1, plain[i]);
    }
    return out;
}

template <typename... Args>
std::string Chars(Args... args) {
    std::array<char, 512> buffer;  // the longest fixed double with 99 decimals fits
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), args...);
    if (error != std::errc()) throw std::invalid_argument("number too long to format");
    return std::string(buffer.data(), end);
}

// "1.5e+03" -> "1.5E+003": the exponent has a sign and at least three digits.
std::string WideExponent(std::string text, bool lower) {
    size_t e = text.find('e');
    if (e == std::string::npos) return text;
    // The exponent's digits start after the 'e' and its sign, at e + 2. In "1.5e+03" two digits
    // are left, so one zero is inserted.
    const size_t digits = text.size() - (e + 2);
    if (digits < 3) text.insert(e + 2, 3 - digits, '0');
    text[e] = lower ? 'e' : 'E';
    return text;
}

template <typename F>
std::string Floating(F value, std::string_view format, const FormatProvider& provider) {
    // Parsed before the NaN and infinity checks, so an unknown letter throws for those values too.
    const FormatParts parts = ParseFormat(format);
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? provider.negativeSign + "Infinity" : "Infinity";
    const double wide = static_cast<double>(value);
    std::string plain;
    switch (parts.letter) {
        case 'G':
        case 'R':
            // The shortest form is taken from value in its own type: widened to double first, 0.1f
            // would print as 0.10000000149011612. A precision of 0 counts as not given.
            plain = parts.precision > 0 ? Chars(wide, std::chars_format::general, parts.precision) : Chars(value);
            for (char& c : plain)
                if (c == 'e' && !parts.lower) c = 'E';
            break;
        case 'F':
            plain = Chars(wide, std::chars_format::fixed, parts.precision < 0 ? 2 : parts.precision);
            break;
        case 'N':
            return Localized(Chars(wide, std::chars_format::fixed, parts.precision < 0 ? 2 : parts.precision), provider,
                             true);
        case 'E':
            plain = WideExponent(Chars(wide, std::chars_format::scientific, parts.precision < 0 ? 6 : parts.precision),
                                 parts.lower);
            break;
        case 'P':
            return Localized(Chars(wide * 100.0, std::chars_format::fixed, parts.precision < 0 ? 2 : parts.precision),
                             provider, true) +
                   " " + provider.percentSymbol;
        default:
            throw std::invalid_argument("format \"" + std::string(format) + "\" is for integers only");
    }
    return Localized(plain, provider);
}

}  // namespace

const FormatProvider& FormatProvider::Invariant() {
    // Built on the first call and kept until the program ends, so the reference can serve as a
    // default argument.
    static const FormatProvider invariant;
    return invariant;
}

std::string NumberFormat::Format(float value, std::string_view format, const FormatProvider& provider) {
    return Floating(value, format, provider);
}

std::string NumberFormat::Format(double value, std::string_view format, const FormatProvider& provider) {
    return Floating(value, format, provider);
}

std::string NumberFormat::Integer(bool negative, unsigned long long magnitude, unsigned long long bits,
                                  std::string_view format, const FormatProvider& provider) {
    const FormatParts parts = ParseFormat(format);
    const std::string digits = Chars(magnitude);
    const std::string sign = negative ? "-" : "";
    // Whole numbers have no fraction, so the decimals are literal zeros, and no point is written
    // for zero places.
    auto decimals = [&](int fallback) {
        int places = parts.precision < 0 ? fallback : parts.precision;
        std::string text;
        if (places > 0) text.append(1, '.').append(static_cast<size_t>(places), '0');
        return text;
    };
    auto padded = [&](std::string text) {
        // The precision counts digits only. The sign is added after padding, so -42 under "D4"
        // becomes -0042.
        if (parts.precision > static_cast<int>(text.size()))
            text.insert(0, static_cast<size_t>(parts.precision) - text.size(), '0');
        return text;
    };
    // Used only where digits may be rounded (E and shortened G); the other forms stay exact beyond
    // what a double can hold.
    const double wide = negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude);
    std::string plain;
    switch (parts.letter) {
        case 'D':
            plain = sign + padded(digits);
            break;
        case 'X': {
            // Uses the bit pattern at the value's own width, so a 32-bit -1 gives eight F digits.
            // There is no sign or separator to localize, hence the direct return.
            std::string hex = Chars(bits, 16);
            for (char& c : hex) c = parts.lower ? c : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return padded(hex);
        }
        case 'G':
        case 'R':
            // More digits than the precision allows means rounding, which Floating does: 12345
            // under "G3" becomes 1.23E+04.
            if (parts.precision > 0 && static_cast<int>(digits.size()) > parts.precision)
                return Floating(wide, format, provider);
            plain = sign + digits;
            break;
        case 'F':
            plain = sign + digits + decimals(2);
            break;
        case 'N':
            return Localized(sign + digits + decimals(2), provider, true);
        // Appending "00" multiplies by 100 without overflow; zero is handled apart because it
        // would otherwise read "000".
        case 'P':  // exact: the digits times 100
            return Localized(sign + (magnitude == 0 ? "0" : digits + "00") + decimals(2), provider, true) + " " +
                   provider.percentSymbol;
        default:
            return Floating(wide, format, provider);  // E
    }
    return Localized(plain, provider);
}

}  // namespace ZorvStudio
