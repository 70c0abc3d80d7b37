#pragma once
// Moves or scales a transform, all axes or only some: the other axes are read back every step, so
// single-axis tweens on one transform (DOMoveX beside DOMoveY) do not fight.
#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/tween/TweenPlugin.h"
#include "engine/tween/ValuePlugin.h"

namespace engine {

enum class TransformVector : uint8_t { Position, LocalPosition, LocalScale };

class TransformVectorPlugin final : public TweenPlugin {
public:
    static constexpr uint8_t kAllAxes = 7;  // bit 0 x, bit 1 y, bit 2 z

    TransformVectorPlugin(TransformVector property, const Vector3& end, uint8_t axes = kAllAxes)
        : _property(property), _axes(axes), _end(end) {}

    void Begin(Object* target, bool relative) override;
    bool From(Object* target, bool relative) override;
    void Apply(Object* target, float s, int loop) override { ApplyTo(*static_cast<Transform*>(target), s, loop); }
    // Apply without the virtual call, for the frame's walk when it knows the plugin (a record's
    // transformMove). The common move (all axes, not incremental) stays free of a stack frame.
    void ApplyTo(Transform& t, float s, int loop) {
        if (loop == 0 && _axes == kAllAxes) [[likely]] {
            Write(t, TweenValueTraits<Vector3>::Lerp(_start, _end, s));
            return;
        }
        ApplyMaskedOrShifted(t, s, loop);
    }

private:
    Vector3 Read(const Transform& t) const;
    void Write(Transform& t, const Vector3& v) const {
        // Moves first: they are most of the game's tweens.
        if (_property == TransformVector::Position) [[likely]] {
            // A root's position is its local one: written in place, without SetPosition's call.
            if (!t.parent())
                t.SetLocalPosition(v);
            else
                t.SetPosition(v);
        } else if (_property == TransformVector::LocalPosition)
            t.SetLocalPosition(v);
        else
            t.SetLocalScale(v);
    }
    Vector3 Masked(const Vector3& value, const Vector3& rest) const;
    [[gnu::noinline]] void ApplyMaskedOrShifted(Transform& t, float s, int loop) const;

    TransformVector _property;
    uint8_t _axes;
    Vector3 _start;
    Vector3 _end;
};

}  // namespace engine
