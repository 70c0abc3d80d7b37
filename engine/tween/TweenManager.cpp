// Sections: pools, the frame, life and death, sequences, filtered operations.
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace engine {
namespace {
// Unique across engines, so a handle kept from an earlier engine never reaches a tween of the next.
uint32_t NextGeneration() {
    // The first value is 1, and 0 is skipped when the 32-bit counter wraps, because 0 marks a
    // handle that refers to nothing.
    static std::atomic<uint32_t> next{0};
    uint32_t g = ++next;
    return g == 0 ? ++next : g;
}
}  // namespace

namespace {

// Step storage survives recycling, so a sequence of up to eight steps allocates nothing for its
// step list.
constexpr int kSequenceStepsReserved = 8;

const char* KindName(TweenKind kind) { return kind == TweenKind::Tweener ? "tweens" : "sequences"; }

}  // namespace

TweenManager::TweenManager(Engine& engine) : _engine(engine), _timeline(*this) {
    // The defaults make 200 + 50 = 250 records, which fit in the first chunk of 256.
    SetCapacity(kDefaultTweenCapacity, kDefaultSequenceCapacity);
    _spareTargets.reserve(kSpareTargets);
}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Get() {
    Engine* e = Engine::Current();
    assert(e && "tweens need a running engine");
    return e->GetSubsystem<TweenManager>();
}

TweenManager* TweenManager::Find() {
    Engine* e = Engine::Current();
    return e ? e->FindSubsystem<TweenManager>() : nullptr;
}

// ---------------------------------------------------------------- pools

void TweenManager::SetCapacity(int tweens, int sequences) {
    if (tweens < 1 || sequences < 1) {
        Log::Warning(
            StrCat("Tweens::SetCapacity(", tweens, ", ", sequences, ") ignored: both capacities must be at least 1."));
        return;
    }
    // Asking for 50 with 80 alive gives 80. Records already made are kept when the capacity drops,
    // since Reserve only adds.
    _pools[0].capacity = std::max(tweens, _pools[0].live);
    _pools[1].capacity = std::max(sequences, _pools[1].live);
    Reserve(TweenKind::Tweener, _pools[0].capacity);
    Reserve(TweenKind::Sequence, _pools[1].capacity);
    const size_t total = static_cast<size_t>(_pools[0].capacity + _pools[1].capacity);
    _active.reserve(total);
    _dead.reserve(total);
}

void TweenManager::Reserve(TweenKind kind, int records) {
    Pool& pool = _pools[static_cast<int>(kind)];
    pool.free.reserve(static_cast<size_t>(records));
    while (pool.allocated < records) AddRecord(kind);
}

void TweenManager::AddRecord(TweenKind kind) {
    // Both kinds share one run of indices, so a chunk is added when the total count reaches a
    // multiple of 256: record 255 is the last of chunk 0 and record 256 opens chunk 1. Growing
    // _chunks moves only the pointers to the chunks, not the records.
    if ((_recordCount & (kChunkSize - 1)) == 0) _chunks.push_back(std::make_unique<TweenRecord[]>(kChunkSize));
    TweenRecord& r = At(_recordCount);
    r.index = _recordCount++;
    r.generation = NextGeneration();
    r.kind = kind;
    if (kind == TweenKind::Sequence) r.steps.reserve(kSequenceStepsReserved);
    Pool& pool = _pools[static_cast<int>(kind)];
    pool.free.push_back(r.index);
    ++pool.allocated;
}

TweenRecord& TweenManager::NewRecord(TweenKind kind) {
    Pool& pool = _pools[static_cast<int>(kind)];
    if (pool.live >= pool.capacity) {
        // Grows by half, but by at least 16: 200 becomes 300 and 20 becomes 36.
        const int grown = pool.capacity + std::max(pool.capacity / 2, 16);
        Log::Warning(StrCat("Tween capacity of ", pool.capacity, " ", KindName(kind), " exceeded; growing to ", grown,
                            ". Raise it with Tweens::SetCapacity."));
        pool.capacity = grown;
        Reserve(kind, grown);
    }
    // Records killed this frame come back at its end; past them, make one more.
    if (pool.free.empty()) AddRecord(kind);
    TweenRecord& r = At(pool.free.back());
    pool.free.pop_back();
    ++pool.live;
    r.alive = true;
    r.playing = true;
    // Appending at the end is what gives the walk its creation order.
    _active.push_back(WalkEntry{&r, r.generation});
    return r;
}

void TweenManager::Recycle(TweenRecord& r) {
    // Off its target's list; a list left empty goes back to the spares, so the lists in use follow
    // the targets being tweened now, not every object ever tweened, and a steady game reuses them.
    if (r.hasTarget) {
        // Looked up by the stored raw id, as the object itself may be gone by now.
        // OnObjectDestroyed may already have taken the list away, so a miss is normal.
        if (auto it = _byTarget.find(r.target.rawId()); it != _byTarget.end()) {
            std::vector<ActiveEntry>& entries = it->second;
            std::erase_if(entries,
                          [&r](const ActiveEntry& e) { return e.index == r.index && e.generation == r.generation; });
            if (entries.empty()) {
                if (_spareTargets.size() >= kSpareTargets) {
                    _byTarget.erase(it);
                } else {
                    // Extracting the node keeps both the map node and the vector's storage, which
                    // EntriesOf hands to the next target.
                    _spareTargets.push_back(_byTarget.extract(it));
                }
            }
        }
    }
    r.DestroyPlugin();
    r.onUpdate.Reset();
    r.customEase.Reset();
    r.onStart.Reset();
    r.onStepComplete.Reset();
    r.onComplete.Reset();
    r.onKill.Reset();
    r.onTargetLost.Reset();
    r.steps.clear();
    r.target.Reset();
    // The new generation is what makes old handles, target entries and walk entries stale, since
    // the slot's index and address stay the same.
    const uint32_t generation = NextGeneration();
    const uint32_t index = r.index;
    const TweenKind kind = r.kind;
    // Every other field back to its default, keeping the steps' storage.
    std::vector<SequenceStep> steps = std::move(r.steps);
    // Rebuilt at the same address, so the pointers in _active still point at a valid record;
    // index, generation, kind and the step storage are then put back.
    r.~TweenRecord();
    ::new (static_cast<void*>(&r)) TweenRecord();
    r.steps = std::move(steps);
    r.index = index;
    r.generation = generation;
    r.kind = kind;
    _pools[static_cast<int>(kind)].free.push_back(index);
}

void TweenManager::FlushDead() {
    for (uint32_t index : _dead) Recycle(At(index));
    _dead.clear();
}

void TweenManager::FlushIfIdle() {
    // Callers further up the stack may still hold references to dead records, so recycling waits
    // until no callback is running and the frame's walk is over.
    if (_depth == 0 && !_running) FlushDead();
}

void TweenManager::CompactActive() {
    std::erase_if(_active, [](const WalkEntry& e) {
        // A kill outside the frame can recycle a record while its entry is still listed. If the
        // slot was reused, the new tween has an entry of its own and the old one fails the
        // generation test. Nested tweens leave as well, since their sequence's steps hold them.
        const TweenRecord& r = *e.record;
        return r.generation != e.generation || !r.alive || r.parent != 0;
    });
    _activeHoles = false;
}

TweenRecord* TweenManager::Resolve(uint32_t index, uint32_t generation) {
    if (generation == 0 || index >= _recordCount) return nullptr;
    TweenRecord& r = At(index);
    // A killed record keeps its generation until it is recycled, so alive has to be tested too.
    return r.generation == generation && r.alive ? &r : nullptr;
}

TweenRecord& TweenManager::Root(TweenRecord& r) {
    // parent holds an index plus one, so 0 means outermost and 5 means record 4. Sequences can
    // nest, hence the loop.
    TweenRecord* at = &r;
    while (at->parent) at = &At(at->parent - 1);
    return *at;
}

Sequence TweenManager::CreateSequence() {
    TweenRecord& r = NewRecord(TweenKind::Sequence);
    r.ease = Ease::Linear;
    return Sequence(r.index, r.generation);
}

uint32_t TweenManager::NextSeed() { return _engine.random().NextUInt(); }

// ---------------------------------------------------------------- the frame

void TweenManager::Run(FrameStage stage) {
    if (stage != FrameStage::Tweens) return;
    const TimeState& time = _engine.time();
    const double scaled = time.deltaTime;
    const double unscaled = time.unscaledDeltaTime;
    // While this is set FlushIfIdle does nothing, so a tween killed during the walk keeps its slot
    // until FlushDead below.
    _running = true;
    _timeline.AdvanceActive(scaled, unscaled);
    _running = false;
    if (_activeHoles) CompactActive();
    FlushDead();
}

// ---------------------------------------------------------------- life and death

bool TweenManager::Fire(TweenRecord& r, TweenCallback& callback) {
    if (!callback) return r.alive;
    // Run a moved-out copy, so the callback may replace itself on its tween.
    TweenCallback running = std::move(callback);
    // With the depth raised, a kill inside the callback marks r dead without recycling it, so
    // r.alive can still be read afterwards.
    ++_depth;
    running();
    --_depth;
    // Put back for the next call, unless the callback has set a new one, which then stays.
    if (!callback) callback = std::move(running);
    return r.alive;
}

void TweenManager::Die(TweenRecord& r, bool fireOnKill) {
    // The flags and the live count change before any callback runs, so a second kill of the same
    // record from inside one returns here. Its place in the capacity is free at once, although the
    // slot itself waits in _dead.
    if (!r.alive) return;
    r.alive = false;
    r.playing = false;
    --_pools[static_cast<int>(r.kind)].live;
    _dead.push_back(r.index);
    _activeHoles = true;
    // Children die first, so their OnKill callbacks fire before the sequence's own.
    for (SequenceStep& step : r.steps)
        if (TweenRecord* child = step.child ? Resolve(step.child - 1, step.childGeneration) : nullptr)
            Die(*child, fireOnKill);
    if (fireOnKill && r.onKill) {
        ++_depth;
        r.onKill();
        --_depth;
    }
}

void TweenManager::LoseTarget(TweenRecord& r) {
    if (!r.alive) return;
    // The tween is dead before the callback runs, so its handle already reads as inactive there.
    // The children of a sequence die silently too.
    Die(r, false);
    if (!r.onTargetLost || Application::isQuitting()) return;
    TweenCallback lost = std::move(r.onTargetLost);
    ++_depth;
    lost();
    --_depth;
}

void TweenManager::Complete(TweenRecord& r) {
    TweenRecord& root = Root(r);
    if (!root.alive || root.complete || root.loops < 0) return;
    ++_depth;
    // Completing skips what is left of the delay. A tween that has not started must go through
    // Begin before Finish, and if Begin fails nothing is finished.
    root.delayDone = true;
    if (root.started || _timeline.Begin(root)) _timeline.Finish(root);
    --_depth;
    FlushIfIdle();
}

void TweenManager::Kill(TweenRecord& r, bool complete) {
    TweenRecord& root = Root(r);
    // The raised depth keeps Complete from recycling the root before Die uses it. If completing
    // has already killed the root, Die returns at once and OnKill does not fire twice.
    ++_depth;
    if (complete) Complete(root);
    Die(root, true);
    --_depth;
    FlushIfIdle();
}

// ---------------------------------------------------------------- sequences

bool TweenManager::AddChild(TweenRecord& s, TweenRecord& child, double time) {
    if (s.started || s.parent) {
        Log::Warning("Sequence: a step was added after the sequence began or was nested; build it first.");
        return false;
    }
    if (&child == &s || child.parent || child.started || &Root(s) == &child) {
        Log::Warning("Sequence: a tween that has begun or already runs in a sequence cannot be added.");
        return false;
    }
    if (child.loops < 0) {
        Log::Warning("Sequence: a nested tween cannot loop for ever; it plays one loop.");
        child.loops = 1;
    }
    // The child's delay becomes part of its place: added at 2 s with a delay of 0.5 s, it sits at
    // 2.5 s. The delay is cleared below so that it does not count twice.
    const double at = std::max(0.0, time) + child.delay;
    child.parent = s.index + 1;
    // A child must outlive its own completion, because the sequence's step still refers to it.
    child.autoKill = false;
    child.delay = 0.0;
    child.delayDone = true;
    child.playing = true;
    // upper_bound lands after steps with the same time, so equal times keep the order they were
    // added in.
    auto place = std::upper_bound(s.steps.begin(), s.steps.end(), at,
                                  [](double t, const SequenceStep& step) { return t < step.time; });
    SequenceStep step;
    step.time = at;
    step.child = child.index + 1;
    step.childGeneration = child.generation;
    s.steps.insert(place, std::move(step));
    // A 3 s child at 2.5 s stretches a 4 s sequence to 5.5 s; one that ends earlier changes
    // nothing.
    s.duration = std::max(s.duration, at + child.fullDuration());
    s.lastInsertTime = at;
    // The child's own entry in _active is now a hole, which the next CompactActive removes.
    _activeHoles = true;
    return true;
}

bool TweenManager::AddCallback(TweenRecord& s, TweenCallback callback, double time) {
    if (s.started || s.parent) {
        Log::Warning("Sequence: a callback was added after the sequence began or was nested; build it first.");
        return false;
    }
    const double at = std::max(0.0, time);
    auto place = std::upper_bound(s.steps.begin(), s.steps.end(), at,
                                  [](double t, const SequenceStep& step) { return t < step.time; });
    SequenceStep step;
    step.time = at;
    step.callback = std::move(callback);
    s.steps.insert(place, std::move(step));
    // A callback has no length, so it stretches the sequence only as far as its own time. Unlike
    // AddChild, this leaves lastInsertTime alone.
    s.duration = std::max(s.duration, at);
    return true;
}

void TweenManager::ShiftSteps(TweenRecord& s, double seconds) {
    if (s.started || s.parent) {
        Log::Warning("Sequence: PrependInterval after the sequence began or was nested is ignored.");
        return;
    }
    // All steps move by the same amount, so the list stays sorted. lastInsertTime moves along and
    // still marks the same child: 2 s becomes 3 s after a shift of 1 s.
    for (SequenceStep& step : s.steps) step.time += seconds;
    s.duration += seconds;
    s.lastInsertTime += seconds;
}

// ---------------------------------------------------------------- filtered operations

template <typename Match>
bool TweenManager::Contains(const TweenRecord& r, Match& match) {
    // Searches depth first, so a match at any level of nesting counts for the sequence that was
    // asked about.
    if (match(r)) return true;
    for (const SequenceStep& step : r.steps) {
        const TweenRecord* child = step.child ? Resolve(step.child - 1, step.childGeneration) : nullptr;
        if (child && Contains(*child, match)) return true;
    }
    return false;
}

template <typename Match>
int TweenManager::KillMatching(Match match, bool complete) {
    int killed = 0;
    ++_depth;
    // Callbacks may add tweens; those are not looked at.
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        // Indexed and copied, because a callback may append to _active and move its storage.
        // Entries are removed only in Run, so the indices stay valid here.
        const WalkEntry e = _active[i];
        TweenRecord& r = *e.record;
        // Nested tweens are passed over and found through their outermost sequence instead, so
        // that sequence is killed and counted once.
        if (r.generation != e.generation || !r.alive || r.parent || !Contains(r, match)) continue;
        Kill(r, complete);
        ++killed;
    }
    --_depth;
    FlushIfIdle();
    return killed;
}

