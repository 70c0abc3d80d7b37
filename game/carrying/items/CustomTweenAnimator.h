#pragma once
// A looping idle animation of an item model: a slow turn and a bob while enabled.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace ZorvStudio::ArcadeIdleSystem {

class CustomTweenAnimator : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> tr;
    float rotateAmount = 20.0f;
    float moveAmountY = 0.5f;

    void OnEnable() override { PlayAnim(); }
    void OnDisable() override { ResetPose(); }
    void PlayAnim();
    // Local position zero, every tween on the model stopped.
    void ResetPose();
};

}  // namespace ZorvStudio::ArcadeIdleSystem
