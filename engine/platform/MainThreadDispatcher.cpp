/*
 * Holds work queued by other code until a pump runs it on the main thread in batches, with
 * exceptions logged and not passed on.
 */
#include "engine/platform/MainThreadDispatcher.h"

#include <cassert>
#include <exception>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace engine {

MainThreadDispatcher::MainThreadDispatcher(Engine&) {}

// Other threads may still hold the shared queue, so it is closed here rather than just released.
MainThreadDispatcher::~MainThreadDispatcher() { _queue->Close(); }

MainThreadDispatcher& MainThreadDispatcher::Current() {
    Engine* engine = Engine::Current();
    assert(engine && "the main-thread dispatcher needs a running engine");
    return engine->GetSubsystem<MainThreadDispatcher>();
}

// With `frames` 3, the first pump re-queues with 2, the second with 1, and the third runs the
// action.
void MainThreadDispatcher::EnqueueAfterFrames(int frames, Action action) {
    if (!action) return;
    if (frames <= 1) {
        Enqueue(std::move(action));
        return;
    }
    // Each pump re-queues the action one step closer; re-queued work waits for the next pump.
    Enqueue(
        [this, frames, action = std::move(action)]() mutable { EnqueueAfterFrames(frames - 1, std::move(action)); });
}

void MainThreadDispatcher::Pump() {
    auto actions = _queue->TakeAll();
    for (auto& action : actions) {
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error(StrCat("A main-thread action threw: ", e.what()));
        } catch (...) {
            Log::Error("A main-thread action threw an unknown exception.");
        }
    }
}

}  // namespace engine
