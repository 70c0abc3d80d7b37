#pragma once
// One readiness report to a splash link; a missing link or one without the counter is logged
// as an error naming the reporter, and nothing is reported.
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace ZorvStudio::ArcadeIdleSystem {

void ReportReadiness(const engine::Ref<engine::Behaviour>& splash, std::string_view reporter);

}  // namespace ZorvStudio::ArcadeIdleSystem
