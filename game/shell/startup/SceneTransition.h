#pragma once
// The circle wipe beside the scene loader: an animator with the triggers "CircleWipeIn" and
// "CircleWipeOut" and the float "AnimationSpeed". The game itself triggers no transition.
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/routines/MonoBehaviour.h"

namespace Game::Scripts {

enum class SceneTransitionType { CircleWipeIn = 0, CircleWipeOut = 1 };

class SceneTransition : public engine::MonoBehaviour {
public:
    static const int CircleWipeIn;
    static const int CircleWipeOut;
    static const int AnimationSpeed;

    float animationSpeed() const { return _animationSpeed; }
    // Also sets the animator's "AnimationSpeed" and makes one transition last 1 / speed seconds.
    void SetAnimationSpeed(float speed);
    float waitForTransitionTime() const { return 1.0f / _animationSpeed; }

    // Resets every trigger of the animator, then sets the one of the type.
    void StartAnimation(SceneTransitionType type);

    // The animator is required on the object: one is added when missing.
    void Awake() override;
    void Start() override;

private:
    engine::Animator* TheAnimator();

    float _animationSpeed = 1.5f;
    engine::Ref<engine::Animator> _animator;
};

}  // namespace Game::Scripts
