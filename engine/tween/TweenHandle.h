#pragma once
// The identity of a tween or sequence in the current engine's tween manager: a slot index plus a
// generation, so a handle kept after its tween died reads as inactive and never reaches another one.
// Controls on a tween that runs inside a sequence act on the outermost sequence.
#include <cstdint>

#include "engine/routines/Waits.h"

namespace engine {

struct TweenRecord;

class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(uint32_t index, uint32_t generation) : _index(index), _generation(generation) {}

    // Alive: not yet killed (a completed tween stays active only when auto-kill is off).
    bool IsActive() const;
    // Active, not paused and not complete (also while it waits out its delay).
    bool IsPlaying() const;
    bool IsComplete() const;

    // Stops the tween where it is and calls OnKill, not OnComplete. With `complete`, it first jumps
    // to its end and completes (OnComplete); an endless tween is only stopped.
    void Kill(bool complete = false) const;
    // Jumps to the end and completes (OnStart first if it had not begun). Endless tweens ignore it.
    void Complete() const;
    void Pause() const;
    void Play() const;

    // co_await resumes the routine on the first routine stage after the tween completed or died.
    WaitUntil operator co_await() const;

    uint32_t index() const { return _index; }
    uint32_t generation() const { return _generation; }
    bool operator==(const TweenHandle& other) const = default;

protected:
    // The live record, or null.
    TweenRecord* Record() const;

    uint32_t _index = 0;
    uint32_t _generation = 0;
};

}  // namespace engine
