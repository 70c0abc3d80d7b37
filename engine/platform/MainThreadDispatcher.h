#pragma once
// Runs actions on the engine's main thread: the one way another thread may reach the engine.
// (The mobile engine's "main-thread dispatcher" script; SDK callbacks that arrive on their own
// threads queue their follow-up here.)
//
// The pump runs at FrameStage::Input, first thing in the frame, so what a callback thread queued
// during frame N is seen by every Update of frame N+1. Actions run in queue order; one that throws
// is logged and the rest still run; actions queued while the pump runs wait for the next pump.
//
// From another thread use the queue (`queue()`, taken on the main thread and kept): looking up the
// current engine or a subsystem off the main thread is not safe. The engine starts no thread.
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/core/Subsystem.h"
#include "engine/platform/DispatchQueue.h"

namespace engine {

class Engine;

class MainThreadDispatcher final : public Subsystem {
public:
    using Action = DispatchQueue::Action;

    explicit MainThreadDispatcher(Engine& engine);
    ~MainThreadDispatcher() override;

    // The current engine's dispatcher, created on first use. Main thread only.
    static MainThreadDispatcher& Current();

    uint32_t stages() const override { return static_cast<uint32_t>(FrameStage::Input); }
    void Run(FrameStage) override { Pump(); }

    // Any thread. The action runs at the next pump.
    bool Enqueue(Action action) { return _queue->Enqueue(std::move(action)); }
    // Main thread: runs at the `frames`-th pump from now (1 = the next one; less than 1 counts as 1).
    void EnqueueAfterFrames(int frames, Action action);
    // The queue, to hand to another thread.
    std::shared_ptr<DispatchQueue> queue() const { return _queue; }
    size_t pendingCount() const { return _queue->pendingCount(); }

    // Runs what was queued before this call. The frame calls it; tests may too.
    void Pump();

private:
    std::shared_ptr<DispatchQueue> _queue = std::make_shared<DispatchQueue>();
};

}  // namespace engine
