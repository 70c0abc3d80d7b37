#include "engine/animation/AnimatorParameters.h"

namespace engine {

void AnimatorParameters::Reset(const AnimatorController* controller) {
    _controller = controller;
    if (!controller) {
        _values.reserve(kOpenRoom);
        for (Value& v : _values) v = Value{v.hash, v.type};
        return;
    }
    _values.clear();
    for (const AnimatorControllerParameter& p : controller->parameters())
        _values.push_back(Value{p.nameHash, p.type, p.defaultFloat, p.defaultInt, p.defaultBool, 0.0f});
}

AnimatorParameters::Value* AnimatorParameters::Find(int hash) {
    for (Value& v : _values)
        if (v.hash == hash) return &v;
    return nullptr;
}

const AnimatorParameters::Value* AnimatorParameters::Find(int hash) const {
    for (const Value& v : _values)
        if (v.hash == hash) return &v;
    return nullptr;
}

AnimatorParameters::Value& AnimatorParameters::Add(int hash, AnimatorControllerParameterType type) {
    // An open set takes its room at the first parameter, so the next few first uses (a state
    // first reached in play) do not grow it.
    if (_values.capacity() < kOpenRoom) _values.reserve(kOpenRoom);
    _values.push_back(Value{hash, type});
    return _values.back();
}

}  // namespace engine
