#pragma once
// Base of scripted components: the lifecycle hooks the engine calls.
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

#include "engine/core/BehaviourBlocks.h"
#include "engine/core/Component.h"

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    Behaviour() = default;
    ~Behaviour() override = default;

    // Behaviours of a size sit back to back (BehaviourBlocks), so the frame's walks stream them.
    static void* operator new(std::size_t size) { return BehaviourBlocks::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { BehaviourBlocks::Release(p, size); }
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
        ::operator delete(p, size, align);
    }

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Lifecycle hooks, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}

    bool awoken() const { return _awoken; }
    bool started() const { return _started; }

    // Which per-frame hooks a type overrides, so the frame only calls those (as the original engine does).
    enum Hook : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4, kAllHooks = 7 };
    template <typename T>
    static constexpr uint8_t HooksOf() {
        uint8_t mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) mask |= kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) mask |= kLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) mask |= kFixedUpdate;
        return mask;
    }

private:
    friend class Engine;
    friend class GameObject;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;         // OnEnable called and OnDisable not yet
    bool _awakeQueued = false;  // waiting for the end of a build batch
    bool _startQueued = false;
    bool _ticking = false;  // in the engine's per-frame lists (live and started)
    uint8_t _hooks = kAllHooks;
    static constexpr int kHookListCount = 4;   // the engine checks it against its own list enum
    uint32_t _listIndex[kHookListCount] = {};  // positions in the engine's live, update, late and fixed lists
};

}  // namespace engine
