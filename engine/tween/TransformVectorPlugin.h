#pragma once
// Moves or scales a transform, all axes or only some: the other axes are read back every step, so
// single-axis tweens on one transform (DOMoveX beside DOMoveY) do not fight.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "engine/tween/TweenPlugin.h"

namespace engine {

class Transform;

enum class TransformVector : uint8_t { Position, LocalPosition, LocalScale };

class TransformVectorPlugin final : public TweenPlugin {
public:
    static constexpr uint8_t kAllAxes = 7;  // bit 0 x, bit 1 y, bit 2 z

    TransformVectorPlugin(TransformVector property, const Vector3& end, uint8_t axes = kAllAxes)
        : _property(property), _axes(axes), _end(end) {}

    void Begin(Object* target, bool relative) override;
    bool From(Object* target, bool relative) override;
    void Apply(Object* target, float s, int loop) override;

private:
    Vector3 Read(const Transform& t) const;
    inline void Write(Transform& t, const Vector3& v) const;
    Vector3 Masked(const Vector3& value, const Vector3& rest) const;
    [[gnu::noinline]] void ApplyMaskedOrShifted(Transform& t, float s, int loop) const;

    TransformVector _property;
    uint8_t _axes;
    Vector3 _start;
    Vector3 _end;
};

}  // namespace engine