int TweenManager::KillById(int id, bool complete) {
    // hasId keeps tweens that were given no id from matching whatever number the field holds.
    return KillMatching([id](const TweenRecord& r) { return r.hasId && r.id == id; }, complete);
}

void TweenManager::SetTarget(TweenRecord& r, Object* target, bool locked) {
    // A record moved from another target leaves its entry in the old list, where DropStale drops
    // it because the raw id no longer matches.
    r.target = Ref<Object>(target);
    r.hasTarget = target != nullptr;
    r.targetLocked = locked;
    if (!target) return;
    const uint32_t id = target->GetInstanceID();
    std::vector<ActiveEntry>& entries = EntriesOf(id);
    // Room for a tween that starts the next on completion, made with the list.
    if (entries.capacity() == 0) entries.reserve(4);
    // Before the list would grow, dead entries make room: a long-lived target keeps a short list.
    if (entries.size() == entries.capacity()) DropStale(entries, id);
    entries.push_back(ActiveEntry{r.index, r.generation});
}

void TweenManager::DropStale(std::vector<ActiveEntry>& entries, uint32_t id) {
    std::erase_if(entries, [this, id](const ActiveEntry& e) {
        const TweenRecord& r = At(e.index);
        return r.generation != e.generation || !r.alive || !r.hasTarget || r.target.rawId() != id;
    });
}

