/*
 * Turns a dictionary of loosely typed values into the typed parameter list of the analytics
 * service. Each value is tried against the accepted types in turn and becomes text, a double or a
 * 64-bit integer; entries that fit none are left out without stopping the rest.
 */
#include "game/state/analytics/AnalyticsDictionary.h"

#include <cstdint>
#include <limits>
#include <type_traits>

namespace Game::Scripts::Managers {

namespace {

// long and long long are distinct types even where both are 64 bits: every one of them is an integer.
template <typename T>
bool As64(const std::any& value, engine::AnalyticsValue& out) {
    // The pointer form of any_cast matches the exact type and gives null otherwise, so a failed
    // try leaves the output unchanged for the next one.
    const auto* v = std::any_cast<T>(&value);
    if (!v) return false;
    if constexpr (std::is_unsigned_v<T>) {
        constexpr auto kMax = static_cast<unsigned long long>(std::numeric_limits<int64_t>::max());
        // An unsigned 9223372036854775808 becomes 9223372036854775807.
        out = static_cast<int64_t>(*v > kMax ? kMax : *v);  // saturates rather than turning negative
    } else {
        out = static_cast<int64_t>(*v);
    }
    return true;
}

bool AnyInt64(const std::any& value, engine::AnalyticsValue& out) {
    return As64<long>(value, out) || As64<long long>(value, out) || As64<unsigned long>(value, out) ||
           As64<unsigned long long>(value, out);
}

bool Convert(const std::any& value, engine::AnalyticsValue& out) {
    if (const auto* text = std::any_cast<std::string>(&value)) {
        out = *text;
    } else if (const auto* chars = std::any_cast<const char*>(&value)) {
        // A null C string cannot be copied into a std::string, so its entry is dropped.
        if (!*chars) return false;
        out = std::string(*chars);
    } else if (const auto* d = std::any_cast<double>(&value)) {
        // The empty branch that follows is intended: AnyInt64 has already written the result while
        // testing.
        out = *d;
    } else if (AnyInt64(value, out)) {
    } else if (const auto* f = std::any_cast<float>(&value)) {
        out = static_cast<double>(*f);
    } else if (const auto* i = std::any_cast<int32_t>(&value)) {
        out = static_cast<int64_t>(*i);
    } else if (const auto* b = std::any_cast<bool>(&value)) {
        out = std::string(*b ? "True" : "False");
    } else {
        return false;  // none, or a type the service does not take
    }
    return true;
}

}  // namespace

std::vector<engine::AnalyticsParameter> ToMobileParameters(const AnalyticsDictionary* dictionary) {
    std::vector<engine::AnalyticsParameter> parameters;
    // A null dictionary means an event without parameters and gives an empty list.
    if (!dictionary) return parameters;
    for (const auto& [name, value] : *dictionary) {
        engine::AnalyticsValue converted;
        if (Convert(value, converted)) parameters.push_back({name, std::move(converted)});
    }
    return parameters;
}

}  // namespace Game::Scripts::Managers
