/*
 * Drives one game world a frame at a time and owns its objects from adoption to destruction. Step
 * advances the time, runs the hooks and subsystem stages in a fixed order, flushes destroys, lets
 * scenes change and at last compacts the lists. A behaviour enters through Activate, which wakes
 * and enables it and queues its Start; RunStarts then puts it on the lists that the update walks
 * read. Removals in mid-frame only null their slots, so indices hold until CompactLists. Hooks may
 * create, disable or destroy things, so handles are weak and state is checked again after hooks
 * have run.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <deque>
#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace engine {
namespace {

// How many hook-list entries ahead a walk fetches its behaviours.
constexpr size_t kHookPrefetchAhead = 16;

// Turns a stage flag into its bit number: 1 gives 0, 2 gives 1 and 8 gives 3. AddSubsystem files
// by the same numbers, so a stage must have a single bit set.
int StageIndex(FrameStage stage) {
    uint32_t bits = static_cast<uint32_t>(stage);
    int index = 0;
    while (bits > 1) {
        bits >>= 1;
        ++index;
    }
    return index;
}

// A hook that throws is logged and the frame goes on, as in the original engine.
template <typename F>
void Guarded(Behaviour& b, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(StrCat(hook, " of '", b.name(), "' threw: ", e.what()));
    } catch (...) {
        Log::Error(StrCat(hook, " of '", b.name(), "' threw an unknown exception."));
    }
}

}  // namespace

// Makes this engine current and remembers the one before, so engines can nest. They must be
// destroyed in reverse order of creation, since the destructor restores what was saved here.
Engine::Engine(EngineSettings settings)
    : _settings(std::move(settings)), _random(_settings.randomSeed), _scenes(*this) {
    _previous = _current;
    _current = this;
    ObjectTable::SetCurrent(&_objects);
}

Engine::~Engine() {
    Shutdown();
    // Subsystems may hold routine frames whose locals touch the engine: free them while it is current.
    for (auto it = _subsystems.rbegin(); it != _subsystems.rend(); ++it) it->second.reset();
    _subsystems.clear();
    _subsystemIndex.clear();
    // Game objects are freed while this engine and its object table are still current, so their
    // destructors reach the right ones.
    _gameObjects.clear();
    _current = _previous;
    ObjectTable::SetCurrent(_previous ? &_previous->_objects : nullptr);
}

void Engine::Shutdown() {
    if (_shutDown) return;
    // Set before the hooks run, so a hook that calls Shutdown again returns at once, as does the
    // call from the destructor.
    _shutDown = true;
    // A closed window goes the way a phone app does: it loses focus and pauses before it quits, so
    // whatever saves on pause saves here too (still before isQuitting, so singletons answer).
    if (_focused) SetApplicationFocus(false);
    if (!_paused) SetApplicationPause(true);
    for (size_t i = 0; i < _subsystems.size(); ++i) _subsystems[i].second->OnQuitting();
    _quitting = true;
    ForEachLive([](Behaviour& b) { Guarded(b, "OnApplicationQuit", [&] { b.OnApplicationQuit(); }); });
    _scenes.UnloadAllForShutdown();
    // Flushed before OnShutdown, so the subsystems still hear of the objects that go here.
    FlushDestroys();
    for (auto& [type, subsystem] : _subsystems) subsystem->OnShutdown();
}

void Engine::Run(int frames, float delta) {
    for (int i = 0; i < frames; ++i) Step(delta);
}

// ---------------------------------------------------------------- the frame

void Engine::Step(float deltaSeconds) {
    // ListAdd writes _listIndex[id] for the ids below kListCount, so the two counts have to grow
    // together.
    static_assert(Behaviour::kHookListCount == kListCount, "Behaviour keeps one index per engine hook list");
    if (_profiling) ++_profile.frames;
    BeginFrame(deltaSeconds);
    Section(FrameSection::Input, [&] { RunStage(FrameStage::Input); });
    Section(FrameSection::FixedSteps, [&] { RunFixedSteps(); });
    // Starts come before the updates, so a behaviour that starts here gets its first Update in the
    // same frame.
    Section(FrameSection::Starts, [&] { RunStarts(); });
    Section(FrameSection::Updates, [&] {
        RunUpdates();
        RunStage(FrameStage::Update);
    });
    Section(FrameSection::Routines, [&] { RunStage(FrameStage::Routines); });
    Section(FrameSection::Tweens, [&] { RunStage(FrameStage::Tweens); });
    Section(FrameSection::LateUpdates, [&] {
        RunLateUpdates();
        RunStage(FrameStage::LateUpdate);
    });
    Section(FrameSection::EndOfFrame, [&] { RunStage(FrameStage::EndOfFrame); });
    Section(FrameSection::Destroys, [&] { FlushDestroys(); });
    // A scene built here may destroy (a duplicate singleton does): that too ends with this frame.
    Section(FrameSection::SceneOperations, [&] {
        _scenes.ProcessOperations();
        FlushDestroys();
    });
    Section(FrameSection::AfterFrame, [&] {
        // The last flush is over, so a subsystem must not queue a destroy without delay in this
        // stage; the debug check below would stop on it.
        RunStage(FrameStage::AfterFrame);
        // Compaction shifts entries that the walks address by index, so it waits until the frame's
        // walks are done.
        CompactLists();
    });
#ifndef NDEBUG
    CheckEndOfFrame();
#endif
}

template <typename F>
void Engine::Section(FrameSection section, F&& run) {
    if (!_profiling) {
        run();
        return;
    }
    const auto begin = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
    // Summed over frames; divided by _profile.frames it gives the average per frame.
    _profile.seconds[static_cast<size_t>(section)] += spent.count();
}

void Engine::CheckEndOfFrame() const {
    assert(_batchDepth == 0 && "a build batch is still open at the end of the frame");
    assert(_wakeDepth == 0 && _pendingEnable.empty() && "a behaviour added during a wake was left without its enable");
    for ([[maybe_unused]] const PendingDestroy& pending : _destroyQueue)
        assert((!pending.target || pending.due > _time.time + kTimeTolerance) &&
               "a due destroy was left for the next frame");
    for ([[maybe_unused]] const HookList& list : _lists) assert(!list.holes && "a hook list was left uncompacted");
}

void Engine::BeginFrame(float delta) {
    // The negated test also catches NaN, which fails the comparison and becomes 0 like a negative
    // delta.
    if (!(delta >= 0.0f)) delta = 0.0f;
    TimeState& t = _time;
    ++t.frameCount;
    t.unscaledDeltaTime = delta;
    // The cap applies before the scale: a delta of 0.5 with a maximum of 0.1 and a scale of 2
    // gives 0.2, while the unscaled times still move by 0.5.
    t.deltaTime = std::min(delta, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += delta;
    t.realtimeSinceStartup += delta;
    t.fixedAccumulator += t.deltaTime;
}

void Engine::RunFixedSteps() {
    TimeState& t = _time;
    if (t.timeScale <= 0.0f) return;
    // A small tolerance keeps 0.04 / 0.02 at two steps despite float rounding.
    const double step = t.fixedDeltaTime;
    while (t.fixedAccumulator + 1e-7 >= step) {
        t.fixedAccumulator -= step;
        t.fixedTime += step;
        t.inFixedStep = true;
        RunList(kFixedList, "FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
        RunStage(FrameStage::FixedStep);
        RunStage(FrameStage::FixedRoutines);
        t.inFixedStep = false;
    }
    // The tolerance can let the last step take slightly more than was there; that tiny debt is
    // dropped.
    if (t.fixedAccumulator < 0.0) t.fixedAccumulator = 0.0;
}

void Engine::RunStarts() {
    // Behaviours that go live during these Starts or the coming Updates start next frame.
    _startBuffer.clear();
    std::swap(_startBuffer, _pendingStart);
    for (auto& ref : _startBuffer) {
        Behaviour* b = ref.Get();
        if (!b) continue;
        // Cleared before the checks, so a behaviour found disabled here can be queued again when
        // it is next enabled.
        b->_startQueued = false;
        if (!b->_live || b->_started) continue;
        // Set before the call, so Start does not run twice if it throws or switches the behaviour
        // off and on.
        b->_started = true;
        Guarded(*b, "Start", [&] { b->Start(); });
        // Start may have destroyed or disabled the behaviour, which then must not be put on the
        // lists.
        if (ref && b->_live) StartTicking(*b);
    }
    _startBuffer.clear();
}

void Engine::RunUpdates() {
    RunList(kUpdateList, "Update", [](Behaviour& b) { b.Update(); });
}

void Engine::RunLateUpdates() {
    RunList(kLateList, "LateUpdate", [](Behaviour& b) { b.LateUpdate(); });
}

// Walks the entries present when the walk began; the try sits outside the loop to keep it tight.
template <typename Call>
void Engine::RunList(ListId id, const char* hook, Call call) {
    auto& items = _lists[id].items;
    // A hook may append and make the vector reallocate, so entries are reached by index and not by
    // iterator.
    const size_t count = items.size();
    size_t i = 0;
    while (i < count) {
        try {
            for (; i < count; ++i) {
                // Behaviours sit apart, each beside its object and transform: ask for them ahead.
                if (i + kHookPrefetchAhead < count) __builtin_prefetch(items[i + kHookPrefetchAhead]);
                if (Behaviour* b = items[i]) call(*b);
            }
        } catch (const std::exception& e) {
            // i still points at the behaviour that threw. Its slot is null if the hook disabled it
            // before throwing, hence the check.
            Log::Error(StrCat(hook, " of '", items[i] ? items[i]->name() : std::string(), "' threw: ", e.what()));
            // Step past it, or the outer loop would call the same hook again.
            ++i;
        } catch (...) {
            Log::Error(StrCat(hook, " of '", items[i] ? items[i]->name() : std::string(), "' threw."));
            ++i;
        }
    }
}

// Stores the slot in the behaviour, so ListRemove needs no search. Callers guard with _live or
// _ticking against a second add, which would lose the first slot.
void Engine::ListAdd(ListId id, Behaviour& b) {
    auto& items = _lists[id].items;
    b._listIndex[id] = static_cast<uint32_t>(items.size());
    items.push_back(&b);
}

// Empties the slot instead of erasing it, as a walk may be on this list. The slot must still hold
// b, so a stale index can't clear another behaviour's entry.
void Engine::ListRemove(ListId id, Behaviour& b) {
    auto& list = _lists[id];
    uint32_t index = b._listIndex[id];
    if (index < list.items.size() && list.items[index] == &b) {
        list.items[index] = nullptr;
        list.holes = true;
    }
}

// Appends to the lists of the hooks the behaviour has. If such a list is being walked, the first
// call comes with the next walk.
void Engine::StartTicking(Behaviour& b) {
    if (b._ticking) return;
    b._ticking = true;
    if (b._hooks & Behaviour::kUpdate) ListAdd(kUpdateList, b);
    if (b._hooks & Behaviour::kLateUpdate) ListAdd(kLateList, b);
    if (b._hooks & Behaviour::kFixedUpdate) ListAdd(kFixedList, b);
}

// Works at once: a walk that has not yet reached this behaviour finds a null and skips it.
void Engine::StopTicking(Behaviour& b) {
    if (!b._ticking) return;
    b._ticking = false;
    if (b._hooks & Behaviour::kUpdate) ListRemove(kUpdateList, b);
    if (b._hooks & Behaviour::kLateUpdate) ListRemove(kLateList, b);
    if (b._hooks & Behaviour::kFixedUpdate) ListRemove(kFixedList, b);
}

void Engine::RunStage(FrameStage stage) {
    auto& list = _stageLists[StageIndex(stage)];
    // The size is read on each turn, so a subsystem added to this stage by a running one still
    // gets its turn.
    for (size_t i = 0; i < list.size(); ++i) list[i]->Run(stage);
}

void Engine::CompactLists() {
    for (int id = 0; id < kListCount; ++id) {
        HookList& list = _lists[id];
        if (!list.holes) continue;
        std::erase(list.items, nullptr);
        // Closing holes moves entries, so their stored slots are rewritten: in A, null, B the
        // index of B goes from 2 to 1.
        for (size_t i = 0; i < list.items.size(); ++i) list.items[i]->_listIndex[id] = static_cast<uint32_t>(i);
        list.holes = false;
    }
    if (_objectsHaveHoles) {
        std::erase_if(_gameObjects, [](const std::unique_ptr<GameObject>& p) { return !p; });
        for (size_t i = 0; i < _gameObjects.size(); ++i) _gameObjects[i]->_ownerIndex = static_cast<uint32_t>(i);
        _objectsHaveHoles = false;
    }
}

template <typename F>
void Engine::ForEachLive(F&& f) {
    auto& items = _lists[kLive].items;
    // Behaviours enabled by a hook lie past this count and are left out; those it disables show up
    // as nulls.
    const size_t count = items.size();
    for (size_t i = 0; i < count; ++i)
        if (Behaviour* b = items[i]) f(*b);
}

size_t Engine::liveBehaviourCount() const {
    auto& items = _lists[kLive].items;
    return static_cast<size_t>(std::count_if(items.begin(), items.end(), [](Behaviour* b) { return b != nullptr; }));
}

// Runs the hooks even when the value is unchanged, which is why Shutdown tests the flag before it
// calls.
void Engine::SetApplicationFocus(bool focused) {
    _focused = focused;
    ForEachLive([&](Behaviour& b) { Guarded(b, "OnApplicationFocus", [&] { b.OnApplicationFocus(focused); }); });
}

// Leaves timeScale alone, so Step still advances the game while this flag is set.
void Engine::SetApplicationPause(bool paused) {
    _paused = paused;
    ForEachLive([&](Behaviour& b) { Guarded(b, "OnApplicationPause", [&] { b.OnApplicationPause(paused); }); });
}

// ---------------------------------------------------------------- subsystems

uint32_t Engine::NextSubsystemSlot() {
    // One counter serves all engines of the process, so the index of a single engine may have
    // gaps.
    static std::atomic<uint32_t> next{0};
    return next++;
}

void Engine::AddSubsystem(const std::type_info* type, uint32_t slot, std::unique_ptr<Subsystem> sys) {
    Subsystem* raw = sys.get();
    _subsystems.emplace_back(type, std::move(sys));
    if (_subsystemIndex.size() <= slot) _subsystemIndex.resize(slot + 1, 0);
    // Positions count from 1, as the size is taken after the add. The 0 that fills the gaps thus
    // can't be mistaken for the first subsystem.
    _subsystemIndex[slot] = static_cast<uint32_t>(_subsystems.size());
    uint32_t mask = raw->stages();
    for (int i = 0; i < kFrameStageCount; ++i)
        if (mask & (1u << i)) _stageLists[i].push_back(raw);
}

// ---------------------------------------------------------------- lifecycle

GameObject* Engine::Adopt(std::unique_ptr<GameObject> obj) {
    GameObject* raw = obj.get();
    // The object remembers its slot, so DestroyGameObject can free it without a search.
    raw->_ownerIndex = static_cast<uint32_t>(_gameObjects.size());
    _gameObjects.push_back(std::move(obj));
    return raw;
}

// An inner batch only lowers the depth; the outermost one wakes what was queued, in order. The
// depth is 0 by then, so Activate wakes at once instead of queueing again.
void Engine::EndBatch() {
    if (--_batchDepth > 0) return;
    std::vector<Ref<Behaviour>> pending;
    std::swap(pending, _pendingAwake);
    for (auto& ref : pending) {
        Behaviour* b = ref.Get();
        if (!b) continue;
        // Cleared first, because Activate returns early for an inactive object and a later batch
        // must be able to queue this behaviour again.
        b->_awakeQueued = false;
        Activate(*b);
    }
    // The list keeps its room for the next batch (the wakes above may have queued a new one).
    pending.clear();
    if (_pendingAwake.empty()) std::swap(pending, _pendingAwake);
}

void Engine::OnComponentAdded(Component& component) {
    // One added while another wakes is usually set up by that wake after the add: it is enabled
    // once the wake returns, so its OnEnable sees what the creator gave it.
    if (auto* b = dynamic_cast<Behaviour*>(&component)) Activate(*b, _wakeDepth > 0);
}

// mark is the list's length before the wake, so entries of outer wakes stay untouched: with mark 2
// and three handles added, entries 2 to 4 are enabled and the length returns to 2.
void Engine::EnableAddedDuringWake(size_t mark) {
    // Wakes inside these enables settle their own additions before returning, so the list is back
    // to its length after each one; a copy of the handle survives the vector growing meanwhile.
    for (size_t i = mark; i < _pendingEnable.size(); ++i) {
        Ref<Behaviour> ref = _pendingEnable[i];
        if (Behaviour* b = ref.Get()) Activate(*b);
    }
    _pendingEnable.resize(mark);
}

// Takes a behaviour as far towards live as its state allows, and does nothing for one that is live
// already. With deferEnable, everything after Awake waits in _pendingEnable.
void Engine::Activate(Behaviour& b, bool deferEnable) {
    GameObject* go = b.gameObject();
    if (!go || go->_destroying || !go->activeInHierarchy()) return;
    if (!b._awoken) {
        if (_batchDepth > 0) {
            if (!b._awakeQueued) {
                b._awakeQueued = true;
                _pendingAwake.emplace_back(&b);
            }
            return;
        }
        // Marked before the call, so neither a throw nor a nested Activate makes Awake run twice.
        b._awoken = true;
        Ref<Behaviour> alive(&b);
        const size_t mark = _pendingEnable.size();
        ++_wakeDepth;
        Guarded(b, "Awake", [&] { b.Awake(); });
        --_wakeDepth;
        EnableAddedDuringWake(mark);
        // Awake, or the enables just run, may have destroyed the behaviour or hidden its object.
        if (!alive || go->_destroying || !go->activeInHierarchy()) return;
    }
    // Awake may have switched the behaviour off, or off and on again, in which case it is live by
    // now.
    if (!b._enabled || b._live) return;
    if (deferEnable) {
        _pendingEnable.emplace_back(&b);
        return;
    }
    // Set before OnEnable, so a disable inside that hook goes through Deactivate and gets its
    // OnDisable.
    b._live = true;
    ListAdd(kLive, b);
    // One that started earlier resumes ticking at once, with no second Start.
    if (b._started) StartTicking(b);
    // The queued flag leaves a single entry for a behaviour toggled several times before its
    // Start.
    if (!b._started && !b._startQueued) {
        b._startQueued = true;
        _pendingStart.emplace_back(&b);
    }
    Guarded(b, "OnEnable", [&] { b.OnEnable(); });
}

// objectLeft is true when the object is hidden or something is destroyed. The subsystems are told
// just then, even of a behaviour that was not live; switching off the behaviour alone runs
// OnDisable and no more.
void Engine::Deactivate(Behaviour& b, bool objectLeft) {
    if (b._live) {
        // Cleared first, so a disable or destroy made inside OnDisable does not run the hook
        // again.
        b._live = false;
        ListRemove(kLive, b);
        StopTicking(b);
        Guarded(b, "OnDisable", [&] { b.OnDisable(); });
    }
    if (objectLeft)
        for (auto& [type, sys] : _subsystems) sys->OnBehaviourDeactivated(b);
}

void Engine::OnBehaviourEnabledChanged(Behaviour& b) {
    if (b._enabled)
        Activate(b);
    else
        Deactivate(b, false);
}

void Engine::OnActiveChanged(GameObject& obj) {
    // Kept lists, so showing and hiding objects allocates nothing once they have grown. The hooks
    // below may show or hide again: each nesting depth has a list of its own (a deque keeps the
    // outer ones in place while it grows).
    thread_local std::vector<GameObject*> changedRaw;
    thread_local std::deque<std::vector<Ref<GameObject>>> lists;
    thread_local size_t depth = 0;
    changedRaw.clear();
    obj.RefreshActiveInHierarchy(changedRaw);
    if (changedRaw.empty()) return;
    if (lists.size() <= depth) lists.emplace_back();
    // Hooks may destroy objects of the list: hold them weakly.
    std::vector<Ref<GameObject>>& changed = lists[depth];
    // Copied before the hooks run, because a nested call clears changedRaw.
    changed.assign(changedRaw.begin(), changedRaw.end());
    ++depth;
    // Gives the nesting level back however the function is left.
    struct Leave {
        std::vector<Ref<GameObject>>& list;
        size_t& depth;
        ~Leave() {
            list.clear();
            --depth;
        }
    } leave{changed, depth};
    for (auto& ref : changed) {
        GameObject* go = ref.Get();
        if (!go) continue;
        // Read at this object's turn, as a hook of an earlier one may have switched it back.
        bool active = go->activeInHierarchy();
        for (size_t i = 0; i < go->_components.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(go->_components[i].get());
            if (!b) continue;
            if (active)
                Activate(*b);
            else
                Deactivate(*b, true);
            // Once the handle is empty, go is gone and its component list must not be read.
            if (!ref) break;
        }
    }
}

// ---------------------------------------------------------------- destruction

void Engine::QueueDestroy(Object& obj, float delay) {
    if (delay <= 0.0f) obj._destroyRequested = true;
    // Due times follow scaled time: a delay of 2.5 at time 10 falls due at 12.5, and a timeScale
    // of 0 holds it back. A negative delay counts as 0.
    _destroyQueue.push_back(PendingDestroy{Ref<Object>(&obj), _time.time + std::max(0.0f, delay)});
}

void Engine::FlushDestroys() {
    // Destroys queued by OnDestroy hooks during this flush are handled in the same flush. The list
    // is a kept buffer, lent out for the flush.
    std::vector<Ref<Object>> due = std::move(_dueBuffer);
    due.clear();
    auto takeDue = [&] {
        for (size_t i = 0; i < _destroyQueue.size();) {
            if (_destroyQueue[i].due <= _time.time + kTimeTolerance) {
                due.push_back(_destroyQueue[i].target);
                // The last entry fills the gap and i stays, so that entry is checked next. Order
                // is not kept: a, b, c, d, all due, come out as a, d, c, b.
                _destroyQueue[i] = _destroyQueue.back();
                _destroyQueue.pop_back();
            } else {
                ++i;
            }
        }
    };
    takeDue();
    for (size_t i = 0; i < due.size(); ++i) {
        // Null for an object that was queued twice or already went with its parent.
        if (Object* obj = due[i].Get()) DestroyNow(*obj);
        // At the end of the list the queue is read again; new entries extend due, and the loop
        // ends when a pass adds none.
        if (i + 1 == due.size()) takeDue();
    }
    due.clear();
    if (due.capacity() > _dueBuffer.capacity()) _dueBuffer = std::move(due);
}

void Engine::DestroyNow(Object& obj) {
    if (auto* go = dynamic_cast<GameObject*>(&obj))
        DestroyGameObject(*go);
    else if (auto* c = dynamic_cast<Component*>(&obj))
        DestroyComponent(*c);
}

void Engine::NotifyDestroyed(Object& obj) {
    for (auto& [type, sys] : _subsystems) sys->OnObjectDestroyed(obj);
}

// Works in passes over the whole tree: mark, disable, OnDestroy, notify, detach, free. This call
// frees nothing until those hooks have run, so a child's OnDestroy can still reach its parent.
void Engine::DestroyGameObject(GameObject& root) {
    if (root._destroying) return;
    // Preorder: parents before children, as the hooks expect. The walk's lists are kept buffers,
    // lent out for the call (a hook that destroys another object at once gets fresh ones).
    std::vector<GameObject*> stack = std::move(_destroyStack);
    std::vector<GameObject*> tree = std::move(_destroyTree);
    std::vector<Ref<GameObject>> refs = std::move(_destroyRefs);
    stack.clear();
    tree.clear();
    refs.clear();
    stack.push_back(&root);
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        if (go->_destroying) continue;
        // From here on Activate refuses the object, and a second destroy of it returns at the top.
        go->_destroying = true;
        tree.push_back(go);
        auto& kids = go->transform()->_children;
        // Pushed in reverse so siblings pop in order: a root with children A and B, where A has a
        // child C, gives root, A, C, B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    refs.assign(tree.begin(), tree.end());
    for (auto& ref : refs) {
        GameObject* go = ref.Get();
        if (!go) continue;
        for (size_t i = 0; i < go->_components.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(go->_components[i].get())) Deactivate(*b, true);
    }
    for (auto& ref : refs) {
        GameObject* go = ref.Get();
        if (!go) continue;
        for (size_t i = 0; i < go->_components.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(go->_components[i].get());
            // OnDestroy pairs with Awake, so a behaviour that was never woken goes without it.
            if (b && b->_awoken) Guarded(*b, "OnDestroy", [&] { b->OnDestroy(); });
        }
    }
    for (auto& ref : refs) {
        GameObject* go = ref.Get();
        if (!go) continue;
        // Subsystems are told while the components and the object still exist, so they can look at
        // them as they let go.
        for (auto& c : go->_components) NotifyDestroyed(*c);
        NotifyDestroyed(*go);
    }
    // Just the root is unlinked from a parent that lives on; links inside the tree go with it.
    if (Transform* parent = root.transform()->parent()) {
        parent->RemoveChild(root.transform());
        root.transform()->_parent = nullptr;
    }
    // Free children first; a child's slot in the owner list is nulled, not erased, so indices hold.
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        GameObject* go = it->Get();
        if (!go) continue;
        uint32_t index = go->_ownerIndex;
        if (index < _gameObjects.size() && _gameObjects[index].get() == go) {
            // Moved out first, so the owner list already holds null while the destructor runs.
            std::unique_ptr<GameObject> dying = std::move(_gameObjects[index]);
            _objectsHaveHoles = true;
            dying.reset();
        }
    }
    auto keep = [](auto& buffer, auto& kept) {
        buffer.clear();
        // A nested call may have returned a buffer of its own meanwhile; the roomier one is kept.
        if (buffer.capacity() > kept.capacity()) kept = std::move(buffer);
    };
    keep(stack, _destroyStack);
    keep(tree, _destroyTree);
    keep(refs, _destroyRefs);
}

// Follows the order used for whole objects: disable, OnDestroy, notify, free.
void Engine::DestroyComponent(Component& component) {
    GameObject* go = component.gameObject();
    if (!go) return;
    if (dynamic_cast<Transform*>(&component) == go->transform()) {
        Log::Error(StrCat("Can't destroy the Transform of '", go->name(), "'; destroy the object instead."));
        return;
    }
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        Ref<Behaviour> alive(b);
        Deactivate(*b, true);
        if (alive && b->_awoken) Guarded(*b, "OnDestroy", [&] { b->OnDestroy(); });
        // A hook may have destroyed the component itself, and the reference must not be used after
        // that.
        if (!alive) return;
    }
    NotifyDestroyed(component);
    auto& list = go->_components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &component) {
            // Taken out of the list before it is freed, so the list no longer holds it while its
            // destructor runs.
            std::unique_ptr<Component> dying = std::move(*it);
            list.erase(it);
            dying.reset();
            return;
        }
    }
}

}  // namespace engine
