#pragma once
// Walks a dynamic body over a flat floor the way arcade characters move: it slides along whatever
// it brushes but is never lifted by it (the solver may not move the body up or down), and anything
// that sets it above the floor sees it fall back at gravity. The owner queues a horizontal move
// with Move and calls Step once per fixed step; Step issues the body's MovePosition for that step.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class Rigidbody;

class CharacterMotor : public Behaviour {
public:
    // The height of the body's origin when it stands on the floor. Until set, the height the body
    // has at its first Step.
    float floorHeight() const { return _floorHeight; }
    bool hasFloorHeight() const { return _hasFloor; }
    void SetFloorHeight(float value);

    float gravity = 9.81f;

    // Queued for the next Step; the vertical part is dropped (the floor decides the height).
    void Move(const Vector3& step);
    // Applies the queued move and the fall; does nothing without a Rigidbody on the object.
    void Step(float dt);
    bool isGrounded() const;

private:
    Rigidbody* Body();

    Ref<Rigidbody> _body;
    Vector3 _queued;
    float _floorHeight = 0.0f;
    bool _hasFloor = false;
    float _fallSpeed = 0.0f;
};

}  // namespace engine
