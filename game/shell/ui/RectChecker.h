#pragma once
// Watches a follower rise to a target: the first frame the follower's world y reaches the
// target's, it raises onPositionPass and disables itself until its owner enables it again.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game::Scripts {

class RectChecker : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> follower;
    engine::Ref<engine::Transform> target;
    engine::Event<> onPositionPass;

    void LateUpdate() override;
};

}  // namespace Game::Scripts
