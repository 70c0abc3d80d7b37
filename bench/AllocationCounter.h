#pragma once
// Counts heap allocations (the global operator new is replaced in AllocationCounter.cpp, which a
// benchmark links to use this).
namespace zsbench {

long AllocationCount();

// Allocations per call of `frame`, over `frames` calls after a warm-up.
template <typename Frame>
double AllocationsPerFrame(Frame&& frame, int frames = 120) {
    for (int i = 0; i < 10; ++i) frame();
    const long before = AllocationCount();
    for (int i = 0; i < frames; ++i) frame();
    return static_cast<double>(AllocationCount() - before) / frames;
}

}  // namespace zsbench
