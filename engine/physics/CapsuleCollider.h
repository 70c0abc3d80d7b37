#pragma once
// A capsule around `center` along local axis `direction` (0 X, 1 Y, 2 Z). `height` is the whole
// length, caps included; a height below twice the radius leaves a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float value);
    float height() const { return _height; }
    void SetHeight(float value);
    int direction() const { return _direction; }
    // Outside 0..2 is refused with a log line.
    void SetDirection(int value);

    WorldShape ShapeAt(const Vector3& position, const Quaternion& rotation, const Vector3& scale) const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace engine
