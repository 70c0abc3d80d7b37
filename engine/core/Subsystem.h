#pragma once
// A part of the engine that runs at fixed places of the frame (routines, tweens, physics, input...).
// Higher engine folders register theirs, so core never includes upward.
#include <cstdint>

namespace engine {

class Behaviour;
class Object;

enum class FrameStage : uint32_t {
    Input = 1u << 0,          // before anything else
    FixedStep = 1u << 1,      // each fixed step, after FixedUpdate (physics and its callbacks)
    FixedRoutines = 1u << 2,  // each fixed step, last (routines waiting for the fixed step)
    Update = 1u << 3,         // after every Update
    Routines = 1u << 4,       // routines due this frame
    Tweens = 1u << 5,
    LateUpdate = 1u << 6,  // after every LateUpdate (camera brains)
    EndOfFrame = 1u << 7,  // routines waiting for the end of the frame
    AfterFrame = 1u << 8,  // after destroys and scene operations
    Last = AfterFrame,     // keep on the last stage: the engine sizes its stage lists from it
};

// One list per stage bit, up to and including the last.
inline constexpr int kFrameStageCount = [] {
    int count = 0;
    for (uint32_t bits = static_cast<uint32_t>(FrameStage::Last); bits != 0; bits >>= 1) ++count;
    return count;
}();

class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Bitmask of FrameStage values this subsystem runs in.
    virtual uint32_t stages() const = 0;
    virtual void Run(FrameStage stage) = 0;
    // The behaviour's object left the active hierarchy (not called for enabled = false).
    virtual void OnBehaviourDeactivated(Behaviour&) {}
    // Called just before the object is freed.
    virtual void OnObjectDestroyed(Object&) {}
    // Called in Engine::Shutdown once focus loss and pause were sent, before OnApplicationQuit:
    // work still under way may finish here while every behaviour is alive to hear of it.
    virtual void OnQuitting() {}
    // Called last in Engine::Shutdown, after every object is gone.
    virtual void OnShutdown() {}
};

}  // namespace engine
