#pragma once
// A walker's procedural step: while the animator's "Velocity" (or, with no animator, the object's
// own speed) is above zero the body bobs with each step and leans into the walk; standing still it
// rests exactly where it was built. Moves only the looks, never the object that walks.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game::Content::Models {

class WalkBob : public engine::Behaviour {
public:
    static constexpr float kStepsPerMetre = 1.6f;
    static constexpr float kBobHeight = 0.07f;  // metres at full speed
    static constexpr float kLean = 8.0f;        // degrees at full speed
    static constexpr float kFullSpeed = 3.0f;   // metres a second that count as full speed without an animator

    float feetY = 0.0f;  // where the lean pivots, in the object's space

    void Start() override;
    void LateUpdate() override;

    // How far into a full stride the body is, 0 when standing (tests read it).
    float amount() const { return _amount; }

private:
    struct Body {
        engine::Ref<engine::Transform> transform;
        engine::Vector3 position;
        engine::Quaternion rotation;
    };
    void FindBodies();
    float Speed01();

    std::vector<Body> _bodies;
    engine::Ref<engine::Animator> _animator;
    engine::Vector3 _last;
    bool _hasLast = false;
    float _phase = 0.0f;
    float _amount = 0.0f;
};

}  // namespace Game::Content::Models
