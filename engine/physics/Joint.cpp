/*
 * Keeps a joint registered with the physics world from enable until disable or destruction. A
 * property setter stores its value and marks the binding dirty rather than touching the
 * constraint; with no binding there is nothing to mark.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsBindings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Joint::~Joint() {
    if (_world) _world->RemoveJoint(*this);
}

Rigidbody* Joint::connectedBody() const { return _connectedBody.Get(); }

void Joint::SetConnectedBody(Rigidbody* body) {
    _connectedBody = body;
    Rebuild();
}

void Joint::SetAnchor(const Vector3& value) {
    _anchor = value;
    Rebuild();
}

void Joint::SetAxis(const Vector3& value) {
    _axis = value;
    Rebuild();
}

void Joint::SetEnableCollision(bool value) {
    _enableCollision = value;
    Rebuild();
}

void Joint::Rebuild() {
    if (_binding) _binding->dirty = true;
}

// The binding owns the constraint, so use the pointer at once and do not keep it across a rebuild.
btTypedConstraint* Joint::constraint() const { return _binding ? _binding->constraint.get() : nullptr; }

void Joint::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddJoint(*this);
}

void Joint::OnDisable() {
    if (_world) _world->RemoveJoint(*this);
}

}  // namespace engine
