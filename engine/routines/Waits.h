#pragma once
// What a routine can wait for.
#include <functional>
#include <memory>

#include "engine/core/AsyncOperation.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"

namespace engine {

// Scaled seconds; 0 resumes on the next frame. Frozen while the time scale is 0.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Unscaled seconds: runs on while the game is paused.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// The next frame, whatever the time scale.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    inline void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// After the next fixed step's physics (none while the time scale is 0).
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Goes on at once if the predicate already holds, else polls it once a frame.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// co_await a scene load or unload.
WaitUntil operator co_await(const AsyncOperationPtr& op);

struct Routine::NestedAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct Coroutine::Awaiter {
    Coroutine target;
    bool await_ready() const { return !target.IsRunning(); }
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// The commonest wait: one store; RoutineScheduler::Resume files it when the routine has suspended.
inline void NextFrame::await_suspend(Routine::Handle h) const { h.promise().nextFramePending = true; }

}  // namespace engine
