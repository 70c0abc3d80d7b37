/*
 * Replaces the global operator new and delete, so that allocations made through them are counted
 * and, while a trace is on, their call stacks saved. Starting a trace prepares the buffer before
 * recording begins. Stopping it ends recording, sorts the stacks so that equal ones lie side by
 * side, counts each run and prints the largest groups.
 */
#include "bench/AllocationCounter.h"

#include <execinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

long g_allocations = 0;

// Call stacks recorded into storage taken before the window, so recording allocates nothing.
constexpr int kDepth = 20;
// 65536 entries; with 8-byte pointers a Trace takes 168 bytes, so the buffer is about 11 MB.
constexpr std::size_t kMaxTraces = 1 << 16;
struct Trace {
    void* frames[kDepth];
    int depth;
};
Trace* g_traces = nullptr;
std::size_t g_traceCount = 0;
bool g_tracing = false;
// If backtrace itself allocates, the nested operator new finds this set and records nothing, so
// Record cannot recurse.
thread_local bool t_inHook = false;

void Record() {
    // Once the buffer is full, further allocations are still counted but their stacks are dropped.
    if (!g_tracing || t_inHook || g_traceCount >= kMaxTraces) return;
    t_inHook = true;
    Trace& t = g_traces[g_traceCount++];
    t.depth = backtrace(t.frames, kDepth);
    t_inHook = false;
}

// Out of line, so the compiler does not pair the replaced operator new with free() and complain.
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }

// An unset or non-numeric variable gives 0, which leaves tracing off.
int TraceTop() {
    const char* env = std::getenv("ZS_ALLOC_TRACE");
    return env ? std::atoi(env) : 0;
}

// Compares only the first depth entries, because backtrace leaves the rest of the array unset.
bool SameStack(const Trace& a, const Trace& b) {
    return a.depth == b.depth &&
           std::memcmp(a.frames, b.frames, sizeof(void*) * static_cast<std::size_t>(a.depth)) == 0;
}

}  // namespace

namespace zsbench {

long AllocationCount() { return g_allocations; }

void StartAllocationTrace() {
    if (TraceTop() <= 0) return;
    // Uses malloc, so the buffer does not pass through the counting operator new. It is kept for
    // later windows.
    if (!g_traces) g_traces = static_cast<Trace*>(std::malloc(sizeof(Trace) * kMaxTraces));
    void* warm[2];
    backtrace(warm, 2);  // its first call loads the unwinder
    g_traceCount = 0;
    g_tracing = g_traces != nullptr;
}

void StopAllocationTrace() {
    if (!g_tracing) return;
    // Cleared before the vectors below allocate, or the report would record itself.
    g_tracing = false;
    std::vector<Trace> traces(g_traces, g_traces + g_traceCount);
    std::sort(traces.begin(), traces.end(), [](const Trace& a, const Trace& b) {
        return std::lexicographical_compare(a.frames, a.frames + a.depth, b.frames, b.frames + b.depth);
    });
    std::vector<std::pair<std::size_t, std::size_t>> groups;  // count, first index
    // Sorted stacks A A A B give the groups (3, 0) and (1, 3).
    for (std::size_t i = 0; i < traces.size();) {
        std::size_t j = i + 1;
        while (j < traces.size() && SameStack(traces[i], traces[j])) ++j;
        groups.emplace_back(j - i, i);
        i = j;
    }
    std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::fprintf(stderr, "%zu allocations in the traced window, %zu call stacks\n", traces.size(), groups.size());
    const std::size_t top = std::min<std::size_t>(groups.size(), static_cast<std::size_t>(TraceTop()));
    for (std::size_t g = 0; g < top; ++g) {
        const Trace& t = traces[groups[g].second];
        std::fprintf(stderr, "-- %zu allocations:\n", groups[g].first);
        // Skips the innermost frame, which belongs to the recording hook. Descriptor 2 is stderr.
        backtrace_symbols_fd(t.frames + 1, t.depth - 1, 2);
    }
}

}  // namespace zsbench

void* operator new(std::size_t size) {
    ++g_allocations;
    Record();
    // malloc(0) may return null, which would look like running out of memory, so one byte is
    // requested instead.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, std::align_val_t align) {
    ++g_allocations;
    Record();
    const std::size_t a = static_cast<std::size_t>(align);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc expects: 100 bytes at
    // alignment 64 become 128.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
