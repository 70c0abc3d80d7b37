#include "engine/core/BehaviourBlocks.h"

#include <mutex>
#include <new>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUseSlabs = false;
#else
constexpr bool kUseSlabs = true;
#endif

constexpr std::size_t kClassBytes = 16;
constexpr std::size_t kClasses = 64;  // behaviours up to 1 KiB
constexpr std::size_t kSlabBytes = 16 * 1024;
constexpr std::size_t kSlabAlign = 64;
constexpr std::size_t kSlabHeader = kSlabAlign;  // the link to the previous slab, blocks stay aligned

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    unsigned char* cursor = nullptr;  // the unused rest of the newest slab
    unsigned char* end = nullptr;
};

struct Pool {
    std::mutex lock;
    SizeClass classes[2][kClasses];  // per family
    void* slabs = nullptr;           // the newest slab; each one's header holds the one before
};

// Never torn down: static objects may still free behaviours at exit.
Pool& ThePool() {
    static Pool& pool = *new Pool;
    return pool;
}

std::size_t ClassOf(std::size_t size) { return (size + kClassBytes - 1) / kClassBytes - 1; }

}  // namespace

void* BehaviourBlocks::Allocate(std::size_t size, BlockFamily family) {
    const std::size_t c = size == 0 ? 0 : ClassOf(size);
    if (!kUseSlabs || c >= kClasses) return ::operator new(size);
    const std::size_t bytes = (c + 1) * kClassBytes;
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    SizeClass& sc = pool.classes[static_cast<int>(family)][c];
    if (FreeBlock* block = sc.free) {
        sc.free = block->next;
        return block;
    }
    if (static_cast<std::size_t>(sc.end - sc.cursor) < bytes) {
        // Kept for the process (its blocks are reused, never returned).
        auto* slab = static_cast<unsigned char*>(::operator new (kSlabBytes, std::align_val_t{kSlabAlign}));
        *reinterpret_cast<void**>(slab) = pool.slabs;
        pool.slabs = slab;
        sc.cursor = slab + kSlabHeader;
        sc.end = slab + kSlabBytes;
    }
    void* block = sc.cursor;
    sc.cursor += bytes;
    return block;
}

void BehaviourBlocks::Release(void* block, std::size_t size, BlockFamily family) noexcept {
    if (!block) return;
    const std::size_t c = size == 0 ? 0 : ClassOf(size);
    if (!kUseSlabs || c >= kClasses) {
        ::operator delete(block);
        return;
    }
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    SizeClass& sc = pool.classes[static_cast<int>(family)][c];
    sc.free = ::new (block) FreeBlock{sc.free};
}

}  // namespace engine