std::vector<TweenManager::ActiveEntry>& TweenManager::EntriesOf(uint32_t id) {
    if (auto it = _byTarget.find(id); it != _byTarget.end()) return it->second;
    if (_spareTargets.empty()) return _byTarget[id];
    auto node = std::move(_spareTargets.back());
    _spareTargets.pop_back();
    // A key can be changed only while its node is outside the map. The insert below cannot
    // collide, since the find above missed.
    node.key() = id;
    return _byTarget.insert(std::move(node)).position->second;
}

void TweenManager::OnObjectDestroyed(Object& obj) {
    // Only the list goes: the records are neither killed nor retargeted here.
    auto it = _byTarget.find(obj.GetInstanceID());
    if (it == _byTarget.end()) return;
    if (_spareTargets.size() >= kSpareTargets) {
        _byTarget.erase(it);
        return;
    }
    auto node = _byTarget.extract(it);
    // Clearing keeps the vector's capacity for its next owner.
    node.mapped().clear();
    _spareTargets.push_back(std::move(node));
}

int TweenManager::KillByTarget(const Object* target, bool complete) {
    if (!target) return 0;
    const uint32_t id = target->GetInstanceID();
    auto found = _byTarget.find(id);
    if (found == _byTarget.end()) return 0;
    // Callbacks may add tweens to this target; those are not looked at.
    std::vector<ActiveEntry>& entries = found->second;
    DropStale(entries, id);
    _targetScratch.assign(entries.begin(), entries.end());
    int killed = 0;
    ++_depth;
    for (const ActiveEntry& e : _targetScratch) {
        TweenRecord& r = At(e.index);
        // Two tweens of this target in one sequence share a root: the first kill takes both, so
        // the second is skipped here and the count rises by one.
        if (r.generation != e.generation || !r.alive) continue;
        TweenRecord& root = Root(r);
        if (!root.alive) continue;
        Kill(root, complete);
        ++killed;
    }
    --_depth;
    FlushIfIdle();
    return killed;
}

int TweenManager::playingCount() const {
    int n = 0;
    for (const WalkEntry& e : _active) {
        // Between frames the list can still hold dead, recycled or newly nested records, so the
        // tests of CompactActive are repeated here.
        const TweenRecord& r = *e.record;
        if (r.generation == e.generation && r.alive && !r.parent && r.playing && !r.complete) ++n;
    }
    return n;
}

}  // namespace engine
