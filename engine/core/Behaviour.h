#pragma once
// Base of scripted components: the lifecycle hooks the engine calls.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    Behaviour() = default;
    ~Behaviour() override = default;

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

private:
    friend class Engine;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;          // OnEnable called and OnDisable not yet
    bool _awakeQueued = false;   // waiting for the end of a build batch
    bool _startQueued = false;
    uint32_t _updateIndex = 0;   // position in the engine's update list while live
};

}  // namespace engine
