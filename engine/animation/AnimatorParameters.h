#pragma once
// The live parameter values of one animator, keyed by name hash. With a controller the set is
// the controller's; without one it is open, and a parameter appears with the type of its first
// use (so a bare animator still records what scripts set).
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"

namespace engine {

class AnimatorParameters {
public:
    struct Value {
        int hash = 0;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        float f = 0.0f;
        int i = 0;
        bool b = false;             // bools and triggers
        float dampVelocity = 0.0f;  // the damped setter's spring speed
    };

    // Back to the controller's defaults (or, open, every value to zero).
    void Reset(const AnimatorController* controller);
    bool open() const { return _controller == nullptr; }

    Value* Find(int hash);
    const Value* Find(int hash) const;
    // Open sets only: adds the parameter with that type.
    Value& Add(int hash, AnimatorControllerParameterType type);
    const std::vector<Value>& values() const { return _values; }

private:
    static constexpr size_t kOpenRoom = 16;
    const AnimatorController* _controller = nullptr;
    std::vector<Value> _values;
};

}  // namespace engine
