#pragma once
// One readiness report to a splash link; a missing or destroyed link is logged as an error naming
// the reporter, and nothing is reported.
#include <string_view>

#include "engine/core/WeakInterface.h"
#include "game/state/IReadinessCounter.h"

namespace ZorvStudio::ArcadeIdleSystem {

void ReportReadiness(const engine::WeakInterface<IReadinessCounter>& splash, std::string_view reporter);

}  // namespace ZorvStudio::ArcadeIdleSystem
