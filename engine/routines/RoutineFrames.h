#pragma once
// Where routines' coroutine frames live: freed frames are kept per thread in lists by size class
// and handed out again, so a steady game that starts the same kinds of routine allocates nothing.
// Frames past the largest class, and every frame under AddressSanitizer (so it still sees a frame
// used after its routine ended), go to the heap as usual.
#include <cstddef>

namespace engine {

class RoutineFrames {
public:
    static void* Allocate(std::size_t size);
    static void Release(void* frame, std::size_t size) noexcept;
};

}  // namespace engine
