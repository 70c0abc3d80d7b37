/*
 * Registers a collider with the current physics world while it is enabled and works out its world
 * shape from the transform each time it is asked. SetCenter only marks the shape as changed, while
 * a new trigger flag is reported to the world at once.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    if (_world) _world->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool value) {
    if (_isTrigger == value) return;
    _isTrigger = value;
    if (_world) _world->OnColliderFlagsChanged(*this);
}

void Collider::SetCenter(const Vector3& value) {
    _center = value;
    MarkShapeChanged();
}

// The search starts at the collider's own object, so a body there wins over one on a parent, and a
// disabled body is passed over in favour of the next one up.
Rigidbody* Collider::attachedRigidbody() const {
    for (Transform* t = transform(); t; t = t->parent()) {
        for (Rigidbody* body : t->gameObject()->GetComponents<Rigidbody>())
            if (body->isActiveAndEnabled()) return body;
    }
    return nullptr;
}

WorldShape Collider::worldShape() const {
    Transform* t = transform();
    return ShapeAt(t->position(), t->rotation(), t->lossyScale());
}

// The centre is scaled before it is rotated: centre (1, 0, 0) with scale (2, 1, 1) lands 2 units
// along the rotated x axis.
Vector3 Collider::PlacedCenter(const Vector3& position, const Quaternion& rotation, const Vector3& scale) const {
    return position + rotation * Vector3::Scale(scale, _center);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (_world) _world->RemoveCollider(*this);
}

}  // namespace engine
