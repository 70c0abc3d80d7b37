/*
 * Recycles coroutine frames through free lists, one per 64-byte size class and thread. Release
 * pushes a frame and Allocate pops the latest; both work out the class from the size, so a frame
 * must be released with the size it was allocated with.
 */
#include "engine/routines/RoutineFrames.h"

#include <new>
#include <utility>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepFrames = false;
#else
constexpr bool kKeepFrames = true;
#endif

constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are kept

struct FreeFrame {
    FreeFrame* next;
};

// The kept frames of this thread, returned to the heap when it ends.
struct FreeLists {
    FreeFrame* heads[kClasses] = {};
    ~FreeLists() {
        for (FreeFrame*& head : heads)
            while (head) ::operator delete(static_cast<void*>(std::exchange(head, head->next)));
    }
};

FreeLists& Lists() {
    thread_local FreeLists lists;
    return lists;
}

// Rounds up: 1 to 64 bytes give class 0, 65 gives 1, 4096 gives 63, and 4097 gives 64, which is
// not kept.
std::size_t ClassOf(std::size_t size) { return (size + kClassBytes - 1) / kClassBytes - 1; }

}  // namespace

void* RoutineFrames::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kKeepFrames || c >= kClasses) return ::operator new(size);
    FreeFrame*& head = Lists().heads[c];
    if (FreeFrame* frame = head) {
        head = frame->next;
        return frame;
    }
    // Takes the whole class size, 128 bytes for a request of 100, so the block fits whichever
    // frame of its class reuses it.
    return ::operator new((c + 1) * kClassBytes);
}

void RoutineFrames::Release(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (!kKeepFrames || c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    FreeFrame*& head = Lists().heads[c];
    // The link is written into the dead frame's own bytes, so keeping it allocates nothing.
    head = ::new (frame) FreeFrame{head};
}

}  // namespace engine
