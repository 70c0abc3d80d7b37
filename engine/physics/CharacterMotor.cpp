#include "engine/physics/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// Closer than this to the floor counts as standing on it.
constexpr float kFloorSlack = 1e-3f;
}  // namespace

void CharacterMotor::SetFloorHeight(float value) {
    if (!std::isfinite(value)) return;
    _floorHeight = value;
    _hasFloor = true;
}

void CharacterMotor::Move(const Vector3& step) {
    if (!std::isfinite(step.x) || !std::isfinite(step.z)) return;
    _queued.x += step.x;
    _queued.z += step.z;
}

Rigidbody* CharacterMotor::Body() {
    Rigidbody* body = _body.Get();
    if (!body) {
        body = gameObject()->GetComponent<Rigidbody>();
        if (!body) return nullptr;
        _body = body;
        // Contacts with other characters must never lift the body onto them: only Step sets its height.
        body->SetConstraints(body->constraints() | RigidbodyConstraints::FreezePositionY);
    }
    return body;
}

bool CharacterMotor::isGrounded() const {
    const Rigidbody* body = _body.Get();
    if (!body) body = gameObject()->GetComponent<Rigidbody>();
    if (!body || !_hasFloor) return true;
    return body->position().y <= _floorHeight + kFloorSlack;
}

void CharacterMotor::Step(float dt) {
    Rigidbody* body = Body();
    const Vector3 queued = _queued;
    _queued = Vector3::zero;
    if (!body || !(dt > 0.0f)) return;
    // From the transform, not the body: a placement written since the last step (a teleport, a
    // snap) has not reached the body yet and must not be undone.
    const Vector3 from = transform()->position();
    Vector3 target = from + queued;
    if (!_hasFloor) SetFloorHeight(target.y);
    if (target.y > _floorHeight + kFloorSlack) {
        _fallSpeed += gravity * dt;
        target.y = std::max(_floorHeight, target.y - _fallSpeed * dt);
    } else {
        target.y = _floorHeight;
    }
    if (target.y <= _floorHeight) _fallSpeed = 0.0f;
    const Vector3 v = body->velocity();
    if (v.y != 0.0f) body->SetVelocity({v.x, 0.0f, v.z});
    if (target != from) body->MovePosition(target);
}

}  // namespace engine
