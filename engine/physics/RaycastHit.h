#pragma once
// One hit of a cast. The handles read as null once their objects are destroyed, so a kept hit is safe.
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;

    RaycastHit() = default;
    RaycastHit(Collider* collider, Rigidbody* rigidbody, Vector3 point, Vector3 normal, float distance);
    Collider* collider() const;
    Rigidbody* rigidbody() const;
    // The body's transform when the collider has one, otherwise the collider's.
    Transform* transform() const;

private:
    Ref<Collider> _collider;
    Ref<Rigidbody> _rigidbody;
};

}  // namespace engine
