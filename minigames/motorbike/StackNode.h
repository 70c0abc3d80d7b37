#pragma once
// One invisible node of the motorbike's item chain: it trails the transform it follows with a
// damped spring, a fixed height above it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace Game::Scripts {

class StackNode : public engine::Behaviour {
public:
    void InitNode(engine::Transform* connect, float offsetY, float followSpeed);
    void FollowNextNode();
    void SetSpeedAndOffset(float speed, float offset) {
        _followSpeed = speed;
        _offsetY = offset;
    }

    engine::Transform* connectedTransform() const { return _connectedTransform.Get(); }
    float followSpeed() const { return _followSpeed; }
    float offsetY() const { return _offsetY; }

private:
    engine::Ref<engine::Transform> _connectedTransform;
    engine::Vector3 _vectorZero;  // the spring's velocity
    float _followSpeed = 1.5f;
    float _offsetY = 0.3f;
};

}  // namespace Game::Scripts
