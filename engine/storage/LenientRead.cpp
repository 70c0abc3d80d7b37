/*
 * Turns JSON values, or text standing for them, into numbers, bools and strings, with nullopt for
 * whatever does not fit. The public functions are thin entries over shared templates: text goes
 * through ParseNumber or ParseBool, while native JSON numbers get a range check before they are
 * cast. Nothing here keeps state or logs, so the caller decides what a nullopt means.
 */
#include "engine/storage/LenientRead.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace engine {
namespace {

std::string_view Trim(std::string_view text) {
    const char* space = " \t\r\n\f\v";
    size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

// from_chars takes no leading '+', but "+5" is an ordinary way to write a number.
std::string_view StripPlus(std::string_view text) {
    // A second sign keeps the plus in place, so "+-5" is refused by from_chars instead of being
    // read as -5. A lone "+" stays too and fails the same way.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    // Trim runs first so that the plus is at the front when StripPlus looks: " +5 " becomes "5".
    text = StripPlus(Trim(text));
    if (text.empty()) return std::nullopt;
    T value{};
    const char* end = text.data() + text.size();
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>) {
        result = std::from_chars(text.data(), end, value, std::chars_format::general);
    } else {
        result = std::from_chars(text.data(), end, value, 10);
    }
    // from_chars stops at the first character it cannot use, so ptr short of the end means
    // leftover text: "1.5" read as an int stops at the dot.
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars accepts "inf" and "nan" as floating-point text, so they have to be refused
        // here.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

// Only `a` is lowered, so `b` must be given in lower case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

template <typename T>
std::optional<T> IntegerFromJson(const Json& value) {
    if (value.is_string()) return ParseNumber<T>(value.get_ref<const std::string&>());
    // Tested before is_number_integer, which is also true for unsigned values: one above the
    // int64_t maximum would wrap negative if it were read as int64_t.
    if (value.is_number_unsigned()) {
        auto number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(number);
    }
    if (value.is_number_integer()) {
        auto number = value.get<int64_t>();
        if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) return std::nullopt;
        return static_cast<T>(number);
    }
    // Native floats end here, even whole ones such as 5.0.
    return std::nullopt;
}

template <typename T>
std::optional<T> FloatFromJson(const Json& value) {
    if (value.is_string()) return ParseNumber<T>(value.get_ref<const std::string&>());
    if (!value.is_number()) return std::nullopt;
    double number = value.get<double>();
    // Checked before the cast: 1e39 fits a double but not a float, and casting it would be
    // undefined.
    if (std::fabs(number) > std::numeric_limits<T>::max()) return std::nullopt;
    return static_cast<T>(number);
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) { return ParseNumber<int>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ParseNumber<int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseNumber<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseNumber<double>(text); }

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

template <>
std::optional<int> ReadLenient<int>(const Json& value) {
    return IntegerFromJson<int>(value);
}
template <>
std::optional<int64_t> ReadLenient<int64_t>(const Json& value) {
    return IntegerFromJson<int64_t>(value);
}
template <>
std::optional<float> ReadLenient<float>(const Json& value) {
    return FloatFromJson<float>(value);
}
template <>
std::optional<double> ReadLenient<double>(const Json& value) {
    return FloatFromJson<double>(value);
}

template <>
std::optional<bool> ReadLenient<bool>(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_string()) return ParseBool(value.get_ref<const std::string&>());
    return std::nullopt;
}

template <>
std::optional<std::string> ReadLenient<std::string>(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    return std::nullopt;
}

}  // namespace engine
