/*
 * Stamps the current level, measures the milliseconds since that stamp, and averages frame rates.
 * Flush empties the two logs but leaves the level and memory figures.
 */
#include "sdk/diagnostics/DiagnosticUtils.h"

#include <cmath>

#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PlatformSystem.h"
#include "sdk/utils/Utils.h"

namespace Vestrel {

DiagnosticUtils::DiagnosticUtils() : SystemMemorySize(engine::PlatformSystem::Current().device().systemMemorySize()) {}

void DiagnosticUtils::SetCurrentLevel(int level, const std::string& levelName) {
    CurrentLevel = LevelData{level, levelName, Utils::TimestampMilliseconds()};
}

int64_t DiagnosticUtils::CalculateCurrentLevelTime() const {
    return Utils::TimestampMilliseconds() - CurrentLevel.levelTime;
}

double DiagnosticUtils::CalculateFps(const float (&buffer)[kFpsSlots]) {
    double sum = 0;
    for (float slot : buffer) sum += slot;
    // Sums of 3570 and 3630 give 59.5 and 60.5, and both become 60. With 30 slots at 60 and the
    // rest 0 the result is 30.
    return std::nearbyint(sum / kFpsSlots);  // the default rounding mode is to nearest, ties to even
}

void DiagnosticUtils::Flush() {
    FPSSessionLog.clear();
    CurrentLevelLog.clear();
}

}  // namespace Vestrel
