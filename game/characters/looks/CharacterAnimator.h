#pragma once
// Drives a character's skeletal animation through a handful of named parameters.
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/characters/looks/AnimationState.h"

namespace Game::Scripts {

class CharacterAnimator : public engine::Behaviour {
public:
    static constexpr int IsCarrying = engine::Animator::StringToHash("IsCarrying");
    static constexpr int Resting = engine::Animator::StringToHash("IsResting");
    static constexpr int Velocity = engine::Animator::StringToHash("Velocity");
    static constexpr int Magnitude = engine::Animator::StringToHash("Magnitude");
    static constexpr int VipIndex = engine::Animator::StringToHash("VipIndex");

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Animator> oldAnimator;  // kept for the designers; nothing reads it
    float velocity = 0.0f;                      // the last value written to "Velocity"
    AnimationState defaultState = AnimationState::Idle;
    bool envChangeSubscribe = false;  // kept for the designers; nothing reads it

    // The "Velocity" of each state. Throws std::out_of_range naming "animationState" outside the enum.
    static float VelocityOf(AnimationState animationState);

    void SetAnimationState(AnimationState animationState);
    void SetVelocity(float value);
    // Only while the object is active in the scene.
    void SetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    void SetFloat(std::string_view name, float value);
    // "Magnitude" eases toward the input with a damping time of 0.05 s over dt.
    void AnimateWith(float inputMagnitude, float dt);
    void SetCarrying(bool state);
    void SetVipIndex(int index);
    // Re-applies the last state after the animator changed.
    virtual void OnEnvironmentChanged();

private:
    // The animator, or null after logging once that it is missing.
    engine::Animator* Anim();
    bool _warnedMissing = false;
};

}  // namespace Game::Scripts
