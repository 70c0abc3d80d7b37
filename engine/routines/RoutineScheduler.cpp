#include "engine/routines/RoutineScheduler.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <iterator>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// How far ahead the next-frame walk fetches records, and the frames of records already fetched.
constexpr size_t kPrefetchRecords = 8;
constexpr size_t kPrefetchFrames = 4;
constexpr size_t kWaitersReserved = 2;

}  // namespace

RoutineScheduler::RoutineScheduler(Engine& engine) : _engine(engine), _frameCount(&engine.time().frameCount) {
    _records.emplace_back();  // index 0 is never used, so a zero Coroutine is null
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& r : _records) {
        if (r.handle) {
            Routine::Handle h = r.handle;
            r.handle = {};
            h.destroy();
        }
    }
}

RoutineScheduler& RoutineScheduler::Get() {
    Engine* e = Engine::Current();
    assert(e && "routines need a running engine");
    return e->GetSubsystem<RoutineScheduler>();
}

uint32_t RoutineScheduler::stages() const {
    return static_cast<uint32_t>(FrameStage::Routines) | static_cast<uint32_t>(FrameStage::EndOfFrame) |
           static_cast<uint32_t>(FrameStage::FixedRoutines);
}

uint32_t RoutineScheduler::NewRecord(Routine::Handle h, Behaviour* owner) {
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_records.size());
        _records.emplace_back();
        // Room for the routine that awaits this one, taken with the record: a record reused for a
        // nested child later then files its waiter without allocating.
        _records.back().waiters.reserve(kWaitersReserved);
    }
    Record& r = _records[index];
    // Unique across engines, so a handle kept from an earlier engine never names a routine of the next.
    static std::atomic<uint32_t> nextGeneration{0};
    uint32_t gen = ++nextGeneration;
    if (gen == 0) gen = ++nextGeneration;
    r.waiters.clear();
    r.predicate = nullptr;
    r.handle = h;
    r.wait = WaitKind::None;
    r.running = false;
    r.stopRequested = false;
    r.nestedChild = 0;
    r.nestedChildGen = 0;
    r.generation = gen;
    r.startOrder = ++_nextStartOrder;
    if (owner) {
        r.owner = Ref<Behaviour>(owner);
        r.ownerId = owner->GetInstanceID();
        r.ownerSlot = owner->slot();
        if (_owned.size() <= r.ownerSlot) _owned.resize(r.ownerSlot + 1);
        OwnerCount& c = _owned[r.ownerSlot];
        if (c.id != r.ownerId) c = OwnerCount{r.ownerId, 0};
        ++c.count;
    } else {
        r.owner.Reset();
        r.ownerId = 0;
        r.ownerSlot = 0;
    }
    h.promise().scheduler = this;
    h.promise().record = index;
    ++_running;
    return index;
}

Coroutine RoutineScheduler::Start(Routine routine, Behaviour* owner) {
    if (!routine) return {};
    if (owner && (!owner->gameObject() || !owner->gameObject()->activeInHierarchy())) {
        Log::Error(StrCat("Coroutine couldn't be started because the game object '", owner->name(), "' is inactive!"));
        return {};
    }
    uint32_t index = NewRecord(routine.Release(), owner);
    Coroutine handle{index, _records[index].generation};
    Resume(index);
    return handle;
}

bool RoutineScheduler::IsRunning(Coroutine c) const {
    if (!c || c.index >= _records.size()) return false;
    const Record& r = _records[c.index];
    return r.generation == c.generation && r.handle;
}

void RoutineScheduler::Stop(Coroutine c) {
    if (!IsRunning(c)) return;
    Record& r = _records[c.index];
    if (r.running) {
        r.stopRequested = true;  // it is on the call stack; it ends at its next wait
        return;
    }
    Finish(c.index, true);
}

