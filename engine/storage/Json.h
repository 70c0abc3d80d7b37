#pragma once
// The engine's one JSON type. Objects keep insertion order, so what we write comes out in
// declaration order and what we read is walked in document order.
//
// Numbers read into C++ numbers are checked: a value outside the target's range (1e300 into an
// int, 1e39 into a float) throws instead of being cast, which is undefined behaviour. Whole
// targets still take in-range fractions toward zero and bools as 0 or 1, as the library does.
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

namespace json_number {

template <typename T, typename BasicJson>
T Checked(const BasicJson& json) {
    using Limits = std::numeric_limits<T>;
    auto refuse = [&](const std::string& what) {
        throw std::out_of_range(what + " is out of range for a " + (std::is_integral_v<T> ? "whole" : "float") +
                                " number of " + std::to_string(sizeof(T) * 8) + " bits");
    };
    switch (json.type()) {
        case nlohmann::detail::value_t::number_integer: {
            auto value = json.template get_ref<const typename BasicJson::number_integer_t&>();
            if constexpr (std::is_integral_v<T>) {
                if (!std::in_range<T>(value)) refuse(std::to_string(value));
            }
            return static_cast<T>(value);
        }
        case nlohmann::detail::value_t::number_unsigned: {
            auto value = json.template get_ref<const typename BasicJson::number_unsigned_t&>();
            if constexpr (std::is_integral_v<T>) {
                if (!std::in_range<T>(value)) refuse(std::to_string(value));
            }
            return static_cast<T>(value);
        }
        case nlohmann::detail::value_t::number_float: {
            double value = json.template get_ref<const typename BasicJson::number_float_t&>();
            if constexpr (std::is_integral_v<T>) {
                // The value truncates toward zero; 2^digits is exact in a double. NaN fails both.
                const double top = std::ldexp(1.0, Limits::digits);
                const bool fits = std::is_signed_v<T> ? (value >= -top && value < top) : (value > -1.0 && value < top);
                if (!fits) refuse(json.dump());
            } else {
                if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(Limits::max())) refuse(json.dump());
            }
            return static_cast<T>(value);
        }
        case nlohmann::detail::value_t::boolean:
            return static_cast<T>(json.template get_ref<const typename BasicJson::boolean_t&>());
        default:
            throw std::invalid_argument(std::string("a number is read from a number, not ") + json.type_name());
    }
}

}  // namespace json_number

template <typename T, typename SFINAE = void>
struct JsonSerializer : nlohmann::adl_serializer<T, SFINAE> {};

template <typename T>
struct JsonSerializer<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    template <typename BasicJson, typename U>
    static void to_json(BasicJson& json, U&& value) {
        nlohmann::adl_serializer<T>::to_json(json, std::forward<U>(value));
    }
    template <typename BasicJson>
    static void from_json(const BasicJson& json, T& value) {
        value = json_number::Checked<T>(json);
    }
};

using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t,
                                  double, std::allocator, JsonSerializer>;

}  // namespace engine
