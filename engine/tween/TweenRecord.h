#pragma once
// The state of one tween or sequence in the manager's pool (internal: game code holds handles).
// Fields read every frame come first; callbacks and sequence steps after them.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenCallback.h"
#include "engine/tween/TweenPlugin.h"

namespace engine {

enum class TweenKind : uint8_t { Tweener, Sequence };

struct SequenceStep {
    double time = 0.0;   // where the step starts on the sequence's timeline
    uint32_t child = 0;  // record index + 1 of a nested tween; 0 for a callback
    uint32_t childGeneration = 0;
    TweenCallback callback;
};

// What the frame's walk tests of every record, read as one word: a record runs as a plain tween this
// frame when it equals kPlainRunning.
struct TweenRunFlags {
    TweenKind kind = TweenKind::Tweener;
    bool alive = false;
    bool playing = false;
    bool delayDone = false;
    bool started = false;
    bool complete = false;
    bool realtime = false;
    LoopType loopType = LoopType::Restart;

    uint64_t word() const { return std::bit_cast<uint64_t>(*this); }
};
static_assert(sizeof(TweenRunFlags) == sizeof(uint64_t) && std::is_trivially_copyable_v<TweenRunFlags>);
// Alive, playing, past its delay and begun, not complete, on the scaled clock, restarting its loops.
inline constexpr uint64_t kPlainRunning =
    std::bit_cast<uint64_t>(TweenRunFlags{TweenKind::Tweener, true, true, true, true, false, false, LoopType::Restart});

struct TweenRecord : TweenRunFlags {
    static constexpr size_t kPluginBytes = 128;

    TweenRecord() = default;
    TweenRecord(const TweenRecord&) = delete;
    TweenRecord& operator=(const TweenRecord&) = delete;
    ~TweenRecord() { DestroyPlugin(); }

    // ---- read every frame: the first two cache lines hold all a plain tween touches
    // (the run flags, the base, come first)
    uint32_t generation = 0;
    uint32_t index = 0;
    bool transformMove = false;  // the plugin is a TransformVectorPlugin: the walk calls it directly
    bool hasCustomEase = false;
    bool hasTarget = false;
    bool hasOnUpdate = false;  // onUpdate is set; saves reading its cache line every frame
    Ease ease = kDefaultEase;
    bool autoKill = true;
    int loops = 1;
    int completedLoops = 0;
    double duration = 0.0;  // one loop; for a sequence, its timeline
    double elapsed = 0.0;   // since the end of the delay
    Ref<Object> target;
    uint32_t parent = 0;  // record index + 1 of the sequence that runs it
    TweenPlugin* plugin = nullptr;
    double inverseDuration = 0.0;  // 1 / duration, set when the record begins
    alignas(16) unsigned char pluginStorage[kPluginBytes];

    // ---- read while the delay runs
    double delay = 0.0;
    double delayElapsed = 0.0;

    // ---- rarely read
    bool relative = false;
    bool fromApplied = false;
    bool targetLocked = false;  // shortcuts bind their target; SetTarget may not change it
    bool hasId = false;
    int id = 0;
    TweenCallback onUpdate;
    EaseCurve customEase;
    TweenCallback onStart;
    TweenCallback onStepComplete;
    TweenCallback onComplete;
    TweenCallback onKill;
    TweenCallback onTargetLost;

    // ---- sequences
    std::vector<SequenceStep> steps;
    double lastInsertTime = 0.0;
    double previousTau = -1.0;  // the timeline position rendered last; -1 before the first

    template <typename P, typename... A>
    P& EmplacePlugin(A&&... args) {
        DestroyPlugin();
        P* p;
        if constexpr (sizeof(P) <= kPluginBytes && alignof(P) <= 16) {
            p = ::new (static_cast<void*>(pluginStorage)) P(std::forward<A>(args)...);
            _pluginOnHeap = false;
        } else {
            p = new P(std::forward<A>(args)...);
            _pluginOnHeap = true;
        }
        plugin = p;
        return *p;
    }

    void DestroyPlugin() {
        if (!plugin) return;
        if (_pluginOnHeap)
            delete plugin;
        else
            plugin->~TweenPlugin();
        plugin = nullptr;
    }

    float Eased(float t) const { return hasCustomEase ? customEase(t) : EaseValue(ease, t); }
    double fullDuration() const { return duration * (loops < 1 ? 1 : loops); }

private:
    bool _pluginOnHeap = false;
};

}  // namespace engine
