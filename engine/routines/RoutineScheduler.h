#pragma once
// Runs the engine's routines: starts them, parks them on their waits and resumes them in the frame.
#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/routines/Routine.h"

namespace engine {

class Behaviour;
class Engine;

class RoutineScheduler : public Subsystem {
public:
    explicit RoutineScheduler(Engine& engine);
    ~RoutineScheduler() override;

    // The current engine's scheduler.
    static RoutineScheduler& Get();

    // Runs the routine to its first wait inside the call. With an owner, the routine stops when the
    // owner's object leaves the active hierarchy or is destroyed; starting on an inactive one fails.
    Coroutine Start(Routine routine, Behaviour* owner = nullptr);
    void Stop(Coroutine c);
    void StopAll(const Behaviour* owner);
    bool IsRunning(Coroutine c) const;
    size_t runningCount() const { return _running; }

    uint32_t stages() const override;
    void Run(FrameStage stage) override;
    void OnBehaviourDeactivated(Behaviour& b) override;
    void OnObjectDestroyed(Object& obj) override;

    // ---- used by the awaiters ----
    void WaitTimer(uint32_t record, float seconds, bool realtime);
    void WaitNextFrame(uint32_t record) {
        Record& r = _records[record];
        r.wait = WaitKind::NextFrame;
        ++r.waitSeq;
        r.registeredFrame = *_frameCount;
        if (!_next.empty() && _next.back().startOrder > r.startOrder) _nextUnsorted = true;
        _next.push_back(NextEntry{r.startOrder, record, r.waitSeq});
    }
    void WaitEndOfFrame(uint32_t record);
    void WaitFixed(uint32_t record);
    void WaitPredicate(uint32_t record, std::function<bool()> predicate);
    // False when the target is not running (the caller goes on).
    bool WaitFor(uint32_t record, Coroutine target);
    // Starts `child` nested under `record`; false when it ended at once.
    bool StartNested(uint32_t record, Routine child);

private:
    enum class WaitKind : uint8_t { None, Timer, Realtime, NextFrame, EndOfFrame, Fixed, Predicate, Routine };
    // What a resume touches comes first, so a routine costs one cache line a frame.
    struct alignas(64) Record {
        Routine::Handle handle;
        uint64_t startOrder = 0;
        uint32_t generation = 0;
        uint32_t waitSeq = 0;
        int registeredFrame = 0;
        WaitKind wait = WaitKind::None;
        bool running = false;
        bool stopRequested = false;
        Ref<Behaviour> owner;
        uint32_t ownerId = 0;
        uint32_t ownerSlot = 0;
        uint32_t nestedChild = 0;  // index of a child awaited directly
        uint32_t nestedChildGen = 0;
        std::function<bool()> predicate;
        std::vector<uint32_t> waiters;  // records waiting for this one to end
    };
    struct TimerEntry {
        double due;
        uint64_t startOrder;
        uint32_t record;
        uint32_t waitSeq;
        bool operator>(const TimerEntry& o) const { return due != o.due ? due > o.due : startOrder > o.startOrder; }
    };
    struct Parked {
        uint32_t record;
        uint32_t waitSeq;
    };
    using TimerHeap = std::priority_queue<TimerEntry, std::vector<TimerEntry>, std::greater<TimerEntry>>;

    uint32_t NewRecord(Routine::Handle h, Behaviour* owner);
    void Park(uint32_t record, WaitKind kind);
    bool IsParked(const Parked& p, WaitKind kind) const;
    void Resume(uint32_t record);
    void Finish(uint32_t record, bool stopped);
    void RunTimers(TimerHeap& heap, double now);
    void RunNextFrame();
    void RunPredicates();
    void RunList(std::vector<Parked>& list, std::vector<Parked>& buffer, WaitKind kind);

    Engine& _engine;
    std::vector<Record> _records;
    std::vector<uint32_t> _free;
    TimerHeap _scaled;
    TimerHeap _realtime;
    std::vector<TimerEntry> _deferred;
    // Waits for the next frame skip the heap: they are all due before any timer of this frame.
    struct NextEntry {
        uint64_t startOrder;
        uint32_t record;
        uint32_t waitSeq;
    };
    std::vector<NextEntry> _next, _nextBuffer;
    bool _nextUnsorted = false;
    std::vector<Parked> _polls, _pollBuffer;
    std::vector<Parked> _endOfFrame, _endBuffer;
    std::vector<Parked> _fixed, _fixedBuffer;
    // Running routines per owner, indexed by the owner's object slot (dense, no hashing).
    struct OwnerCount {
        uint32_t id = 0;
        uint32_t count = 0;
    };
    std::vector<OwnerCount> _owned;
    uint32_t OwnedBy(const Behaviour& owner) const;
    const int* _frameCount;
    uint64_t _nextStartOrder = 0;
    size_t _running = 0;
};

}  // namespace engine
