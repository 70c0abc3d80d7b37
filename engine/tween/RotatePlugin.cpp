/*
 * Keeps a start and a change in Euler angles and writes start plus a multiple of the change. Begin
 * measures from the current pose; From makes the current pose the end instead. LocalAxisAdd works
 * on the start quaternion.
 */
#include "engine/tween/RotatePlugin.h"

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

namespace engine {

Quaternion RotatePlugin::Read(const Transform& t) const { return _local ? t.localRotation() : t.rotation(); }

void RotatePlugin::Write(Transform& t, const Quaternion& q) const {
    if (_local)
        t.SetLocalRotation(q);
    else
        t.SetRotation(q);
}

Vector3 RotatePlugin::Change(const Vector3& from, const Vector3& to) const {
    // From 350 to 10 this gives 20, where the plain difference gives -340.
    if (_mode == RotateMode::Fast)
        return {Mathf::DeltaAngle(from.x, to.x), Mathf::DeltaAngle(from.y, to.y), Mathf::DeltaAngle(from.z, to.z)};
    return to - from;
}

void RotatePlugin::Begin(Object* target, bool relative) {
    _startRotation = Read(*static_cast<Transform*>(target));
    _startEuler = _startRotation.eulerAngles();
    if (_mode == RotateMode::LocalAxisAdd)
        _change = _end;
    else
        _change = Change(_startEuler, relative ? _startEuler + _end : _end);
}

bool RotatePlugin::From(Object* target, bool relative) {
    // Refused before anything is read or written, so the transform stays as it was.
    if (_mode == RotateMode::LocalAxisAdd) return false;
    auto& t = *static_cast<Transform*>(target);
    _startRotation = Read(t);
    const Vector3 current = _startRotation.eulerAngles();
    _startEuler = relative ? current + _end : _end;
    _change = Change(_startEuler, current);
    // The start pose shows at once, without waiting for the first Apply.
    Write(t, Quaternion::Euler(_startEuler));
    return true;
}

void RotatePlugin::Apply(Object* target, float s, int loop) {
    auto& t = *static_cast<Transform*>(target);
    // Whole loops add whole changes: loop 2 at s = 0.5 applies 2.5 times _change.
    const float k = s + static_cast<float>(loop);
    if (_mode == RotateMode::LocalAxisAdd)
        Write(t, _startRotation * Quaternion::Euler(_change * k));
    else
        Write(t, Quaternion::Euler(_startEuler + _change * k));
}

}  // namespace engine
