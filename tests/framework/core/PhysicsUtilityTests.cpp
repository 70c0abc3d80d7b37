/*
 * Exercises trigger state tracking, ray casting with enter, stay and exit events, layer masks,
 * rigidbody constraint flags and launch velocity. The trigger and ray tests write events into a
 * journal owned by the fixture, so one comparison checks which events fired, how often and in what
 * order. Colliders are placed first and the engine is stepped before casting, and again after a
 * collider changes. The remaining tests call static helpers and compare the returned or stored
 * values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "framework/core/extensions/RigidbodyExtensions.h"
#include "framework/core/extensions/VectorExtensions.h"
#include "framework/core/scene/ColliderStateBehaviour.h"
#include "framework/core/scene/RayCaster.h"

using namespace engine;
using namespace ZorvStudio;

namespace {

using Journal = std::vector<std::string>;

struct RoomProbe : ColliderStateBehaviour {
    // Not owned: the journal has to outlive the probe.
    Journal* journal;
    explicit RoomProbe(Journal* j) : journal(j) {}
    void OnStateChange(State state) override {
        // Any state other than TriggerEnter is recorded as an exit.
        journal->push_back(state == State::TriggerEnter ? "TriggerEnter" : "TriggerExit");
    }
};

struct PhysicsUtilityTest : ::testing::Test {
    // Declared before the engine so that it is destroyed after it, since a probe keeps a pointer
    // to this journal.
    Journal journal;
    Engine engine;
    BoxCollider* Box(const std::string& name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<BoxCollider>();
    }
};

// The state is one flag, not a count of occupants. A's entry sets it and B's is silent; A's exit
// clears it although B is still inside, so B's exit is silent as well. B's next entry then reports
// again.
TEST_F(PhysicsUtilityTest, OneFlagGivesOneEnterAndOneExit) {
    auto* probe = GameObject::Create("Room")->AddComponent<RoomProbe>(&journal);
    BoxCollider* a = Box("A", {0, 0, 0});
    BoxCollider* b = Box("B", {3, 0, 0});
    engine.Step(1 / 60.f);
    probe->OnTriggerEnter(*a);
    probe->OnTriggerEnter(*b);
    probe->OnTriggerExit(*a);
    probe->OnTriggerExit(*b);
    probe->OnTriggerEnter(*b);
    EXPECT_EQ(journal, (Journal{"TriggerEnter", "TriggerExit", "TriggerEnter"}));
}

TEST_F(PhysicsUtilityTest, RayCasterReportsEnterStayAndExit) {
    // Both boxes lie on the same ray with A nearer, so B can be hit only once A is disabled.
    BoxCollider* a = Box("A", {0, 0, 3});
    BoxCollider* b = Box("B", {0, 0, 6});
    GameObject* eye = GameObject::Create("Eye");
    auto* caster = eye->AddComponent<RayCaster>();
    caster->startTransform = eye->transform();
    caster->rayLength = 20.0f;
    caster->layerMask = Physics::AllLayers;
    caster->onRayEnter.Attach([&](Collider* c) { journal.push_back("enter " + c->gameObject()->name()); });
    caster->onRayStay.Attach([&](Collider* c) { journal.push_back("stay " + c->gameObject()->name()); });
    caster->onRayExit.Attach([&](Collider* c) { journal.push_back("exit " + c->gameObject()->name()); });
    engine.Step(1 / 60.f);

    EXPECT_TRUE(caster->CastRay());
    EXPECT_TRUE(caster->CastRay());
    a->SetEnabled(false);
    engine.Step(1 / 60.f);
    // When the hit moves from one collider to another, the exit of the old one is reported before
    // the entry of the new one, within a single cast.
    EXPECT_TRUE(caster->CastRay());
    b->SetEnabled(false);
    engine.Step(1 / 60.f);
    // A cast that hits nothing returns false but still reports the exit of the last collider.
    EXPECT_FALSE(caster->CastRay());
    EXPECT_EQ(journal, (Journal{"enter A", "stay A", "exit A", "enter B", "exit B"}));

    b->SetEnabled(true);
    GameObject* end = GameObject::Create("End");
    end->transform()->SetPosition({0, 0, 10});
    caster->endTransform = end->transform();
    engine.Step(1 / 60.f);
    // The last ray cast ended with no hit, so the line starts from a clean state and reports an
    // entry for B, with no exit before it. A is still disabled.
    journal.clear();
    EXPECT_TRUE(caster->CastLine());
    EXPECT_EQ(journal, (Journal{"enter B"}));
}

TEST_F(PhysicsUtilityTest, LayerMaskByNameAndConstraintFlags) {
    LogCapture log;
    // The second argument is a starting mask that the named layer is added to: "Water" is layer 4,
    // so 1 becomes 1 | 16 = 17. An unknown name returns the starting mask unchanged and logs a
    // warning.
    EXPECT_EQ(RayCaster::GetLayerMask("Water", 1), 1 | (1 << 4));
    EXPECT_EQ(RayCaster::GetLayerMask("NoSuchLayer", 1), 1);
    EXPECT_EQ(log.Count("no layer is named 'NoSuchLayer'", LogLevel::Warning), 1);

    auto* body = GameObject::Create("Body")->AddComponent<Rigidbody>();
    RigidbodyExtensions::FreezeConstraints(*body, {RigidbodyConstraints::FreezePositionX});
    // Freezing adds to the flags already set, and unfreezing removes just the ones passed.
    // FreezeConstraintsOnly replaces the whole set, which is why the rotation flag is gone at the
    // end.
    RigidbodyExtensions::FreezeConstraints(*body, {RigidbodyConstraints::FreezeRotationY});
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationY);
    RigidbodyExtensions::UnfreezeConstraints(*body, {RigidbodyConstraints::FreezePositionX});
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeRotationY);
    RigidbodyExtensions::FreezeConstraintsOnly(*body, {RigidbodyConstraints::FreezePosition});
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezePosition);
}

TEST_F(PhysicsUtilityTest, ShootPhysicsUsesThePhysicsGravity) {
    // Sets gravity explicitly so the expected speed does not depend on the default. For level
    // ground at 45 degrees, speed is sqrt(g * d / sin(90°)) = sqrt(9.81 * 10), about 9.904.
    Physics::SetGravity({0, -9.81f, 0});
    EXPECT_NEAR(VectorExtensions::CalculateShootPhysics({0, 0, 0}, {0, 0, 10}, 45).magnitude(), 9.90f, 0.01f);
}

}  // namespace
