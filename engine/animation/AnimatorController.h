#pragma once
// The designer side of an animator, built by code: parameters with defaults and layers of states.
// Controllers are shared assets (std::shared_ptr<const AnimatorController>); build one fully
// before handing it to animators. Layer 0 ("Base Layer") always exists; a layer's default state
// is the first state added unless SetDefaultState says otherwise.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorState.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorControllerLayer {
    std::string name;
    std::vector<std::unique_ptr<AnimatorState>> states;
    std::deque<AnimatorStateTransition> anyStateTransitions;
    int defaultState = -1;

    // Index of the state with that name hash, or -1.
    int FindState(int nameHash) const;
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "Controller");
    static std::shared_ptr<AnimatorController> Create(std::string name) {
        return std::make_shared<AnimatorController>(std::move(name));
    }

    const std::string& name() const { return _name; }

    // False, with a log line, for a name already used (or one whose hash another name has).
    bool AddFloat(const std::string& name, float defaultValue = 0.0f);
    bool AddInt(const std::string& name, int defaultValue = 0);
    bool AddBool(const std::string& name, bool defaultValue = false);
    bool AddTrigger(const std::string& name);
    const std::vector<AnimatorControllerParameter>& parameters() const { return _parameters; }
    const AnimatorControllerParameter* FindParameter(int nameHash) const;

    // Returns the new layer's index.
    int AddLayer(const std::string& name);
    int layerCount() const { return static_cast<int>(_layers.size()); }
    // An index out of range is logged and reads layer 0.
    const AnimatorControllerLayer& layer(int index) const;

    // A state named like one already in the layer, or an unknown layer, is logged; the existing
    // state (or layer 0) is used then.
    AnimatorState& AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip = nullptr,
                            int layer = 0);
    AnimatorStateTransition& AddAnyStateTransition(std::string destination, int layer = 0);
    // False, with a log line, when the layer has no such state.
    bool SetDefaultState(const std::string& name, int layer = 0);

private:
    bool AddParameter(AnimatorControllerParameter parameter);
    AnimatorControllerLayer& MutableLayer(int index, const char* caller);

    std::string _name;
    std::vector<AnimatorControllerParameter> _parameters;
    // Deques keep returned states and transitions in place while more are added.
    std::deque<AnimatorControllerLayer> _layers;
};

}  // namespace engine
