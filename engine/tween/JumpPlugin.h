#pragma once
// Jumps a transform to an end point: a straight line from start to end (with the tween's ease)
// plus `jumps` parabolic hops of height `power` along the y axis of the space it moves in.
#include "engine/core/Vector3.h"
#include "engine/tween/TweenPlugin.h"

namespace engine {

class Transform;

class JumpPlugin final : public TweenPlugin {
public:
    JumpPlugin(bool local, const Vector3& end, float power, int jumps)
        : _local(local), _jumps(jumps < 1 ? 1 : jumps), _power(power), _end(end) {}

    void Begin(Object* target, bool relative) override;
    void Apply(Object* target, float s, int loop) override;

private:
    bool _local;
    int _jumps;
    float _power;
    Vector3 _start;
    Vector3 _end;
};

}  // namespace engine
