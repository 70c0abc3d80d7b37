/*
 * Sends haptic and click requests on to the platform's haptics and the sound manager, reading the
 * saved switch at each call so that a change applies at once.
 */
#include "game/state/managers/FeedbackManager.h"

#include "engine/platform/PlatformSystem.h"
#include "game/state/managers/SoundManager.h"
#include "game/state/saved/SavedSwitches.h"

namespace Game::Scripts::Managers {

// A haptic type plays the facility's preset of the same number.
static_assert(static_cast<int>(HapticType::Selection) == static_cast<int>(engine::HapticPreset::Selection));
static_assert(static_cast<int>(HapticType::SoftImpact) == static_cast<int>(engine::HapticPreset::SoftImpact));

void FeedbackManager::GenerateHaptic(HapticType type) {
    const int number = static_cast<int>(type);
    // The number goes to the preset player as a plain int, so values outside 0 to 8 are dropped
    // first.
    if (number < 0 || number > 8 || !HapticsSwitchOn()) return;
    engine::PlatformSystem::Current().haptics().PlayPreset(number);
}

void FeedbackManager::GenerateHaptic(engine::HapticPreset preset) {
    if (!HapticsSwitchOn()) return;
    engine::PlatformSystem::Current().haptics().PlayPreset(preset);
}

void FeedbackManager::GenerateHapticPatternsHaptics() {
    if (!HapticsSwitchOn()) return;
    engine::PlatformSystem::Current().haptics().PlayEmphasis(0.25f, 0.25f);
}

void FeedbackManager::PlaySound() {
    if (!SoundSwitchOn()) return;
    // With no sound manager instance the click is skipped silently.
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("click", 1.0f);
}

}  // namespace Game::Scripts::Managers
