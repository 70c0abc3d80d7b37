// The opener's shows and hides, the padlock's events and the door toggles.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "game/buildings/BuildingLock.h"
#include "game/buildings/CompleteDoorToggler.h"
#include "game/buildings/DefaultOpener.h"
#include "game/buildings/ToggleControl.h"
#include "game/state/managers/LayerManager.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Game::Scripts;
constexpr float kFrame = 1.0f / 60.0f;

class OpenerTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: the folder must exist before the
    // engine takes its path, and the engine before the opener's object is created.
    engine::testing::TempFolder folder;
    engine::Engine engine{engine::EngineSettings{folder.path().string()}};
    DefaultOpener* opener = engine::GameObject::Create("Building")->AddComponent<DefaultOpener>();
    int finished = 0;

    OpenerTest() {
        opener->onFinishOpenings.Attach([this] { ++finished; });
    }

    engine::GameObject* Make(const char* name, bool active, float scale = 2.0f) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetLocalScale(engine::Vector3::one * scale);
        go->SetActive(active);
        return go;
    }
    void Run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame, so 0.25 s gives 15 frames even
        // if the division lands just under 15.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine.Step(kFrame);
    }
};

TEST_F(OpenerTest, ShowOfActiveObjectsFinishesAtOnceAndAnimatesNothing) {
    engine::GameObject* a = Make("a", true);
    // The null entry is skipped, and with nothing to animate the finish event comes inside the
    // call, before any frame runs.
    opener->ShowObjects(true, {a, nullptr});
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(a->transform()->localScale().x, 2.0f);
}

TEST_F(OpenerTest, ShowPopsInactiveObjectsFromTinyToTheirScaleAndTheLastFinishes) {
    engine::GameObject* a = Make("a", false);
    engine::GameObject* b = Make("b", true);
    engine::GameObject* c = Make("c", false, 3.0f);
    opener->ShowObjects(true, {a, b, c});
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FLOAT_EQ(a->transform()->localScale().x, 0.01f);
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, 2.0f);
    // 12 frames make 0.2 s, short of the 0.26 s the pop needs; 6 more make 0.3 s. Two objects pop,
    // yet the event counts once.
    Run(0.2f);
    EXPECT_EQ(finished, 0);
    Run(0.1f);  // 0.01 s delay + 0.25 s
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(a->transform()->localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(c->transform()->localScale().x, 3.0f);
    // A second show finds them active: nothing more pops.
    opener->ShowObjects(true, {a, c});
    EXPECT_EQ(finished, 2);
    EXPECT_FLOAT_EQ(a->transform()->localScale().x, 2.0f);
}

TEST_F(OpenerTest, PlainShowAndHideSwitchAtOnce) {
    engine::GameObject* a = Make("a", false);
    // The plain path raises no finish event, unlike an animated show that finds nothing to
    // animate.
    opener->ShowObjects(false, {a});
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(finished, 0);
    opener->HideObjects(false, {a});
    EXPECT_FALSE(a->activeSelf());
}

TEST_F(OpenerTest, AnimatedHideKeepsObjectsActiveUntilTheyLand) {
    engine::GameObject* a = Make("a", true);
    a->transform()->SetLocalPosition({0, 2, 0});
    opener->HideObjects(true, {a});
    // 15 frames bring the scale to zero, but the object is switched off only within the next 4
    // frames, about 0.317 s in, when it lies at y = -1.
    Run(0.25f);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_NEAR(a->transform()->localScale().x, 0.0f, 1e-4f);
    Run(0.0667f);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FLOAT_EQ(a->transform()->localPosition().y, -1.0f);
}

TEST_F(OpenerTest, RandomisedHideWaitsBetweenATenthAndAThirdOfASecondMore) {
    opener->canRandomizeDuration = true;
    // A fixed seed repeats the same random waits on each run.
    engine::Random::InitState(7);
    std::vector<engine::GameObject*> objects;
    BaseOpener::Objects refs;
    // emplace_back returns the new element, so each object lands in both lists: raw pointers for
    // the checks, references for the opener.
    for (int i = 0; i < 8; ++i) refs.push_back(objects.emplace_back(Make("o", true)));
    opener->HideObjects(true, refs);
    // The earliest end is 0.3 s of hiding plus 0.1 s of waiting, 0.4 s; this rounds to 23 frames,
    // about 0.383 s.
    Run(0.3f + 0.1f - 0.02f);
    for (auto* go : objects) EXPECT_TRUE(go->activeSelf());
    // 17 more frames make 40, about 0.667 s, past the latest end of 0.3 + 0.35 = 0.65 s.
    Run(0.35f - 0.1f + 0.04f);
    for (auto* go : objects) EXPECT_FALSE(go->activeSelf());
}

