#pragma once
// Turns a transform to Euler angles (world or local) in one of the RotateMode ways.
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/TweenPlugin.h"

namespace engine {

class Transform;

class RotatePlugin final : public TweenPlugin {
public:
    RotatePlugin(bool local, const Vector3& endEuler, RotateMode mode) : _local(local), _mode(mode), _end(endEuler) {}

    void Begin(Object* target, bool relative) override;
    bool From(Object* target, bool relative) override;
    void Apply(Object* target, float s, int loop) override;

private:
    Quaternion Read(const Transform& t) const;
    void Write(Transform& t, const Quaternion& q) const;
    // The per-axis turn from `from` to `to` for the mode.
    Vector3 Change(const Vector3& from, const Vector3& to) const;

    bool _local;
    RotateMode _mode;
    Vector3 _end;
    Vector3 _startEuler;
    Vector3 _change;
    Quaternion _startRotation;
};

}  // namespace engine
