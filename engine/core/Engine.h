#pragma once
// One engine instance owns all engine state: objects, scenes, time, random, subsystems.
// Step(delta) runs one frame; tests call it directly with a fixed step.
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;

struct EngineSettings {
    std::string persistentDataPath;
    uint32_t randomSeed = 0x5EEDu;
};

class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that code reaches through the static facades; the most recently created one.
    static Engine* Current() { return _current; }

    // One frame, in this order: input; fixed steps (FixedUpdate, physics, fixed routines); Start then
    // Update; routines due; tweens; LateUpdate; end-of-frame routines; destroys and scene operations.
    void Step(float deltaSeconds);
    // Runs `frames` frames of `delta` seconds each.
    void Run(int frames, float delta);

    const EngineSettings& settings() const { return _settings; }
    TimeState& time() { return _time; }
    ClockState& clock() { return _clock; }
    RandomSource& random() { return _random; }
    ObjectTable& objects() { return _objects; }
    SceneSystem& scenes() { return _scenes; }
    const std::vector<std::unique_ptr<GameObject>>& gameObjects() const { return _gameObjects; }

    // Subsystems are created on first use and run in creation order within a stage.
    template <typename T>
    T& GetSubsystem() {
        if (T* found = FindSubsystem<T>()) return *found;
        auto created = std::make_unique<T>(*this);
        T* raw = created.get();
        AddSubsystem(&typeid(T), SubsystemSlot<T>(), std::move(created));
        return *raw;
    }
    // Every facade call looks a subsystem up, so the lookup is an index by type, not a search.
    template <typename T>
    T* FindSubsystem() const {
        const uint32_t slot = SubsystemSlot<T>();
        if (slot >= _subsystemIndex.size() || _subsystemIndex[slot] == 0) return nullptr;
        return static_cast<T*>(_subsystems[_subsystemIndex[slot] - 1].second.get());
    }

    // Application state.
    void SetApplicationFocus(bool focused);
    void SetApplicationPause(bool paused);
    void RequestQuit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }
    bool isQuitting() const { return _quitting; }
    bool isFocused() const { return _focused; }
    bool isPaused() const { return _paused; }
    // Sends focus loss and pause (unless already sent), then OnApplicationQuit, then destroys every
    // object. Called by the destructor if not before.
    void Shutdown();
    // Stage timings for benchmarks and --profile; off by default, so a plain frame reads no clock.
    void SetProfiling(bool on) { _profiling = on; }
    bool profiling() const { return _profiling; }
    FrameProfile& profile() { return _profile; }

    int targetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // While a batch is open, new behaviours wait to wake until it closes (scene builds, Instantiate).
    class BuildBatch {
    public:
        explicit BuildBatch(Engine& engine) : _engine(engine) { ++_engine._batchDepth; }
        ~BuildBatch() { _engine.EndBatch(); }
        BuildBatch(const BuildBatch&) = delete;
        BuildBatch& operator=(const BuildBatch&) = delete;

    private:
        Engine& _engine;
    };

    // ---- used by GameObject, Behaviour and Object ----
    GameObject* Adopt(std::unique_ptr<GameObject> obj);
    void OnComponentAdded(Component& component);
    void OnActiveChanged(GameObject& obj);
    void OnBehaviourEnabledChanged(Behaviour& behaviour);
    void QueueDestroy(Object& obj, float delay);
    void DestroyNow(Object& obj);
    size_t liveBehaviourCount() const;

private:
    void AddSubsystem(const std::type_info* type, uint32_t slot, std::unique_ptr<Subsystem> sys);
    // A small number per subsystem type, the same in every engine of the process.
    static uint32_t NextSubsystemSlot();
    template <typename T>
    static uint32_t SubsystemSlot() {
        static const uint32_t slot = NextSubsystemSlot();
        return slot;
    }
    void RunStage(FrameStage stage);
    void BeginFrame(float delta);
    void RunFixedSteps();
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroys();
    void CompactLists();
    void EndBatch();
    template <typename F>
    void Section(FrameSection section, F&& run);
    void CheckEndOfFrame() const;

    void Activate(Behaviour& b, bool deferEnable = false);
    void EnableAddedDuringWake(size_t mark);
    void Deactivate(Behaviour& b, bool objectLeft);
    void DestroyGameObject(GameObject& obj);
    void DestroyComponent(Component& component);
    void NotifyDestroyed(Object& obj);

    template <typename F>
    void ForEachLive(F&& f);

    static inline Engine* _current = nullptr;
    Engine* _previous = nullptr;

    EngineSettings _settings;
    ObjectTable _objects;  // first member: it outlives everything that holds a slot
    TimeState _time;
    ClockState _clock;
    RandomSource _random;
    SceneSystem _scenes;
    std::vector<std::unique_ptr<GameObject>> _gameObjects;
    std::vector<std::pair<const std::type_info*, std::unique_ptr<Subsystem>>> _subsystems;
    std::vector<uint32_t> _subsystemIndex;  // by SubsystemSlot: 1 + the index in _subsystems, 0 for none
    std::vector<Subsystem*> _stageLists[kFrameStageCount];

    // Behaviours in a frame list; an entry becomes null when it leaves and the list is compacted
    // at the end of the frame, so a walk never skips or repeats one.
    struct HookList {
        std::vector<Behaviour*> items;
        bool holes = false;
    };
    enum ListId { kLive = 0, kUpdateList = 1, kLateList = 2, kFixedList = 3, kListCount };
    void ListAdd(ListId id, Behaviour& b);
    void ListRemove(ListId id, Behaviour& b);
    void StartTicking(Behaviour& b);
    void StopTicking(Behaviour& b);
    template <typename Call>
    void RunList(ListId id, const char* hook, Call call);
    HookList _lists[kListCount];  // live (OnEnable ran, OnDisable not yet), then Update, LateUpdate, FixedUpdate
    bool _objectsHaveHoles = false;
    std::vector<Ref<Behaviour>> _pendingStart;
    std::vector<Ref<Behaviour>> _startBuffer;
    std::vector<Ref<Behaviour>> _pendingAwake;
    std::vector<Ref<Behaviour>> _pendingEnable;  // added during a wake, enabled when it returns
    struct PendingDestroy {
        Ref<Object> target;
        double due;
    };
    std::vector<PendingDestroy> _destroyQueue;
    std::vector<Ref<Object>> _dueBuffer;  // kept between flushes, with the destroy walk's lists
    std::vector<GameObject*> _destroyStack, _destroyTree;
    std::vector<Ref<GameObject>> _destroyRefs;

    int _batchDepth = 0;
    int _wakeDepth = 0;  // Awake hooks running
    bool _quitRequested = false;
    bool _quitting = false;
    bool _shutDown = false;
    bool _focused = true;
    bool _paused = false;
    int _targetFrameRate = -1;
    bool _profiling = false;
    FrameProfile _profile;
};

}  // namespace engine
