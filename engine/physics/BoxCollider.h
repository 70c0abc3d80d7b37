#pragma once
// A box of `size` around `center`, in the local space of its transform.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const Vector3& size() const { return _size; }
    void SetSize(const Vector3& value);

    WorldShape ShapeAt(const Vector3& position, const Quaternion& rotation, const Vector3& scale) const override;

private:
    Vector3 _size = Vector3::one;
};

}  // namespace engine
