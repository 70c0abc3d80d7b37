/*
 * Reads, masks and writes one vector property of a transform for a tween. Begin or From fixes the
 * two ends; ApplyTo in the header then writes the common case itself and leaves partial axes and
 * later loops to ApplyMaskedOrShifted.
 */
#include "engine/tween/TransformVectorPlugin.h"

#include "engine/core/Transform.h"
#include "engine/tween/ValuePlugin.h"

namespace engine {

Vector3 TransformVectorPlugin::Read(const Transform& t) const {
    switch (_property) {
        case TransformVector::Position:
            return t.position();
        case TransformVector::LocalPosition:
            return t.localPosition();
        case TransformVector::LocalScale:
            return t.localScale();
    }
    return Vector3::zero;
}

// Takes the tweened axes from value and the others from rest: with _axes 2, (7, 8, 9) over (1, 2,
// 3) gives (1, 8, 3).
Vector3 TransformVectorPlugin::Masked(const Vector3& value, const Vector3& rest) const {
    return {(_axes & 1) ? value.x : rest.x, (_axes & 2) ? value.y : rest.y, (_axes & 4) ? value.z : rest.z};
}

void TransformVectorPlugin::Begin(Object* target, bool relative) {
    _start = Read(*static_cast<Transform*>(target));
    if (relative) _end = _start + _end;
}

bool TransformVectorPlugin::From(Object* target, bool relative) {
    auto& t = *static_cast<Transform*>(target);
    const Vector3 current = Read(t);
    _start = Masked(relative ? current + _end : _end, current);
    _end = current;
    Write(t, _start);
    return true;
}

void TransformVectorPlugin::ApplyMaskedOrShifted(Transform& t, float s, int loop) const {
    using Traits = TweenValueTraits<Vector3>;
    const Vector3 v = loop == 0
                          ? Traits::Lerp(_start, _end, s)
                          : Traits::Lerp(Traits::Shift(_start, _end, loop), Traits::Shift(_start, _end, loop + 1), s);
    // The other axes are read now, not at the start, so what another tween wrote to them is kept.
    Write(t, _axes == kAllAxes ? v : Masked(v, Read(t)));
}

}  // namespace engine
