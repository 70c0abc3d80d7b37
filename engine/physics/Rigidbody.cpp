/*
 * Holds a body's settings and queues its forces and moves until the physics world uses them in a
 * step. Settings are stored here first and the world is told only if the body belongs to one, so
 * they can be set before the body is enabled. Velocity and pose come from the Bullet body while a
 * binding exists, and otherwise from the stored velocities or the transform. Forces add up in the
 * pending record, while a new move target replaces the one before it.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Pending moves are not counted, only the summed vectors; pushes that cancel exactly, such as 5
// and -5 on one axis, read as none.
bool Rigidbody::Pending::any() const {
    Vector3 sum[] = {force, impulse, velocityChange, torque, torqueImpulse, angularAcceleration, angularVelocityChange};
    for (const Vector3& v : sum)
        if (v.x != 0.0f || v.y != 0.0f || v.z != 0.0f) return true;
    return false;
}

Rigidbody::~Rigidbody() {
    if (_world) _world->RemoveBody(*this);
}

void Rigidbody::Changed() {
    if (_world) _world->OnBodyChanged(*this);
}

void Rigidbody::SetMass(float value) {
    // The negated test also refuses NaN, which fails every comparison; infinity needs the second
    // check.
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Log::Warning(StrCat("Rigidbody.SetMass on '", name(), "': mass must be a number above 0 (got ", value,
                            "); keeping ", _mass, "."));
        return;
    }
    _mass = value;
    Changed();
}

void Rigidbody::SetIsKinematic(bool value) {
    if (_isKinematic == value) return;
    _isKinematic = value;
    Changed();
}

void Rigidbody::SetUseGravity(bool value) {
    if (_useGravity == value) return;
    _useGravity = value;
    Changed();
}

void Rigidbody::SetDrag(float value) {
    _drag = value < 0.0f ? 0.0f : value;
    // Drag has its own notice, so changing it does not ask for a rebuild as Changed() does.
    if (_world) _world->OnDragChanged(*this);
}

void Rigidbody::SetAngularDrag(float value) {
    _angularDrag = value < 0.0f ? 0.0f : value;
    if (_world) _world->OnDragChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    if (_constraints == value) return;
    _constraints = value;
    Changed();
}

Vector3 Rigidbody::velocity() const { return _binding ? FromBt(_binding->body->getLinearVelocity()) : _velocity; }

void Rigidbody::SetVelocity(const Vector3& value) {
    _velocity = value;
    if (!_binding || _isKinematic) return;
    _binding->body->setLinearVelocity(ToBt(value));
    // Setting a velocity does not wake a sleeping Bullet body by itself; zero leaves it asleep.
    if (value != Vector3::zero) _binding->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return _binding ? FromBt(_binding->body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    _angularVelocity = value;
    if (!_binding || _isKinematic) return;
    _binding->body->setAngularVelocity(ToBt(value));
    if (value != Vector3::zero) _binding->body->activate(true);
}

Vector3 Rigidbody::position() const {
    return _binding ? FromBt(_binding->body->getWorldTransform().getOrigin()) : transform()->position();
}

Quaternion Rigidbody::rotation() const {
    return _binding ? FromBt(_binding->body->getWorldTransform().getRotation()) : transform()->rotation();
}

void Rigidbody::MovePosition(const Vector3& target) {
    _pending.hasMovePosition = true;
    _pending.movePosition = target;
}

void Rigidbody::MoveRotation(const Quaternion& target) {
    _pending.hasMoveRotation = true;
    _pending.moveRotation = target.normalized();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            _pending.force += force;
            break;
        case ForceMode::Acceleration:
            // Uses the mass at the time of the call: 3 with mass 2 adds 6, and a later SetMass
            // does not rescale it.
            _pending.force += force * _mass;
            break;
        case ForceMode::Impulse:
            _pending.impulse += force;
            break;
        case ForceMode::VelocityChange:
            _pending.velocityChange += force;
            break;
    }
}

// Turned to world space now, so a rotation before the step does not redirect the force.
void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            _pending.torque += torque;
            break;
        case ForceMode::Acceleration:
            // Kept apart from torque, since converting it would need the body's inertia, which is
            // not held here.
            _pending.angularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            _pending.torqueImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            _pending.angularVelocityChange += torque;
            break;
    }
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::Sleep() {
    if (!_binding) return;
    btRigidBody& body = *_binding->body;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    // Forced, because Bullet ignores a plain state change while the body has DISABLE_DEACTIVATION.
    body.forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (!_binding) return;
    btRigidBody& body = *_binding->body;
    body.forceActivationState(_isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    // Restarts Bullet's sleep timer; DISABLE_DEACTIVATION survives this call, so a kinematic body
    // stays awake.
    body.activate(true);
}

bool Rigidbody::IsSleeping() const { return _binding && _binding->body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (_world) _world->RemoveBody(*this);
}

}  // namespace engine
