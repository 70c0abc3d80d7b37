#pragma once
// Counts heap allocations (the global operator new is replaced in AllocationCounter.cpp, which a
// benchmark links to use this). With ZS_ALLOC_TRACE=N in the environment, the counted window also
// records each allocation's call stack and prints the N most frequent ones to stderr (raw
// addresses: `addr2line -Cfipe <bench> <offset>` names them; build with -g for lines).
namespace zsbench {

long AllocationCount();
void StartAllocationTrace();
void StopAllocationTrace();

// Allocations per call of `frame`, over `frames` calls after a warm-up of kWarmUpFrames calls.
constexpr int kWarmUpFrames = 10;
template <typename Frame>
double AllocationsPerFrame(Frame&& frame, int frames = 120) {
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    const long before = AllocationCount();
    StartAllocationTrace();
    for (int i = 0; i < frames; ++i) frame();
    const long counted = AllocationCount() - before;
    StopAllocationTrace();
    return static_cast<double>(counted) / frames;
}

}  // namespace zsbench
