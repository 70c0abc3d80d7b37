#pragma once
// Base of the box, sphere and capsule colliders: a solid or trigger volume that follows its transform.
// A collider belongs to the nearest enabled Rigidbody on its object or a parent and moves with it;
// one without a body is static. Every fixed step (and every cast) re-reads the colliders whose
// transform chain or shape changed since (the transform's change stamp, the shape setters' version),
// so moving a transform or changing a size needs no call, and a collider that stays costs nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderBinding;

class Collider : public Behaviour {
public:
    Collider() = default;
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    // Switching a collider between solid and trigger forgets its current contacts without exits.
    void SetIsTrigger(bool value);
    const Vector3& center() const { return _center; }
    void SetCenter(const Vector3& value);

    // The world-space box around the collider where its transform is now.
    Bounds bounds() const { return worldShape().bounds(); }
    // The nearest enabled Rigidbody on this object or a parent, or null.
    Rigidbody* attachedRigidbody() const;
    // The point itself when it is inside, otherwise the nearest point of the surface.
    Vector3 ClosestPoint(const Vector3& position) const { return worldShape().ClosestPoint(position); }

    // The shape for a pose and a scale of its transform.
    virtual WorldShape ShapeAt(const Vector3& position, const Quaternion& rotation, const Vector3& scale) const = 0;
    WorldShape worldShape() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Shape setters call it, so the next sync re-reads the shape.
    void MarkShapeChanged() { ++_shapeVersion; }
    // Places the centre for a pose and a scale (the scale's sign mirrors it, as TransformPoint does).
    Vector3 PlacedCenter(const Vector3& position, const Quaternion& rotation, const Vector3& scale) const;

private:
    friend class PhysicsWorld;
    bool _isTrigger = false;
    Vector3 _center;
    uint32_t _shapeVersion = 0;
    PhysicsWorld* _world = nullptr;
    ColliderBinding* _binding = nullptr;
};

}  // namespace engine