uint32_t RoutineScheduler::OwnedBy(const Behaviour& owner) const {
    if (owner.slot() >= _owned.size()) return 0;
    const OwnerCount& c = _owned[owner.slot()];
    return c.id == owner.GetInstanceID() ? c.count : 0;
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    if (!owner || OwnedBy(*owner) == 0) return;
    uint32_t id = owner->GetInstanceID();
    for (uint32_t i = 1; i < _records.size(); ++i)
        if (_records[i].handle && _records[i].ownerId == id) Stop(Coroutine{i, _records[i].generation});
}

void RoutineScheduler::OnBehaviourDeactivated(Behaviour& b) { StopAll(&b); }

void RoutineScheduler::OnObjectDestroyed(Object& obj) {
    if (auto* b = dynamic_cast<Behaviour*>(&obj)) StopAll(b);
}

// ---------------------------------------------------------------- waits

void RoutineScheduler::Park(uint32_t record, WaitKind kind) {
    Record& r = _records[record];
    r.wait = kind;
    ++r.waitSeq;
    r.registeredFrame = _engine.time().frameCount;
}

bool RoutineScheduler::IsParked(const Parked& p, WaitKind kind) const {
    if (p.record >= _records.size()) return false;
    const Record& r = _records[p.record];
    return r.handle && r.wait == kind && r.waitSeq == p.waitSeq;
}

void RoutineScheduler::WaitTimer(uint32_t record, float seconds, bool realtime) {
    if (seconds <= 0.0f && !realtime) {
        WaitNextFrame(record);
        return;
    }
    Park(record, realtime ? WaitKind::Realtime : WaitKind::Timer);
    const TimeState& t = _engine.time();
    Record& r = _records[record];
    double now = realtime ? t.realtimeSinceStartup : t.time;
    TimerEntry e{now + (seconds > 0.0f ? seconds : 0.0f), r.startOrder, record, r.waitSeq};
    (realtime ? _realtime : _scaled).push(e);
}

void RoutineScheduler::WaitEndOfFrame(uint32_t record) {
    Park(record, WaitKind::EndOfFrame);
    _endOfFrame.push_back(Parked{record, _records[record].waitSeq});
}

void RoutineScheduler::WaitFixed(uint32_t record) {
    Park(record, WaitKind::Fixed);
    _fixed.push_back(Parked{record, _records[record].waitSeq});
}

void RoutineScheduler::WaitPredicate(uint32_t record, std::function<bool()> predicate) {
    Park(record, WaitKind::Predicate);
    _records[record].predicate = std::move(predicate);
    _polls.push_back(Parked{record, _records[record].waitSeq});
}

bool RoutineScheduler::WaitFor(uint32_t record, Coroutine target) {
    if (!IsRunning(target) || target.index == record) return false;
    Park(record, WaitKind::Routine);
    _records[target.index].waiters.push_back(record);
    return true;
}

