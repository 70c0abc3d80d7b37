#pragma once
// Lenient readers: values that may arrive as text ("55", "1.5", "true") as well as native JSON.
// Text is read in the classic locale, surrounding whitespace is allowed, and the whole rest must
// be the number or bool: "55abc", "1.5" for an int, "abc" and non-finite numbers are refused.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/storage/Json.h"

namespace engine {

std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// "true" / "false", in any letter case.
std::optional<bool> ParseBool(std::string_view text);

// T is int, int64_t, float, double, bool or std::string. Numbers and bools come from the
// matching JSON value or from text of one; a string only from a JSON string. An integer
// target refuses fractions and values out of its range.
template <typename T>
std::optional<T> ReadLenient(const Json& value);

template <>
std::optional<int> ReadLenient<int>(const Json& value);
template <>
std::optional<int64_t> ReadLenient<int64_t>(const Json& value);
template <>
std::optional<float> ReadLenient<float>(const Json& value);
template <>
std::optional<double> ReadLenient<double>(const Json& value);
template <>
std::optional<bool> ReadLenient<bool>(const Json& value);
template <>
std::optional<std::string> ReadLenient<std::string>(const Json& value);

template <typename T>
inline constexpr bool kLenientReadable =
    std::is_same_v<T, int> || std::is_same_v<T, int64_t> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
    std::is_same_v<T, bool> || std::is_same_v<T, std::string>;

}  // namespace engine