TEST_F(OpenerTest, PadlockGoesOnlyAtTheEndOfItsAnimation) {
    engine::GameObject* padlock = Make("padlock", true);
    auto* lock = padlock->AddComponent<BuildingLock>();
    lock->OnMidLockAnim();  // no particle: nothing to play
    EXPECT_TRUE(padlock->activeSelf());
    lock->OnAnimationFinished();
    EXPECT_FALSE(padlock->activeSelf());
}

class DoorTest : public OpenerTest {
protected:
    engine::GameObject* door = engine::GameObject::Create("Door");
    ToggleControl* toggle = nullptr;
    engine::Animator* animator = nullptr;
    engine::GameObject* player = engine::GameObject::Create("Player");
    engine::BoxCollider* playerCollider = player->AddComponent<engine::BoxCollider>();

    DoorTest() {
        animator = door->AddComponent<engine::Animator>();
        toggle = door->AddComponent<ToggleControl>();
        toggle->animator = animator;
        // The manager lists layers by name, so the names are set before it goes active. The player
        // sits on layer 8, "Player", which makes its collider count for the door.
        engine::LayerMask::SetLayerName(8, "Player");
        engine::LayerMask::SetLayerName(9, "Worker");
        engine::LayerMask::SetLayerName(10, "MotorItem");
        engine::GameObject* manager = engine::GameObject::Create("LayerManager");
        manager->SetActive(false);
        manager->AddComponent<Game::Scripts::Managers::LayerManager>()->myLayers = {
            {"Player"}, {"Worker"}, {"MotorItem"}};
        manager->SetActive(true);
        player->SetLayer(8);
    }
};

TEST_F(DoorTest, IgnoresEntriesWhileNotArmedAndOpensAtTheNextEntryOnceArmed) {
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(animator->GetFloat(ToggleControl::kAnimSpeed), 1.0f / 6.0f);
    toggle->OnTriggerEnter(*playerCollider);
    EXPECT_FLOAT_EQ(toggle->target(), 0.0f);
    toggle->canWork = true;  // armed while the player is inside: nothing until the next entry
    Run(0.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat(ToggleControl::kBlend), 0.0f);
    // Leaving and coming back gives the armed door the fresh entry it waits for.
    toggle->OnTriggerExit(*playerCollider);
    toggle->OnTriggerEnter(*playerCollider);
    EXPECT_FLOAT_EQ(toggle->target(), 1.0f);
    // After 10 frames the blend must be on its way: the wide bounds rule out a jump to 1 as well
    // as a door that stays shut.
    Run(1.0f / 6.0f);
    float partway = animator->GetFloat(ToggleControl::kBlend);
    EXPECT_GT(partway, 0.2f);
    EXPECT_LT(partway, 0.95f);
    Run(1.5f);
    EXPECT_NEAR(animator->GetFloat(ToggleControl::kBlend), 1.0f, 0.01f);
    toggle->OnTriggerExit(*playerCollider);
    Run(1.5f);
    EXPECT_NEAR(animator->GetFloat(ToggleControl::kBlend), 0.0f, 0.01f);
}

TEST_F(DoorTest, ColliderOfAnotherLayerIsIgnored) {
    toggle->canWork = true;
    engine.Step(kFrame);
    // Layer 5 is none of the three named ones; the door is armed first, so the layer alone can
    // hold it shut.
    player->SetLayer(5);
    toggle->OnTriggerEnter(*playerCollider);
    EXPECT_FLOAT_EQ(toggle->target(), 0.0f);
}

TEST_F(DoorTest, CompleteTogglerArmsBothDoors) {
    auto* other = engine::GameObject::Create("Door2")->AddComponent<ToggleControl>();
    auto* arming = engine::GameObject::Create("Arm")->AddComponent<CompleteDoorToggler>();
    arming->toggleControl1 = toggle;
    arming->toggleControl2 = other;
    // Doors start unarmed, so one frame of the arming component must set both flags.
    engine.Step(kFrame);
    EXPECT_TRUE(toggle->canWork);
    EXPECT_TRUE(other->canWork);
}

}  // namespace
