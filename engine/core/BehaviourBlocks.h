#pragma once
// Where scene objects live: blocks carved in creation order from slabs, one run of slabs per size
// class, so the behaviours a frame's Update walk visits one after another sit one after another in
// memory and the walk streams through them instead of waiting on each. The other objects (game
// objects, transforms, renderers) have size classes of their own, so they do not break up the
// behaviours' runs. Freed blocks are reused for the next object of their family and class, so a
// copy made after another was destroyed takes the blocks it left; slabs are kept for the process.
// Objects past the largest class, over-aligned ones, and every one under AddressSanitizer (so it
// still sees an object used after it was freed) go to the heap as usual.
#include <cstddef>

namespace engine {

enum class BlockFamily { Behaviour, Object };

class BehaviourBlocks {
public:
    static void* Allocate(std::size_t size, BlockFamily family = BlockFamily::Behaviour);
    static void Release(void* block, std::size_t size, BlockFamily family = BlockFamily::Behaviour) noexcept;
};

}  // namespace engine
