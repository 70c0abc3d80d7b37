#pragma once
// Event parameters as the game hands them over: names with values of any type, in the order
// given. The mobile-analytics copy keeps text, double, every 64-bit integer type (long, long long,
// their unsigned forms, saturated), float (as double), 32-bit (as 64-bit) and bool (as
// "True"/"False"); empty values and other types are dropped.
#include <any>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/AnalyticsService.h"

namespace Game::Scripts::Managers {

using AnalyticsDictionary = std::vector<std::pair<std::string, std::any>>;

std::vector<engine::AnalyticsParameter> ToMobileParameters(const AnalyticsDictionary* dictionary);

}  // namespace Game::Scripts::Managers
