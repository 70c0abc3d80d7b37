/*
 * Checks how an Animator stores its parameters: by name or by hash, with type checks, defaults and
 * damping. The fixture gives each test a controller with one parameter of each type and two
 * states, and the tests write through the setters and read back through the getters. Bad writes
 * leave the stored value alone and are logged, while an animator without a controller accepts
 * whatever it is given. The last tests step the damped SetFloat by hand, without running engine
 * frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// The documented identifier: CRC-32 of the bytes, as a signed integer.
static_assert(Animator::StringToHash("123456789") == static_cast<int>(0xCBF43926u));
static_assert(Animator::StringToHash("") == 0);

struct ParameterTest : ::testing::Test {
    Engine engine;
    Animator* animator = nullptr;
    std::shared_ptr<AnimatorController> controller = AnimatorController::Create("Chef");

    void SetUp() override {
        // The defaults differ from zero, so a restored default can be told from a cleared value.
        controller->AddFloat("Velocity", 1.5f);
        controller->AddInt("VipIndex", 3);
        controller->AddBool("IsCarrying", true);
        controller->AddTrigger("Anim");
        // Added first, which makes it the default state that Rebind returns to.
        controller->AddState("Idle");
        controller->AddState("Walk");
        animator = GameObject::Create("chef")->AddComponent<Animator>();
        animator->SetController(controller);
    }
};

TEST_F(ParameterTest, NameAndHashReachTheSameParameter) {
    const int velocity = Animator::StringToHash("Velocity");
    const int vip = Animator::StringToHash("VipIndex");
    const int carrying = Animator::StringToHash("IsCarrying");
    const int anim = Animator::StringToHash("Anim");

    animator->SetFloat("Velocity", 2.5f);
    EXPECT_EQ(animator->GetFloat(velocity), 2.5f);
    animator->SetFloat(velocity, 0.25f);
    EXPECT_EQ(animator->GetFloat("Velocity"), 0.25f);

    animator->SetInteger(vip, 7);
    EXPECT_EQ(animator->GetInteger("VipIndex"), 7);
    animator->SetBool("IsCarrying", false);
    EXPECT_FALSE(animator->GetBool(carrying));

    animator->SetTrigger(anim);
    EXPECT_TRUE(animator->IsTriggerSet("Anim"));
    animator->ResetTrigger("Anim");
    EXPECT_FALSE(animator->IsTriggerSet(anim));
}

TEST_F(ParameterTest, UnknownNamesAndWrongTypesAreLoggedOnceAndIgnored) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) animator->SetFloat("Velocoty", 9.0f);
    // An unknown name reads as zero even after writes to it, so nothing was created for it.
    EXPECT_EQ(animator->GetFloat("Velocoty"), 0.0f);
    animator->SetInteger("Velocity", 4);  // a float, not an int
    EXPECT_EQ(animator->GetFloat("Velocity"), 1.5f);
    EXPECT_EQ(log.Count("Velocoty"), 1);
    EXPECT_EQ(log.Count("is float, not int"), 1);
    // A NaN is refused and the earlier value stays; a stored NaN would fail this comparison, as it
    // equals nothing.
    animator->SetFloat("Velocity", NAN);
    EXPECT_EQ(animator->GetFloat("Velocity"), 1.5f);
}

TEST_F(ParameterTest, RebindPutsDefaultsBackAndRestartsTheDefaultState) {
    animator->SetFloat("Velocity", 9.0f);
    animator->SetInteger("VipIndex", 0);
    animator->SetBool("IsCarrying", false);
    animator->SetTrigger("Anim");
    // Asks for a state other than the default, so finding Idle afterwards is the work of Rebind.
    animator->Play("Walk");
    animator->Rebind();
    EXPECT_EQ(animator->GetFloat("Velocity"), 1.5f);
    EXPECT_EQ(animator->GetInteger("VipIndex"), 3);
    EXPECT_TRUE(animator->GetBool("IsCarrying"));
    EXPECT_FALSE(animator->IsTriggerSet("Anim"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST(BareAnimatorTest, WithoutAControllerAnyParameterIsRecorded) {
    Engine engine;
    LogCapture log;
    auto* animator = GameObject::Create("customer")->AddComponent<Animator>();
    animator->SetFloat("Velocity", 0.7f);
    animator->SetInteger(Animator::StringToHash("RandomIdle"), 4);
    animator->SetTrigger("Sit");
    EXPECT_EQ(animator->GetFloat("Velocity"), 0.7f);
    EXPECT_EQ(animator->GetInteger("RandomIdle"), 4);
    EXPECT_TRUE(animator->IsTriggerSet("Sit"));
    EXPECT_EQ(animator->GetBool("Unset"), false);
    // With no controller there are no defaults to restore, so the recorded value falls back to
    // zero.
    animator->Rebind();
    EXPECT_EQ(animator->GetFloat("Velocity"), 0.0f);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
}

TEST_F(ParameterTest, DampedSetFloatFollowsACriticallyDampedSpring) {
    const float dt = 1.0f / 60.0f;
    for (float damp : {0.05f, 0.5f}) {
        SCOPED_TRACE(damp);
        // The undamped write puts the value at zero and drops the speed left by the previous pass,
        // so each spring starts from rest.
        animator->SetFloat("Velocity", 0.0f);
        const float omega = 2.0f / damp;
        float previous = 0.0f;
        // Runs for five damping times. For damp 0.5, omega is 4 and t ends at 2.5 s, so omega * t
        // is 10 and the spring stands at 1 - 11 * exp(-10), about 0.9995.
        for (int frame = 1; frame <= static_cast<int>(5.0f * damp / dt); ++frame) {
            animator->SetFloat("Velocity", 1.0f, damp, dt);
            float t = frame * dt;
            // The exact answer for a critically damped spring released at 0 towards 1; the
            // animator's step may differ from it by 0.02.
            float spring = 1.0f - (1.0f + omega * t) * std::exp(-omega * t);
            float value = animator->GetFloat("Velocity");
            EXPECT_NEAR(value, spring, 0.02f) << "frame " << frame;
            // Critical damping neither swings back nor overshoots, so the value must rise steadily
            // and stay at or below 1.
            EXPECT_GE(value, previous);
            EXPECT_LE(value, 1.0f);
            previous = value;
        }
        EXPECT_NEAR(previous, 1.0f, 0.01f);
    }
}

TEST_F(ParameterTest, APlainSetStopsTheSpring) {
    const float dt = 1.0f / 60.0f;
    animator->SetFloat("Velocity", 0.0f);
    // Five frames are 1/12 s, where the spring formula gives about 0.04 and still rising, so there
    // is speed to carry over.
    for (int i = 0; i < 5; ++i) animator->SetFloat("Velocity", 1.0f, 0.5f, dt);
    animator->SetFloat("Velocity", 0.0f);
    // Target and value are both zero here, so leftover speed alone could move the value, and the
    // comparison is exact.
    for (int i = 0; i < 5; ++i) animator->SetFloat("Velocity", 0.0f, 0.5f, dt);
    EXPECT_EQ(animator->GetFloat("Velocity"), 0.0f);
}

}  // namespace
