#pragma once
// A routine: a C++20 coroutine that the scheduler resumes across frames.
//   engine::Routine Blink() { co_await engine::WaitForSeconds(0.5f); ... }
//   StartCoroutine(Blink());
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/routines/RoutineFrames.h"

namespace engine {

class RoutineScheduler;

class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        uint32_t record = 0;
        // Set by NextFrame: the scheduler files the wait once the routine has suspended, which
        // keeps the bookkeeping out of every routine's own code.
        bool nextFramePending = false;
        std::exception_ptr error;

        // Frames are recycled (RoutineFrames), so starting a routine usually allocates nothing.
        static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { RoutineFrames::Release(frame, size); }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine never started is freed with its frame.
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(_handle); }
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine runs it nested: it starts now and the caller resumes when it ends.
    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

private:
    Handle _handle;
};

// Handle to a started routine; safe to keep after it ends (then it reads as not running).
struct Coroutine {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool IsRunning() const;
    bool operator==(const Coroutine&) const = default;

    struct Awaiter;
    Awaiter operator co_await() const;
};

}  // namespace engine
