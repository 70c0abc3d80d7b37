/*
 * Checks how CharacterAnimator turns states, triggers and values into parameters of the engine's
 * Animator. Each test drives one figure and reads the result back from the animator, and in places
 * from the figure's own fields, which must stay in step with it. Error cases check that a refused
 * or unheard call leaves the stored state sound.
 */
#include <stdexcept>
#include <string>

#include "tests/game/characters/CharacterTestSupport.h"

namespace character_testing {
namespace {

class CharacterAnimatorTest : public CharacterTest {
protected:
    // The initialisers run in this order and build on each other: MakeFigure needs both the object
    // and the animator.
    engine::GameObject* go = engine::GameObject::Create("Figure");
    engine::Animator* animator = go->AddComponent<engine::Animator>();
    CharacterAnimator* figure = MakeFigure();

    CharacterAnimator* MakeFigure() {
        auto* a = go->AddComponent<CharacterAnimator>();
        a->animator = animator;
        return a;
    }
};

TEST_F(CharacterAnimatorTest, AnimationStatesWriteTheirVelocity) {
    struct Case {
        AnimationState state;
        float velocity;
    };
    for (Case c : {Case{AnimationState::Walk, 2.5f}, Case{AnimationState::Run, 2.0f}, Case{AnimationState::Idle, 0.0f},
                   Case{AnimationState::Sleep, 0.0f}}) {
        // A value no state uses, so that the expected 0 for Idle and Sleep must really have been
        // written.
        animator->SetFloat("Velocity", 9.0f);
        figure->SetAnimationState(c.state);
        EXPECT_FLOAT_EQ(animator->GetFloat("Velocity"), c.velocity) << static_cast<int>(c.state);
        EXPECT_FLOAT_EQ(figure->velocity, c.velocity);
        EXPECT_EQ(figure->defaultState, c.state);
    }
    // Re-applied after the animator changed.
    animator->SetFloat("Velocity", 9.0f);
    figure->SetAnimationState(AnimationState::Walk);
    animator->SetFloat("Velocity", 0.0f);
    figure->OnEnvironmentChanged();
    EXPECT_FLOAT_EQ(animator->GetFloat("Velocity"), 2.5f);
}

TEST_F(CharacterAnimatorTest, AStateOutsideTheEnumIsOutOfRange) {
    figure->SetAnimationState(AnimationState::Run);
    try {
        // Matches no state in the table above; the checks after the catch show that the failed
        // call left Run and its velocity in place.
        figure->SetAnimationState(static_cast<AnimationState>(4));
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("animationState"), std::string::npos);
    }
    EXPECT_EQ(figure->defaultState, AnimationState::Run);
    EXPECT_FLOAT_EQ(animator->GetFloat("Velocity"), 2.0f);
}

TEST_F(CharacterAnimatorTest, TriggersFireOnlyOnAnActiveObject) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    go->transform()->SetParent(parent->transform());
    // Only the parent is switched off; the figure's own flag stays on, so the check has to look at
    // the whole hierarchy.
    parent->SetActive(false);
    figure->SetTrigger("thor");
    EXPECT_FALSE(animator->IsTriggerSet("thor"));
    parent->SetActive(true);
    figure->SetTrigger("thor");
    EXPECT_TRUE(animator->IsTriggerSet("thor"));
}

TEST_F(CharacterAnimatorTest, ParametersGoToTheirIdentifiers) {
    figure->SetCarrying(true);
    figure->SetVipIndex(3);
    figure->SetVelocity(1.25f);
    EXPECT_TRUE(animator->GetBool("IsCarrying"));
    EXPECT_EQ(animator->GetInteger("VipIndex"), 3);
    EXPECT_FLOAT_EQ(animator->GetFloat("Velocity"), 1.25f);
    // Damped toward the target: partway after one short step, settled after many.
    figure->AnimateWith(1.0f, 0.02f);
    const float first = animator->GetFloat("Magnitude");
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 1.0f);
    // Fifty steps of 0.02 s make one second of damping.
    for (int i = 0; i < 50; ++i) figure->AnimateWith(1.0f, 0.02f);
    EXPECT_NEAR(animator->GetFloat("Magnitude"), 1.0f, 1e-3f);
}

TEST_F(CharacterAnimatorTest, AMissingAnimatorIsLoggedOnce) {
    figure->animator = nullptr;
    figure->SetAnimationState(AnimationState::Walk);
    figure->SetCarrying(true);
    // Two calls without an animator give one message, and the velocity is still stored.
    EXPECT_EQ(log.Count("animator is not set"), 1);
    EXPECT_FLOAT_EQ(figure->velocity, 2.5f);
}

}  // namespace
}  // namespace character_testing
