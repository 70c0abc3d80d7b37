#pragma once
// A slot of a swaying tower: each physics step it moves part of the way towards the slot below it
// (x and z) and towards the rotation of the tower's first slot.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace ZorvStudio::ArcadeIdleSystem {

class LerpNode : public engine::Behaviour {
public:
    float followSpeed = 0.0f;

    // Parents the node under `parent`; the rotation modifier is not kept.
    void Init(engine::Transform* connectTransform, engine::Transform* mainPoint, engine::Transform* parent, float speed,
              float rotationModifier);
    void FixedUpdate() override { CalculateNode(); }
    void CalculateNode();
    void FollowPosition(float multiplier);
    // Each Euler angle turns the short way towards the main point's.
    void FollowRotation(float multiplier);
    engine::Transform* connected() const { return _connected.Get(); }

private:
    engine::Ref<engine::Transform> _connected;
    engine::Ref<engine::Transform> _mainPoint;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
