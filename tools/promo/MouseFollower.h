#pragma once
// The hand cursor of a recording: follows the mouse (smoothly or at once) and taps on a click.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routines/MonoBehaviour.h"
#include "game/state/managers/CreativeUISettings.h"

namespace Game::Scripts {

class MouseFollower : public engine::MonoBehaviour, public Managers::IMouseFollower {
public:
    static constexpr int kTapTweenId = 7;

    engine::Ref<engine::Transform> scaleParent;   // pulses on a tap
    engine::Ref<engine::Transform> scaleParent2;  // sized by the settings
    Managers::MouseFollowSettings settings{
        .offset = {}, .useLerp = false, .lerpValue = 10.0f, .clickScaleValue = 0.8f, .clickScaleDuration = 0.4f};

    void LateUpdate() override;
    Managers::MouseFollowSettings& followSettings() override { return settings; }
    void SetInnerScale(float scale) override;
    void PlayHandAnimation() override;
};

}  // namespace Game::Scripts
