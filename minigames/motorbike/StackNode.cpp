/*
 * Places a node above the transform it follows and then eases it after that transform frame by
 * frame, copying its rotation without delay.
 */
#include "minigames/motorbike/StackNode.h"

#include <limits>

#include "engine/core/Time.h"

namespace Game::Scripts {

void StackNode::InitNode(engine::Transform* connect, float offsetY, float followSpeed) {
    _connectedTransform = connect;
    _offsetY = offsetY;
    _followSpeed = followSpeed;
    if (connect) transform()->SetPosition(connect->position() + engine::Vector3{0.0f, _offsetY, 0.0f});
}

void StackNode::FollowNextNode() {
    engine::Transform* followed = _connectedTransform.Get();
    if (!followed) return;
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 target = followed->position() + engine::Vector3{0.0f, _offsetY, 0.0f};
    // The smoothing time is dt times _followSpeed, so a larger value trails more slowly: 0.02 s
    // times 1.5 gives 0.03 s.
    transform()->SetPosition(engine::Vector3::SmoothDamp(
        transform()->position(), target, _vectorZero, dt * _followSpeed, std::numeric_limits<float>::infinity(), dt));
    transform()->SetRotation(followed->rotation());
}

}  // namespace Game::Scripts