bool RoutineScheduler::StartNested(uint32_t record, Routine child) {
    Behaviour* owner = _records[record].owner.Get();
    uint32_t childIndex = NewRecord(child.Release(), owner);
    uint32_t childGen = _records[childIndex].generation;
    Park(record, WaitKind::Routine);
    _records[childIndex].waiters.push_back(record);
    _records[record].nestedChild = childIndex;
    _records[record].nestedChildGen = childGen;
    Resume(childIndex);
    // If the child ended at once it already resumed nobody (the parent is running): go on.
    Record& parent = _records[record];
    if (parent.wait == WaitKind::Routine && !IsRunning(Coroutine{childIndex, childGen})) {
        parent.wait = WaitKind::None;
        parent.nestedChild = 0;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- resuming

inline void RoutineScheduler::Resume(uint32_t record) {
    {
        Record& r = _records[record];
        if (!r.handle || r.running) return;
        if (r.wait == WaitKind::Predicate) r.predicate = nullptr;
        r.wait = WaitKind::None;
        r.running = true;
    }
    Routine::Handle h = _records[record].handle;
    h.resume();
    // The records may have moved while the routine ran: index again.
    Record& r = _records[record];
    r.running = false;
    if (h.done() || r.stopRequested) {
        Finish(record, !h.done());
        return;
    }
    // Nothing ran between the routine's NextFrame and here, so filing it now keeps the order.
    if (Routine::promise_type& p = h.promise(); p.nextFramePending) {
        p.nextFramePending = false;
        WaitNextFrame(record);
    }
}

void RoutineScheduler::Finish(uint32_t record, bool stopped) {
    Record& r = _records[record];
    Routine::Handle h = r.handle;
    if (!h) return;
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& e) {
            Log::Error(
                StrCat("A routine of '", r.owner ? r.owner->name() : std::string("(no owner)"), "' threw: ", e.what()));
        } catch (...) {
            Log::Error("A routine threw an unknown exception.");
        }
    }
    // The waiters are copied out (a resumed one may start a routine in this very record); the
    // record keeps its list's storage, so the next routine there is awaited without allocating.
    uint32_t few[4];
    std::vector<uint32_t> many;
    const size_t waiterCount = r.waiters.size();
    if (waiterCount <= std::size(few))
        std::copy(r.waiters.begin(), r.waiters.end(), few);
    else
        many = r.waiters;
    r.waiters.clear();
    const uint32_t* waiters = waiterCount <= std::size(few) ? few : many.data();
    uint32_t child = r.nestedChild, childGen = r.nestedChildGen;
    if (r.ownerId && r.ownerSlot < _owned.size() && _owned[r.ownerSlot].id == r.ownerId &&
        _owned[r.ownerSlot].count > 0)
        --_owned[r.ownerSlot].count;
    r.handle = {};
    if (r.wait == WaitKind::Predicate) r.predicate = nullptr;
    r.wait = WaitKind::None;
    r.nestedChild = 0;
    r.owner.Reset();
    r.ownerId = 0;
    r.stopRequested = false;
    ++r.waitSeq;
    --_running;
    _free.push_back(record);
    // Destroying the frame runs the locals' destructors (RAII guards undo their work).
    h.destroy();
    // A child awaited directly belongs to its parent and stops with it.
    if (child && stopped) Stop(Coroutine{child, childGen});
    for (size_t i = 0; i < waiterCount; ++i) {
        const uint32_t w = waiters[i];
        Record& waiter = _records[w];
        if (!waiter.handle || waiter.wait != WaitKind::Routine) continue;
        if (waiter.nestedChild == record) waiter.nestedChild = 0;
        if (stopped)
            WaitNextFrame(w);  // a stopped target releases its waiters on the next frame
        else
            Resume(w);
    }
}

void RoutineScheduler::RunTimers(TimerHeap& heap, double now) {
    const int frame = _engine.time().frameCount;
    _deferred.clear();
    while (!heap.empty() && heap.top().due <= now + kTimeTolerance) {
        TimerEntry e = heap.top();
        heap.pop();
        if (e.record >= _records.size()) continue;
        const Record& r = _records[e.record];
        if (!r.handle || r.waitSeq != e.waitSeq || (r.wait != WaitKind::Timer && r.wait != WaitKind::Realtime))
            continue;
        // A wait made this frame resumes on a later one, even when it is due already.
        if (r.registeredFrame == frame) {
            _deferred.push_back(e);
            continue;
        }
        Resume(e.record);
    }
    for (auto& e : _deferred) heap.push(e);
    _deferred.clear();
}

