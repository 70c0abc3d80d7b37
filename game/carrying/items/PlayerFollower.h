#pragma once
// Keeps its object under a followed transform at height 0.5, after the frame's logic; it goes
// inactive with the object it follows.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace ZorvStudio::ArcadeIdleSystem {

class PlayerFollower : public engine::Behaviour {
public:
    enum class FollowMode { instantly = 0 };
    static constexpr float kHeight = 0.5f;

    FollowMode followMode = FollowMode::instantly;
    engine::Ref<engine::Transform> player;

    void LateUpdate() override;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
