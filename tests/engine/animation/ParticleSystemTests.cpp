/*
 * Drives a particle system through simulated frames and checks what it emits, how its particles
 * move and how playing and stopping spread down the hierarchy. The fixture builds one silent
 * system before each test, and tests needing children build more under it. A test changes settings
 * on the live system, plays it and steps the engine. It then reads the state flags, the live count
 * or the particles themselves. Expected counts come from rate times lifetime, so frame counts are
 * picked to let older particles die first.
 */
#include <gtest/gtest.h>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// Fifty frames make one simulated second, so a rate of 50 gives one particle per frame.
constexpr float kFrame = 0.02f;

struct ParticleTest : ::testing::Test {
    Engine engine;
    ParticleSystem* ps = nullptr;

    // Set up inside a build batch, as scenes are, so play-on-awake sees the settings.
    ParticleSystem* Make(bool playOnAwake, Transform* parent = nullptr) {
        // The batch closes when the function returns, so settings that play-on-awake should see
        // must be written before that.
        Engine::BuildBatch batch(engine);
        auto* system = GameObject::Create("fx", parent)->AddComponent<ParticleSystem>();
        system->main.playOnAwake = playOnAwake;
        // With no start speed, particles stay at their birth point unless gravity or a velocity
        // setting moves them.
        system->main.startSpeed = 0.0f;
        system->main.startLifetime = 1.0f;
        system->emission.rateOverTime = 10.0f;
        return system;
    }
    void SetUp() override { ps = Make(false); }
};

TEST_F(ParticleTest, PlayStopAndPlayOnAwake) {
    EXPECT_TRUE(ps->isStopped());
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->isEmitting());
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());

    ParticleSystem* awake = Make(true);
    EXPECT_TRUE(awake->isPlaying());
    // Deactivating stops the system, and reactivating plays it again because playOnAwake is still
    // set. The Play() made in between is dropped, not remembered.
    awake->gameObject()->SetActive(false);
    EXPECT_TRUE(awake->isStopped());
    awake->Play();  // ignored while inactive
    EXPECT_FALSE(awake->isPlaying());
    awake->gameObject()->SetActive(true);
    EXPECT_TRUE(awake->isPlaying());
}

TEST_F(ParticleTest, EmissionRateAndStartLifetimeSetHowManyLive) {
    ps->Play();
    engine.Run(150, kFrame);  // 3 s: well past the 1 s lifetime
    // Births and deaths balance at rate times lifetime, 10 * 1 s = 10. The tolerance covers one
    // particle on either side of a frame edge.
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    ps->emission.rateOverTime = 40.0f;
    ps->main.startLifetime = 0.5f;
    // Two seconds outlast the old 1 s lifetime, so nothing born under the earlier settings is
    // counted: 40 * 0.5 s = 20.
    engine.Run(100, kFrame);
    EXPECT_NEAR(ps->particleCount(), 20, 1);
    ps->emission.rateOverTime = 0.0f;
    // 0.6 s is longer than the 0.5 s lifetime, so the last particle is gone. A rate of zero
    // empties the system but does not stop it.
    engine.Run(30, kFrame);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleTest, StoppingLetsParticlesFinishUnlessItClears) {
    ps->Play();
    engine.Run(50, kFrame);
    ps->Stop();
    int left = ps->particleCount();
    EXPECT_GT(left, 5);
    EXPECT_TRUE(ps->IsAlive());
    // 1.2 s outlasts the 1 s lifetime of the youngest particle.
    engine.Run(60, kFrame);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    engine.Run(50, kFrame);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);

    // A stopped system stays alive while a system further down its children still plays.
    ParticleSystem* child = Make(false, ps->transform());
    ParticleSystem* grandchild = Make(false, child->transform());
    grandchild->Play();
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_FALSE(ps->IsAlive(false));
    grandchild->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, GravityModifierPullsParticlesDown) {
    for (float modifier : {0.0f, 1.0f, 0.5f}) {
        SCOPED_TRACE(modifier);
        // Clearing drops the particle of the previous pass, which would otherwise break the count
        // of exactly one.
        ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
        ps->main.gravityModifier = modifier;
        ps->main.startLifetime = 5.0f;
        ps->emission.rateOverTime = 50.0f;  // one particle in the first frame
        ps->Play();
        engine.Step(kFrame);
        // Cutting the rate after a single frame leaves one particle to follow. Its 5 s lifetime
        // outlasts the fall.
        ps->emission.rateOverTime = 0.0f;
        ASSERT_EQ(ps->particleCount(), 1);
        engine.Run(50, kFrame);  // one second of fall
        float fall = -ps->particles()[0].position.y;
        // A full second at modifier 1 falls 4.905 units. Stepping in 0.02 s frames can miss that
        // by about 9.81 * 0.02 / 2 = 0.1, hence 0.15 scaled by the modifier. At modifier 0 almost
        // no drift is allowed.
        EXPECT_NEAR(fall, 0.5f * 9.81f * modifier, 0.15f * modifier + 1e-6f);
    }
}

