/*
 * Records haptic plays with their frame number while the switch is on and drops them while it is
 * off. The numbered PlayPreset checks range and switch, then leaves the recording to the enum
 * overload.
 */
#include "engine/platform/HapticsService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace engine {
namespace {
float Unit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

HapticsService::HapticsService(Engine& engine) : _engine(engine) {}

void HapticsService::PlayPreset(HapticPreset preset) {
    if (!_enabled) return;
    HapticPlay play;
    play.kind = HapticPlay::Kind::Preset;
    play.preset = preset;
    play.frame = _engine.time().frameCount;
    _played.push_back(play);
}

bool HapticsService::PlayPreset(int number) {
    if (number < 0 || number > 8) {
        Log::Warning(StrCat("Haptic preset ", number, " does not exist; presets are numbered 0 to 8."));
        return false;
    }
    // Tested here as well because the enum overload returns nothing, and the caller must learn
    // that no preset played.
    if (!_enabled) return false;
    PlayPreset(static_cast<HapticPreset>(number));
    return true;
}

void HapticsService::PlayEmphasis(float amplitude, float frequency) {
    if (!_enabled) return;
    HapticPlay play;
    play.kind = HapticPlay::Kind::Emphasis;
    play.amplitude = Unit(amplitude);
    play.frequency = Unit(frequency);
    play.frame = _engine.time().frameCount;
    _played.push_back(play);
}

}  // namespace engine
