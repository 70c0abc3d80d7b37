/*
 * Plays the wipes by setting triggers on the animator of its own object. Each use goes through
 * TheAnimator, which looks the component up again while the cached reference is empty, so calls
 * made before Start work too.
 */
#include "game/shell/startup/SceneTransition.h"

#include "engine/core/GameObject.h"

namespace Game::Scripts {

// The hashes are taken from the parameter names, so the text must match the names in the animator
// controller exactly.
const int SceneTransition::CircleWipeIn = engine::Animator::StringToHash("CircleWipeIn");
const int SceneTransition::CircleWipeOut = engine::Animator::StringToHash("CircleWipeOut");
const int SceneTransition::AnimationSpeed = engine::Animator::StringToHash("AnimationSpeed");

void SceneTransition::Awake() {
    if (!gameObject()->GetComponent<engine::Animator>()) gameObject()->AddComponent<engine::Animator>();
}

void SceneTransition::Start() { _animator = gameObject()->GetComponent<engine::Animator>(); }

engine::Animator* SceneTransition::TheAnimator() {
    if (!_animator) _animator = gameObject()->GetComponent<engine::Animator>();
    return _animator.Get();
}

void SceneTransition::SetAnimationSpeed(float speed) {
    // Stored even when there is no animator, because waitForTransitionTime is computed from it:
    // speed 2 gives a wait of 0.5 s.
    _animationSpeed = speed;
    if (engine::Animator* animator = TheAnimator()) animator->SetFloat(AnimationSpeed, speed);
}

void SceneTransition::StartAnimation(SceneTransitionType type) {
    engine::Animator* animator = TheAnimator();
    if (!animator) return;
    // A trigger left over from an earlier call could otherwise start the opposite wipe. Without a
    // controller there are no parameters to go through, and this step is skipped.
    if (const auto& controller = animator->runtimeAnimatorController()) {
        for (const auto& parameter : controller->parameters())
            if (parameter.type == engine::AnimatorControllerParameterType::Trigger)
                animator->ResetTrigger(parameter.nameHash);
    }
    switch (type) {
        case SceneTransitionType::CircleWipeIn:
            animator->SetTrigger(CircleWipeIn);
            break;
        case SceneTransitionType::CircleWipeOut:
            animator->SetTrigger(CircleWipeOut);
            break;
    }
}

}  // namespace Game::Scripts
