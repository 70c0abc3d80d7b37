/*
 * Passes a character's state on to its animator as parameters. The writes go through Anim(), so a
 * character without an animator ignores them after logging one error. SetAnimationState also
 * stores the state, which lets OnEnvironmentChanged apply it again.
 */
#include "game/characters/looks/CharacterAnimator.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace Game::Scripts {

// The values do not rise with the pace: Walk gives 2.5 and Run 2. Idle and Sleep both give 0, so
// velocity alone cannot tell them apart.
float CharacterAnimator::VelocityOf(AnimationState animationState) {
    switch (animationState) {
        case AnimationState::Idle:
            return 0.0f;
        case AnimationState::Run:
            return 2.0f;
        case AnimationState::Walk:
            return 2.5f;
        case AnimationState::Sleep:
            return 0.0f;
    }
    // Reached only by a number cast from outside the enum, such as 7.
    throw std::out_of_range(
        engine::StrCat("animationState: ", static_cast<int>(animationState), " is not an AnimationState"));
}

engine::Animator* CharacterAnimator::Anim() {
    engine::Animator* found = animator.Get();
    if (!found && !_warnedMissing) {
        _warnedMissing = true;
        engine::Log::Error(engine::StrCat("CharacterAnimator on '", gameObject()->name(),
                                          "': animator is not set; link the model's Animator."));
    }
    return found;
}

void CharacterAnimator::SetAnimationState(AnimationState animationState) {
    // Looked up before anything is stored, so a throw leaves defaultState and velocity as they
    // were.
    const float value = VelocityOf(animationState);
    defaultState = animationState;
    velocity = value;
    if (auto* a = Anim()) a->SetFloat("Velocity", value);
}

// Does not touch defaultState, so the next OnEnvironmentChanged replaces this value with the
// stored state's velocity.
void CharacterAnimator::SetVelocity(float value) {
    velocity = value;
    if (auto* a = Anim()) a->SetFloat(Velocity, value);
}

void CharacterAnimator::SetTrigger(std::string_view name) {
    // A trigger sent while the object is inactive is dropped, not kept for later.
    if (!gameObject()->activeInHierarchy()) return;
    if (auto* a = Anim()) a->SetTrigger(name);
}

void CharacterAnimator::SetBool(std::string_view name, bool value) {
    if (auto* a = Anim()) a->SetBool(name, value);
}

void CharacterAnimator::SetBool(int id, bool value) {
    if (auto* a = Anim()) a->SetBool(id, value);
}

void CharacterAnimator::SetFloat(std::string_view name, float value) {
    if (auto* a = Anim()) a->SetFloat(name, value);
}

void CharacterAnimator::AnimateWith(float inputMagnitude, float dt) {
    if (auto* a = Anim()) a->SetFloat(Magnitude, inputMagnitude, 0.05f, dt);
}

void CharacterAnimator::SetCarrying(bool state) { SetBool(IsCarrying, state); }

void CharacterAnimator::SetVipIndex(int index) {
    if (auto* a = Anim()) a->SetInteger(VipIndex, index);
}

void CharacterAnimator::OnEnvironmentChanged() { SetAnimationState(defaultState); }

}  // namespace Game::Scripts
