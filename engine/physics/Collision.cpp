/*
 * Carries the data of one solid contact to the callbacks that read it. The colliders and the body
 * are held as handles and looked up on each call, so callers must expect null from the accessors.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

ContactPoint::ContactPoint(Collider* thisCollider, Collider* otherCollider, Vector3 point, Vector3 normal,
                           float separation)
    : point(point), normal(normal), separation(separation), _this(thisCollider), _other(otherCollider) {}

Collider* ContactPoint::thisCollider() const { return _this.Get(); }
Collider* ContactPoint::otherCollider() const { return _other.Get(); }

Collision::Collision(Collider* other, Rigidbody* otherBody) : _collider(other), _rigidbody(otherBody) {}

Collider* Collision::collider() const { return _collider.Get(); }
Rigidbody* Collision::rigidbody() const { return _rigidbody.Get(); }

// The body is asked first, so a hit on a child collider reports the object that carries the body.
GameObject* Collision::gameObject() const {
    if (Rigidbody* body = rigidbody()) return body->gameObject();
    Collider* c = collider();
    return c ? c->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    GameObject* go = gameObject();
    return go ? go->transform() : nullptr;
}

const ContactPoint& Collision::GetContact(int index) const {
    // Static, so the reference handed back for a bad index outlives the call; its colliders read
    // as null.
    static const ContactPoint none;
    if (index < 0 || index >= contactCount()) {
        // With no contacts, as on exit, even index 0 ends up here and the range prints as 0..-1.
        Log::Error(StrCat("Collision.GetContact: index ", index, " is outside 0..", contactCount() - 1,
                          "; check contactCount() first."));
        return none;
    }
    return contacts[static_cast<size_t>(index)];
}

}  // namespace engine
