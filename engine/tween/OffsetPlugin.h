#pragma once
// Punches and shakes: the value is its start plus an OffsetShape's offset, written through an
// accessor (a transform's local position, scale or rotation, or a getter and setter pair).
#include <utility>

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/tween/OffsetShape.h"
#include "engine/tween/TweenPlugin.h"

namespace engine {

template <typename Access>
class OffsetPlugin final : public TweenPlugin {
public:
    OffsetPlugin(Access access, const OffsetShape& shape) : _access(std::move(access)), _shape(shape) {}

    void Begin(Object* target, bool) override { _start = _access.Read(target); }
    void Apply(Object* target, float s, int) override { _access.Write(target, _start, _shape.At(s)); }

private:
    Access _access;
    OffsetShape _shape;
    typename Access::Value _start{};
};

struct LocalPositionAccess {
    using Value = Vector3;
    Value Read(Object* t) const { return static_cast<Transform*>(t)->localPosition(); }
    void Write(Object* t, const Value& start, const Vector3& offset) const {
        static_cast<Transform*>(t)->SetLocalPosition(start + offset);
    }
};

struct LocalScaleAccess {
    using Value = Vector3;
    Value Read(Object* t) const { return static_cast<Transform*>(t)->localScale(); }
    void Write(Object* t, const Value& start, const Vector3& offset) const {
        static_cast<Transform*>(t)->SetLocalScale(start + offset);
    }
};

// The offset is in Euler degrees, turned on from the start rotation.
struct LocalRotationAccess {
    using Value = Quaternion;
    Value Read(Object* t) const { return static_cast<Transform*>(t)->localRotation(); }
    void Write(Object* t, const Value& start, const Vector3& offset) const {
        static_cast<Transform*>(t)->SetLocalRotation(start * Quaternion::Euler(offset));
    }
};

// Vector2 or Vector3 through a getter and a setter.
template <typename T, typename Getter, typename Setter>
struct CallableAccess {
    using Value = T;
    Getter getter;
    Setter setter;
    Value Read(Object*) { return getter(); }
    void Write(Object*, const Value& start, const Vector3& offset) { setter(start + T(offset)); }
};

}  // namespace engine