void RoutineScheduler::RunNextFrame() {
    if (_next.empty()) return;
    const int frame = _engine.time().frameCount;
    _nextBuffer.clear();
    std::swap(_nextBuffer, _next);
    // Resumed in start order; entries mostly arrive in it, so a sort is rarely needed. A live
    // record's start order is its own, and only one of its entries is current, so an unstable
    // sort (no buffer to allocate) resumes them as a stable one would.
    if (_nextUnsorted) {
        std::sort(_nextBuffer.begin(), _nextBuffer.end(),
                  [](const NextEntry& a, const NextEntry& b) { return a.startOrder < b.startOrder; });
        _nextUnsorted = false;
    }
    // A routine that waits for the next frame again (the common case) is filed back into the walked
    // part of this list, in the order the walk keeps; what else is filed meanwhile goes to _next.
    size_t kept = 0;
    for (size_t i = 0; i < _nextBuffer.size(); ++i) {
        const size_t count = _nextBuffer.size();
        // The walk's records and frames sit apart: ask for them a few routines ahead.
        if (i + kPrefetchRecords < count) __builtin_prefetch(&_records[_nextBuffer[i + kPrefetchRecords].record]);
        if (i + kPrefetchFrames < count)
            if (void* frame = _records[_nextBuffer[i + kPrefetchFrames].record].handle.address())
                __builtin_prefetch(frame);
        const NextEntry e = _nextBuffer[i];
        Record& r = _records[e.record];
        // A finished record waits for nothing, so the wait check also covers its handle.
        if (r.waitSeq != e.waitSeq || r.wait != WaitKind::NextFrame || r.running) continue;
        if (r.registeredFrame == frame) {
            // Made during this frame (before the routine stage): next frame.
            if (!_next.empty() && _next.back().startOrder > e.startOrder) _nextUnsorted = true;
            _next.push_back(e);
            continue;
        }
        r.wait = WaitKind::None;
        r.running = true;
        const Routine::Handle h = r.handle;
        h.resume();
        // The records may have moved while the routine ran: index again.
        Record& after = _records[e.record];
        after.running = false;
        if (h.done() || after.stopRequested) {
            Finish(e.record, !h.done());
            continue;
        }
        if (Routine::promise_type& p = h.promise(); p.nextFramePending) {
            p.nextFramePending = false;
            after.wait = WaitKind::NextFrame;
            ++after.waitSeq;
            after.registeredFrame = *_frameCount;
            _nextBuffer[kept++] = NextEntry{after.startOrder, e.record, after.waitSeq};
        }
    }
    _nextBuffer.resize(kept);
    if (!_next.empty()) {
        if (kept && _next.front().startOrder < _nextBuffer.back().startOrder) _nextUnsorted = true;
        _nextBuffer.insert(_nextBuffer.end(), _next.begin(), _next.end());
        _next.clear();
    }
    std::swap(_next, _nextBuffer);
    _nextBuffer.clear();
}

void RoutineScheduler::RunPredicates() {
    if (_polls.empty()) return;
    const int frame = _engine.time().frameCount;
    _pollBuffer.clear();
    std::swap(_pollBuffer, _polls);
    for (size_t i = 0; i < _pollBuffer.size(); ++i) {
        Parked p = _pollBuffer[i];
        if (!IsParked(p, WaitKind::Predicate)) continue;
        Record& r = _records[p.record];
        bool done = r.registeredFrame == frame ? false : r.predicate();
        if (!IsParked(p, WaitKind::Predicate)) continue;  // the predicate itself stopped it
        if (done)
            Resume(p.record);
        else
            _polls.push_back(p);
    }
    _pollBuffer.clear();
}

void RoutineScheduler::RunList(std::vector<Parked>& list, std::vector<Parked>& buffer, WaitKind kind) {
    if (list.empty()) return;
    buffer.clear();
    std::swap(buffer, list);
    for (size_t i = 0; i < buffer.size(); ++i)
        if (IsParked(buffer[i], kind)) Resume(buffer[i].record);
    buffer.clear();
}

void RoutineScheduler::Run(FrameStage stage) {
    const TimeState& t = _engine.time();
    switch (stage) {
        case FrameStage::Routines:
            RunNextFrame();
            RunTimers(_scaled, t.time);
            RunTimers(_realtime, t.realtimeSinceStartup);
            RunPredicates();
            break;
        case FrameStage::EndOfFrame:
            RunList(_endOfFrame, _endBuffer, WaitKind::EndOfFrame);
            break;
        case FrameStage::FixedRoutines:
            RunList(_fixed, _fixedBuffer, WaitKind::Fixed);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- awaiters

}  // namespace engine
