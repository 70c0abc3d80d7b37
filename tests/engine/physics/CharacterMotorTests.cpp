// A walking character against another character and above its floor: it slides, never climbs.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/CharacterMotor.h"
#include "tests/engine/physics/PhysicsKit.h"

namespace physicstest {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kFloor = 0.52f;  // the chef's origin over a floor at 0

class CharacterMotorTest : public PhysicsTest {
protected:
    // Set up as the chef is: a dynamic capsule with no gravity, upright.
    engine::CharacterMotor* Walker(Vector3 at, bool setFloor = true) {
        walker = Place("walker", at);
        auto* body = AddBody(walker, false, false);
        body->SetConstraints(engine::RigidbodyConstraints::FreezeRotationX |
                             engine::RigidbodyConstraints::FreezeRotationZ);
        auto* capsule = walker->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.4f);
        capsule->SetHeight(1.0f);
        auto* motor = walker->AddComponent<engine::CharacterMotor>();
        if (setFloor) motor->SetFloorHeight(kFloor);
        return motor;
    }
    float Height() const { return walker->transform()->position().y; }

    GameObject* walker = nullptr;
};

// Another character with its origin on the floor: a low box (the workers) or a capsule.
struct Other {
    const char* name;
    bool capsule;
    bool movesIntoWalker;
    bool slidesPast;  // round against round glances off; a flat face met square on stops it
};

class CharacterMotorAgainst : public CharacterMotorTest, public ::testing::WithParamInterface<Other> {};

TEST_P(CharacterMotorAgainst, WalkingIntoAnotherCharacterStaysOnTheFloor) {
    const Other other = GetParam();
    engine::CharacterMotor* motor = Walker(Vector3(0, kFloor, 0));
    GameObject* worker = Place("worker", Vector3(0.15f, 0, 2));
    AddBody(worker, true);
    if (other.capsule) {
        auto* c = worker->AddComponent<engine::CapsuleCollider>();
        c->SetRadius(0.4f);
        c->SetHeight(1.0f);
    } else {
        AddBox(worker, Vector3(0.5f, 1.0f, 0.5f));
    }
    auto* workerBody = worker->GetComponent<engine::Rigidbody>();
    float highest = Height();
    for (int i = 0; i < 150; ++i) {
        motor->Move(Vector3(0, 0, 4.0f * kStep));
        motor->Step(kStep);
        if (other.movesIntoWalker) workerBody->MovePosition(workerBody->position() + Vector3(0, 0, -2.0f * kStep));
        engine.Step(kStep);
        highest = std::max(highest, Height());
    }
    EXPECT_NEAR(highest, kFloor, 1e-3f) << "climbed onto the " << other.name;
    EXPECT_TRUE(motor->isGrounded());
    if (other.slidesPast) {
        EXPECT_GT(walker->transform()->position().z, 3.0f) << "did not slide past";
    }
    EXPECT_LT(std::abs(walker->transform()->position().x), 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Characters, CharacterMotorAgainst,
                         ::testing::Values(Other{"box", false, false, false}, Other{"box", false, true, false},
                                           Other{"capsule", true, false, true}, Other{"capsule", true, true, true}),
                         [](const auto& info) {
                             return std::string(info.param.name) + (info.param.movesIntoWalker ? "Moving" : "Still");
                         });

TEST_F(CharacterMotorTest, LiftedAboveTheFloorFallsBackAndStays) {
    engine::CharacterMotor* motor = Walker(Vector3(0, 1.0f, 0));
    float last = Height();
    int landedAt = -1;
    for (int i = 0; i < 100; ++i) {
        motor->Step(kStep);
        engine.Step(kStep);
        EXPECT_LE(Height(), last + 1e-4f) << "rose at step " << i;
        last = Height();
        if (landedAt < 0 && motor->isGrounded()) landedAt = i;
    }
    ASSERT_GE(landedAt, 0);
    EXPECT_LT(landedAt, 30);  // about a third of a second at gravity, not a slow drift
    EXPECT_NEAR(Height(), kFloor, 1e-4f);
    // Lifted again mid-walk (anything moving the transform): it comes down while it keeps walking.
    // The placement itself is kept: only the height is the motor's.
    walker->transform()->SetPosition(Vector3(5.0f, 2.0f, 0));
    motor->Step(kStep);
    engine.Step(kStep);
    EXPECT_NEAR(walker->transform()->position().x, 5.0f, 1e-4f);
    EXPECT_GT(Height(), 1.9f);
    for (int i = 0; i < 100; ++i) {
        motor->Move(Vector3(1.0f * kStep, 0, 0));
        motor->Step(kStep);
        engine.Step(kStep);
    }
    EXPECT_NEAR(Height(), kFloor, 1e-4f);
    EXPECT_NEAR(walker->transform()->position().x, 7.0f, 0.05f);
}

TEST_F(CharacterMotorTest, WithoutAFloorHeightItKeepsTheHeightItStartsAt) {
    engine::CharacterMotor* motor = Walker(Vector3(0, 3.0f, 0), false);
    for (int i = 0; i < 50; ++i) {
        motor->Move(Vector3(0, 1.0f, 1.0f * kStep));  // a vertical part is ignored
        motor->Step(kStep);
        engine.Step(kStep);
    }
    EXPECT_NEAR(Height(), 3.0f, 1e-4f);
    EXPECT_NEAR(motor->floorHeight(), 3.0f, 1e-4f);
    EXPECT_NEAR(walker->transform()->position().z, 1.0f, 0.05f);
}

}  // namespace
}  // namespace physicstest
