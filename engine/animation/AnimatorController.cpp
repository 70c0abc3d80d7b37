/*
 * Builds the data an animator later plays: a list of parameters, and layers that hold states and
 * transitions. Names are hashed on the way in and lookups compare hashes alone, so two names with
 * the same hash count as one. Calls that take a layer index go through MutableLayer, which falls
 * back to layer 0; the constructor adds that layer, so the fallback has something to return.
 * Mistakes are logged and answered with false or an existing object.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace engine {

int AnimatorControllerLayer::FindState(int nameHash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i]->nameHash() == nameHash) return static_cast<int>(i);
    return -1;
}

AnimatorController::AnimatorController(std::string name) : _name(std::move(name)) {
    _layers.push_back(AnimatorControllerLayer{"Base Layer", {}, {}, -1});
}

// Fills in the hash itself, so the typed adders set just name, type and default. The clash test
// must come after that, because it compares hashes.
bool AnimatorController::AddParameter(AnimatorControllerParameter parameter) {
    parameter.nameHash = AnimatorHash(parameter.name);
    if (FindParameter(parameter.nameHash)) {
        Log::Error(StrCat("AnimatorController '", _name, "': parameter '", parameter.name,
                          "' clashes with one already added; give it another name."));
        return false;
    }
    _parameters.push_back(std::move(parameter));
    return true;
}

bool AnimatorController::AddFloat(const std::string& name, float defaultValue) {
    AnimatorControllerParameter p;
    p.name = name;
    p.type = AnimatorControllerParameterType::Float;
    p.defaultFloat = defaultValue;
    return AddParameter(std::move(p));
}

bool AnimatorController::AddInt(const std::string& name, int defaultValue) {
    AnimatorControllerParameter p;
    p.name = name;
    p.type = AnimatorControllerParameterType::Int;
    p.defaultInt = defaultValue;
    return AddParameter(std::move(p));
}

bool AnimatorController::AddBool(const std::string& name, bool defaultValue) {
    AnimatorControllerParameter p;
    p.name = name;
    p.type = AnimatorControllerParameterType::Bool;
    p.defaultBool = defaultValue;
    return AddParameter(std::move(p));
}

bool AnimatorController::AddTrigger(const std::string& name) {
    AnimatorControllerParameter p;
    p.name = name;
    p.type = AnimatorControllerParameterType::Trigger;
    return AddParameter(std::move(p));
}

// The pointer leads into a vector, so it holds only until the next parameter is added.
const AnimatorControllerParameter* AnimatorController::FindParameter(int nameHash) const {
    for (const AnimatorControllerParameter& p : _parameters)
        if (p.nameHash == nameHash) return &p;
    return nullptr;
}

// The first call returns 1, since the base layer has index 0. Layer names are not checked for
// duplicates.
int AnimatorController::AddLayer(const std::string& name) {
    _layers.push_back(AnimatorControllerLayer{name, {}, {}, -1});
    return layerCount() - 1;
}

const AnimatorControllerLayer& AnimatorController::layer(int index) const {
    if (index < 0 || index >= layerCount()) {
        Log::Error(StrCat("AnimatorController '", _name, "': no layer ", index, "; read layer 0."));
        return _layers[0];
    }
    return _layers[static_cast<size_t>(index)];
}

AnimatorControllerLayer& AnimatorController::MutableLayer(int index, const char* caller) {
    if (index < 0 || index >= layerCount()) {
        Log::Error(StrCat("AnimatorController::", caller, " on '", _name, "': no layer ", index,
                          "; add it with AddLayer first. Used layer 0."));
        return _layers[0];
    }
    return _layers[static_cast<size_t>(index)];
}

AnimatorState& AnimatorController::AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip,
                                            int layer) {
    AnimatorControllerLayer& l = MutableLayer(layer, "AddState");
    int existing = l.FindState(AnimatorHash(name));
    // With an existing state the clip passed in is dropped; the state keeps the motion it has.
    if (existing >= 0) {
        Log::Error(StrCat("AnimatorController::AddState on '", _name, "': the layer already has a state '", name,
                          "'; returned that one."));
        return *l.states[static_cast<size_t>(existing)];
    }
    // The layer's name goes into the state's full path hash, as in "Base Layer.Idle". The state
    // lives on the heap, so the returned reference stays valid when the vector grows.
    l.states.push_back(std::make_unique<AnimatorState>(name, l.name, std::move(clip)));
    // A negative default means the layer was empty until now, so the new state sits at index 0.
    if (l.defaultState < 0) l.defaultState = 0;
    return *l.states.back();
}

// The destination is not looked up here, so a transition may be added before the state it names.
// The player resolves the hash when it tests the transition.
AnimatorStateTransition& AnimatorController::AddAnyStateTransition(std::string destination, int layer) {
    AnimatorControllerLayer& l = MutableLayer(layer, "AddAnyStateTransition");
    l.anyStateTransitions.emplace_back(std::move(destination));
    return l.anyStateTransitions.back();
}

bool AnimatorController::SetDefaultState(const std::string& name, int layer) {
    AnimatorControllerLayer& l = MutableLayer(layer, "SetDefaultState");
    int index = l.FindState(AnimatorHash(name));
    if (index < 0) {
        Log::Error(StrCat("AnimatorController::SetDefaultState on '", _name, "': add the state '", name,
                          "' before making it the default."));
        return false;
    }
    l.defaultState = index;
    return true;
}

}  // namespace engine
