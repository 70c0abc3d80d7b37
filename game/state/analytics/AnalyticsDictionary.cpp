#include "game/state/analytics/AnalyticsDictionary.h"

#include <cstdint>

namespace Game::Scripts::Managers {

namespace {

bool Convert(const std::any& value, engine::AnalyticsValue& out) {
    if (const auto* text = std::any_cast<std::string>(&value)) {
        out = *text;
    } else if (const auto* chars = std::any_cast<const char*>(&value)) {
        if (!*chars) return false;
        out = std::string(*chars);
    } else if (const auto* d = std::any_cast<double>(&value)) {
        out = *d;
    } else if (const auto* l = std::any_cast<int64_t>(&value)) {
        out = *l;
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
    if (!dictionary) return parameters;
    for (const auto& [name, value] : *dictionary) {
        engine::AnalyticsValue converted;
        if (Convert(value, converted)) parameters.push_back({name, std::move(converted)});
    }
    return parameters;
}

}  // namespace Game::Scripts::Managers
