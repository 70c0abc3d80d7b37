#pragma once
// What OnCollisionEnter/Stay/Exit receive: the other side of a solid contact and where it touches.
// The handles read as null once their objects are destroyed, so a kept copy is safe.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;           // from the other collider towards this one
    float separation = 0.0f;  // negative while the shapes overlap

    ContactPoint() = default;
    ContactPoint(Collider* thisCollider, Collider* otherCollider, Vector3 point, Vector3 normal, float separation);
    Collider* thisCollider() const;
    Collider* otherCollider() const;

private:
    Ref<Collider> _this, _other;
};

struct Collision {
    // The other body's velocity minus this one's, before the step.
    Vector3 relativeVelocity;
    // The impulse the solver applied to this side during the step.
    Vector3 impulse;
    std::vector<ContactPoint> contacts;  // empty on exit

    Collision() = default;
    Collision(Collider* other, Rigidbody* otherBody);
    // The other collider and its body.
    Collider* collider() const;
    Rigidbody* rigidbody() const;
    // The other body's object, or the other collider's when it has no body.
    GameObject* gameObject() const;
    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    // Out of range logs an error and returns an empty contact.
    const ContactPoint& GetContact(int index) const;

private:
    Ref<Collider> _collider;
    Ref<Rigidbody> _rigidbody;
};

}  // namespace engine
