#pragma once
// One state of a controller layer, with the transitions that leave it.
//
// A transition fires when all its conditions hold and, with an exit time e, once the state has
// played to e (normalized): for a looping state with e < 1 only in the update after each loop
// passes e, otherwise from e on. A transition without conditions needs an exit time. Firing
// resets the triggers its conditions name ("the trigger is consumed"); other triggers stay set.
// duration is in seconds; offset is the normalized time at which the destination starts.
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorHash.h"

namespace engine {

enum class AnimatorConditionMode {
    If,        // bool true, or trigger set
    IfNot,     // bool false
    Greater,   // float or int above the threshold
    Less,      // float or int below the threshold
    Equals,    // int equal to the threshold
    NotEqual,  // int different from the threshold
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
    std::string parameter;
    int parameterHash = 0;
};

struct AnimatorStateTransition {
    explicit AnimatorStateTransition(std::string destinationState)
        : destination(std::move(destinationState)), destinationHash(AnimatorHash(destination)) {}

    std::string destination;
    int destinationHash;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    float offset = 0.0f;
    // For transitions from any state: whether one may restart the state it leads to.
    bool canTransitionToSelf = true;

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold, std::string parameter) {
        int hash = AnimatorHash(parameter);
        conditions.push_back({mode, threshold, std::move(parameter), hash});
        return *this;
    }
    AnimatorStateTransition& SetExitTime(float normalizedTime) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
    AnimatorStateTransition& SetDuration(float seconds) {
        duration = seconds;
        return *this;
    }
};

class AnimatorState {
public:
    AnimatorState(std::string name, std::string layerName, std::shared_ptr<const AnimationClip> clip)
        : _name(std::move(name)), _nameHash(AnimatorHash(_name)), _fullPathHash(AnimatorHash(layerName + "." + _name)) {
        motion = std::move(clip);
    }

    const std::string& name() const { return _name; }
    int nameHash() const { return _nameHash; }
    int fullPathHash() const { return _fullPathHash; }
    int tagHash() const { return _tagHash; }
    void SetTag(const std::string& tag) { _tagHash = AnimatorHash(tag); }
    // A float parameter that multiplies the state's speed (empty for none).
    int speedParameterHash() const { return _speedParameterHash; }
    void SetSpeedParameter(const std::string& parameter) { _speedParameterHash = AnimatorHash(parameter); }

    std::shared_ptr<const AnimationClip> motion;
    float speed = 1.0f;
    // A deque, so a transition returned by AddTransition stays put while more are added.
    std::deque<AnimatorStateTransition> transitions;

    AnimatorStateTransition& AddTransition(std::string destination) {
        transitions.emplace_back(std::move(destination));
        return transitions.back();
    }

    // Seconds at speed 1; a state without a clip counts as one second that does not loop.
    float length() const { return motion ? motion->length() : 1.0f; }
    bool loop() const { return motion && motion->isLooping() && motion->length() > 0.0f; }

private:
    std::string _name;
    int _nameHash;
    int _fullPathHash;
    int _tagHash = 0;
    int _speedParameterHash = 0;
};

}  // namespace engine
