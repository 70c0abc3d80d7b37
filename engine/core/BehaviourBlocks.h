#pragma once
// Where behaviours live: blocks carved in creation order from slabs, one run of slabs per size
// class, so the behaviours a frame's Update walk visits one after another sit one after another in
// memory and the walk streams through them instead of waiting on each. Freed blocks are reused
// for the next behaviour of their class; slabs are kept for the process. Behaviours past the largest
// class, over-aligned ones, and every one under AddressSanitizer (so it still sees a behaviour used
// after it was freed) go to the heap as usual.
#include <cstddef>

namespace engine {

class BehaviourBlocks {
public:
    static void* Allocate(std::size_t size);
    static void Release(void* block, std::size_t size) noexcept;
};

}  // namespace engine
