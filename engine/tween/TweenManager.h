#pragma once
// Runs the engine's tweens and sequences at FrameStage::Tweens, in creation order, so a later tween
// on the same property wins. Records live in preallocated pools (SetCapacity); a busy frame
// allocates nothing, and going past the capacity grows the pool with a warning.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenTimeline.h"

namespace engine {

class Engine;
class Object;

class TweenManager final : public Subsystem {
public:
    static constexpr int kDefaultTweenCapacity = 200;
    static constexpr int kDefaultSequenceCapacity = 50;

    explicit TweenManager(Engine& engine);
    ~TweenManager() override;

    // The current engine's manager, made on first use.
    static TweenManager& Get();
    // The current engine's manager, or null when there is none yet.
    static TweenManager* Find();

    // Never shrinks below what is in use.
    void SetCapacity(int tweens, int sequences);
    int tweenCapacity() const { return _pools[0].capacity; }
    int sequenceCapacity() const { return _pools[1].capacity; }

    // A tween running plugin P, built in place from args.
    template <typename P, typename... A>
    Tween CreateTween(float duration, A&&... args) {
        TweenRecord& r = NewRecord(TweenKind::Tweener);
        r.duration = duration > 0.0f ? duration : 0.0f;
        r.EmplacePlugin<P>(std::forward<A>(args)...);
        return Tween(r.index, r.generation);
    }
    Sequence CreateSequence();
    // A fresh seed for a shake, drawn from the engine's random source.
    uint32_t NextSeed();

    // The live record behind a handle, or null.
    TweenRecord* Resolve(uint32_t index, uint32_t generation);
    TweenRecord& Root(TweenRecord& r);

    // ---- operations behind the handles
    void Kill(TweenRecord& r, bool complete);
    void Complete(TweenRecord& r);
    void SetPlaying(TweenRecord& r, bool playing) { Root(r).playing = playing; }
    // Places `child` on `sequence`'s timeline at `time` (plus the child's delay).
    bool AddChild(TweenRecord& sequence, TweenRecord& child, double time);
    bool AddCallback(TweenRecord& sequence, TweenCallback callback, double time);
    void ShiftSteps(TweenRecord& sequence, double seconds);

    // Gives the record its target (null: none) and files it under it, so KillByTarget looks only at
    // the tweens of that target.
    void SetTarget(TweenRecord& r, Object* target, bool locked);

    // Kill every tween with the id, or on the target (a nested tween kills its outermost sequence).
    int KillById(int id, bool complete);
    int KillByTarget(const Object* target, bool complete);
    // Outermost tweens and sequences that are alive, not paused and not complete.
    int playingCount() const;
    int aliveCount() const { return _pools[0].live + _pools[1].live; }

    uint32_t stages() const override { return static_cast<uint32_t>(FrameStage::Tweens); }
    void Run(FrameStage stage) override;
    void OnObjectDestroyed(Object& obj) override;

    // ---- used by the timeline
    // The record dies; OnKill fires when asked. Nested tweens die with their sequence.
    void Die(TweenRecord& r, bool fireOnKill);
    // Its target was destroyed: it dies silently, then OnTargetLost fires (unless the app quits).
    void LoseTarget(TweenRecord& r);
    // Calls a callback of r; false when r died meanwhile.
    bool Fire(TweenRecord& r, TweenCallback& callback);
    bool FireUpdate(TweenRecord& r) {
        if (!r.hasOnUpdate) return true;
        ++_depth;
        r.onUpdate();
        --_depth;
        return r.alive;
    }

private:
    friend class TweenTimeline;  // walks the active records each frame
    struct Pool {
        std::vector<uint32_t> free;
        int capacity = 0;
        int allocated = 0;
        int live = 0;
    };
    struct ActiveEntry {
        uint32_t index;
        uint32_t generation;
    };
    // The walk's entry holds the record itself: records never move (chunks are kept), and the walk
    // saves the chunk lookup per tween.
    struct WalkEntry {
        TweenRecord* record;
        uint32_t generation;
    };
    static constexpr uint32_t kChunkBits = 8;
    static constexpr uint32_t kChunkSize = 1u << kChunkBits;

    TweenRecord& At(uint32_t index) { return _chunks[index >> kChunkBits][index & (kChunkSize - 1)]; }
    const TweenRecord& At(uint32_t index) const { return _chunks[index >> kChunkBits][index & (kChunkSize - 1)]; }
    TweenRecord& NewRecord(TweenKind kind);
    void Reserve(TweenKind kind, int records);
    void AddRecord(TweenKind kind);
    void Recycle(TweenRecord& r);
    void FlushDead();
    void FlushIfIdle();
    void CompactActive();
    template <typename Match>
    int KillMatching(Match match, bool complete);
    void DropStale(std::vector<ActiveEntry>& entries, uint32_t id);
    template <typename Match>
    bool Contains(const TweenRecord& r, Match& match);

    Engine& _engine;
    TweenTimeline _timeline;
    std::vector<std::unique_ptr<TweenRecord[]>> _chunks;
    uint32_t _recordCount = 0;
    Pool _pools[2];  // by TweenKind
    std::vector<WalkEntry> _active;
    std::vector<uint32_t> _dead;
    // Records by target id; stale entries (recycled or retargeted records) are skipped. Emptied lists
    // keep their storage, so tweening the same objects again allocates nothing.
    std::unordered_map<uint32_t, std::vector<ActiveEntry>> _byTarget;
    // Lists of destroyed targets, kept for new ones: items made and destroyed all game long.
    static constexpr size_t kSpareTargets = 64;
    std::vector<std::unordered_map<uint32_t, std::vector<ActiveEntry>>::node_type> _spareTargets;
    std::vector<ActiveEntry>& EntriesOf(uint32_t id);
    std::vector<ActiveEntry> _targetScratch;
    bool _activeHoles = false;
    bool _running = false;
    int _depth = 0;  // callbacks on the stack: records may not be recycled meanwhile
};

}  // namespace engine
