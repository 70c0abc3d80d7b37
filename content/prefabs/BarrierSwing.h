#pragma once
// A road barrier's motion during a ride: the boom rises clear of the road and comes down again on
// a cycle, only while the barrier's animator plays, so one that froze at a crash stays where it
// stopped. Each ride starts the cycle again.
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "minigames/motorbike/MotorBarrier.h"

namespace Game::Content::Prefabs {

class BarrierSwing : public engine::Behaviour {
public:
    engine::Ref<Scripts::MotorBarrier> barrier;  // on the same object; its start pose is the boom's rest
    float period = 3.0f;                         // seconds of one rise and fall
    float lift = 2.6f;                           // metres the boom rises
    float phase = 0.0f;                          // seconds into the cycle at the ride start

    void Update() override;
    // How high the boom stands `t` seconds into its cycle: down for half of it, then up.
    float Height(float t) const;

private:
    float _clock = 0.0f;
    bool _riding = false;
};

}  // namespace Game::Content::Prefabs
