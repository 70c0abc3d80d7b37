/*
 * Records the start when the tween begins, then for each progress value writes a point on the
 * straight line, lifted by the current hop.
 */
#include "engine/tween/JumpPlugin.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/tween/ValuePlugin.h"

namespace engine {

void JumpPlugin::Begin(Object* target, bool relative) {
    const auto& t = *static_cast<Transform*>(target);
    _start = _local ? t.localPosition() : t.position();
    if (relative) _end = _start + _end;
}

void JumpPlugin::Apply(Object* target, float s, int loop) {
    auto& t = *static_cast<Transform*>(target);
    using Traits = TweenValueTraits<Vector3>;
    Vector3 p = loop == 0 ? Traits::Lerp(_start, _end, s)
                          : Traits::Lerp(Traits::Shift(_start, _end, loop), Traits::Shift(_start, _end, loop + 1), s);
    // An s outside this range gets no lift, only the line.
    if (s > 0.0f && s < 1.0f) {
        // Each hop is the parabola 4u(1 - u): 0 at its ends, 1 at its middle.
        const float hops = s * static_cast<float>(_jumps);
        // With 2 jumps, s = 0.25 gives u = 0.5 and the full _power; s = 0.5 gives u = 0, a
        // landing.
        const float u = hops - std::floor(hops);
        p.y += _power * 4.0f * u * (1.0f - u);
    }
    if (_local)
        t.SetLocalPosition(p);
    else
        t.SetPosition(p);
}

}  // namespace engine
