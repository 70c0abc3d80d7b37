#pragma once
// Turns trigger contacts into one enter and one exit notification. It keeps one flag, not a count:
// with two colliders inside, the first exit already reports TriggerExit.
#include "engine/core/Behaviour.h"

namespace ZorvStudio {

class ColliderStateBehaviour : public engine::Behaviour {
public:
    enum class State { TriggerEnter = 0, TriggerExit = 1 };

    virtual void OnStateChange(State state) = 0;

    void Start() override { _isTriggered = false; }
    void OnTriggerEnter(engine::Collider&) override {
        if (_isTriggered) return;
        _isTriggered = true;
        OnStateChange(State::TriggerEnter);
    }
    void OnTriggerExit(engine::Collider&) override {
        if (!_isTriggered) return;
        _isTriggered = false;
        OnStateChange(State::TriggerExit);
    }

    bool isTriggered() const { return _isTriggered; }

private:
    bool _isTriggered = false;
};

}  // namespace ZorvStudio