TEST_F(ParticleTest, WithoutLoopItStopsByItselfAfterItsDuration) {
    ps->main.loop = false;
    ps->main.duration = 0.5f;
    ps->Play();
    engine.Run(24, kFrame);
    EXPECT_TRUE(ps->isPlaying());
    // 24 frames end at 0.48 s, just short of the duration, and two more reach 0.52 s. The five
    // particles born by then are younger than 1 s, so they outlive the stop.
    engine.Run(2, kFrame);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_NEAR(ps->particleCount(), 5, 1);

    ps->main.loop = true;
    ps->Play();
    engine.Run(100, kFrame);
    EXPECT_TRUE(ps->isPlaying());
    // The time wraps at the duration, so it stays below 0.5 even after 2 s of looping.
    EXPECT_LT(ps->time(), 0.5f);
}

TEST_F(ParticleTest, PlayAndStopReachChildrenWhenAsked) {
    ParticleSystem* child = Make(false, ps->transform());
    ps->Play(false);
    EXPECT_FALSE(child->isPlaying());
    // The parent is already playing here, yet the call must still reach the child.
    ps->Play();
    EXPECT_TRUE(child->isPlaying());
    ps->Stop(false);
    EXPECT_TRUE(child->isPlaying());
    ps->Stop();
    EXPECT_TRUE(child->isStopped());
}

TEST_F(ParticleTest, ChildrenAreReachedAtEveryDepthButInactiveOnesDoNotPlay) {
    ParticleSystem* child = Make(false, ps->transform());
    ParticleSystem* grandchild = Make(false, child->transform());
    ParticleSystem* hidden = Make(false, ps->transform());
    ParticleSystem* underHidden = Make(false, hidden->transform());
    // This also makes underHidden inactive through its parent, although its own object was never
    // switched off.
    hidden->gameObject()->SetActive(false);
    ps->Play();
    EXPECT_TRUE(grandchild->isPlaying());
    EXPECT_FALSE(hidden->isPlaying());
    EXPECT_FALSE(underHidden->isPlaying());
    // Advances this one system by 0.2 s without an engine frame, so at 10 a second it has
    // particles for the clear to remove.
    grandchild->Step(kFrame * 10, kFrame * 10);
    ASSERT_GT(grandchild->particleCount(), 0);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(child->isStopped());
    EXPECT_EQ(grandchild->particleCount(), 0);
}

TEST_F(ParticleTest, ParticlesCarryTheStartValues) {
    ps->main.startSize = 0.3f;
    ps->main.startColor = Color::red;
    ps->main.startSpeed = 2.0f;
    ps->transform()->SetPosition({1, 2, 3});
    ps->velocityOverLifetime.enabled = true;
    ps->velocityOverLifetime.y = 1.0f;
    ps->emission.rateOverTime = 50.0f;
    ps->Play();
    engine.Step(kFrame);
    ps->emission.rateOverTime = 0.0f;
    // The particle does not move in its birth frame, so only these ten frames count: z = 3 + 2 *
    // 0.2 and y = 2 + 1 * 0.2.
    engine.Run(10, kFrame);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    EXPECT_EQ(p.size, 0.3f);
    EXPECT_TRUE(p.color == Color::red);
    // 0.2 s along +z at 2 units/s, and up at 1 unit/s.
    EXPECT_NEAR(p.position.z, 3.4f, 1e-4f);
    EXPECT_NEAR(p.position.y, 2.2f, 1e-4f);
}

}  // namespace
