#pragma once
// A sphere of `radius` around `center`; the largest axis of the transform's scale scales the radius.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float value);

    WorldShape ShapeAt(const Vector3& position, const Quaternion& rotation, const Vector3& scale) const override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
