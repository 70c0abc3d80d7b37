#pragma once
// Haptic presets, the stack's emphasis pulse and the interface click sound, each only while
// its saved switch is on.
#include <string_view>

#include "engine/platform/HapticsService.h"
#include "framework/core/events/Singleton.h"
#include "game/state/managers/HapticType.h"

namespace Game::Scripts::Managers {

class FeedbackManager : public ZorvStudio::Singleton<FeedbackManager> {
public:
    static constexpr std::string_view kObjectName = "FeedbackManager";

    void GenerateHaptic(HapticType type);
    void GenerateHaptic(engine::HapticPreset preset);
    // Each item added to the player's stack: amplitude and frequency 0.25.
    void GenerateHapticPatternsHaptics();
    // "click" at volume 1.
    void PlaySound();

    void OnLevelSuccess() { GenerateHaptic(HapticType::Success); }
    void OnLevelFail() { GenerateHaptic(HapticType::Failure); }
    void OnEnemyTakeDamage() { GenerateHaptic(HapticType::LightImpact); }
    void OnEnemyKill() { GenerateHaptic(HapticType::MediumImpact); }
    void OnPlayerTakeDamage() { GenerateHaptic(HapticType::MediumImpact); }
};

}  // namespace Game::Scripts::Managers
