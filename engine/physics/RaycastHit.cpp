/*
 * Builds a cast's hit and looks its handles up again on each call, so callers must check for null.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

RaycastHit::RaycastHit(Collider* collider, Rigidbody* rigidbody, Vector3 point, Vector3 normal, float distance)
    : point(point), normal(normal), distance(distance), _collider(collider), _rigidbody(rigidbody) {}

Collider* RaycastHit::collider() const { return _collider.Get(); }
Rigidbody* RaycastHit::rigidbody() const { return _rigidbody.Get(); }

Transform* RaycastHit::transform() const {
    // A body destroyed since the cast reads as null, and the collider's transform is used instead.
    if (Rigidbody* body = rigidbody()) return body->transform();
    Collider* c = collider();
    return c ? c->transform() : nullptr;
}

}  // namespace engine
