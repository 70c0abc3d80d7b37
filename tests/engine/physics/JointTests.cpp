// Hinge limits and motor, fixed joints.
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsKit.h"

namespace physicstest {
namespace {

using engine::GameObject;
using engine::HingeJoint;
using engine::Vector3;

// Hinge tests share one door builder; each then drives the engine frame by frame and compares the
// joint's reported angle and velocity, or the resulting transforms, with tolerances.
class JointTest : public PhysicsTest {
protected:
    // A door: a box hinged to the world about Y at its left edge.
    HingeJoint* MakeDoor(GameObject*& door, engine::Rigidbody*& body) {
        door = Place("door", Vector3(0.5f, 0, 0));
        AddBox(door, Vector3(1, 2, 0.1f));
        body = AddBody(door, false, false);
        auto* hinge = door->AddComponent<HingeJoint>();
        // The anchor is in the door's own space: the door's centre is at x = 0.5, so 0.5 - 0.5
        // puts the hinge line at the world origin. The limits test relies on that when it measures
        // the edge against zero.
        hinge->SetAnchor(Vector3(-0.5f, 0, 0));
        hinge->SetAxis(Vector3::up);
        return hinge;
    }
};

TEST_F(JointTest, HingeWithLimitsStaysInsideThemUnderAPush) {
    GameObject* door;
    engine::Rigidbody* body;
    HingeJoint* hinge = MakeDoor(door, body);
    hinge->SetUseLimits(true);
    hinge->SetLimits({-30.0f, 20.0f});
    Step();
    // Both start beyond the limits on the wrong side, so the first sampled angle replaces them.
    float highest = -180, lowest = 180;
    auto swing = [&](float push) {
        body->AddTorque(Vector3(0, push, 0), engine::ForceMode::VelocityChange);
        for (int i = 0; i < 60; ++i) {
            Step();
            highest = std::max(highest, hinge->angle());
            lowest = std::min(lowest, hinge->angle());
            // The anchor edge stays put whatever the door does.
            Vector3 edge = door->transform()->TransformPoint(Vector3(-0.5f, 0, 0));
            // A failed ASSERT returns from the lambda, not from the test, so it ends this swing
            // and the next one still runs.
            ASSERT_LT((edge - Vector3::zero).magnitude(), 0.03f);
        }
    };
    swing(3.0f);
    // Twice the first push and opposite: even if all of the 3 were left, the sum would be -3,
    // towards the lower limit.
    swing(-6.0f);
    // Each limit gets a band: 18 to 21.5 around 20 shows that the door reached the stop and was
    // held there, and -28 to -31.5 does the same around -30.
    EXPECT_GT(highest, 18.0f);
    EXPECT_LT(highest, 21.5f);
    EXPECT_LT(lowest, -28.0f);
    EXPECT_GT(lowest, -31.5f);
}

TEST_F(JointTest, HingeMotorTurnsAtItsTargetVelocity) {
    GameObject* door;
    engine::Rigidbody* body;
    HingeJoint* hinge = MakeDoor(door, body);
    hinge->SetUseMotor(true);
    hinge->SetMotor({90.0f, 100.0f});
    Run(26);
    EXPECT_NEAR(hinge->velocity(), 90.0f, 1.0f);
    float before = hinge->angle();
    Run(25);
    // 25 frames of 0.02 s at 90 degrees a second make 45 degrees.
    EXPECT_NEAR(hinge->angle() - before, 90.0f * 25 * kStep, 1.0f);
    // The angle is the door's turn about the axis, signed as Quaternion::AngleAxis.
    EXPECT_LT(engine::Quaternion::Angle(door->transform()->rotation(),
                                        engine::Quaternion::AngleAxis(hinge->angle(), Vector3::up)),
              0.5f);
    // Driving it back the other way.
    hinge->SetMotor({-45.0f, 100.0f});
    Run(20);
    EXPECT_NEAR(hinge->velocity(), -45.0f, 1.0f);
}

TEST_F(JointTest, HingeToAnotherBodyMeasuresTheTurnBetweenThem) {
    GameObject* frame = Place("frame", Vector3::zero);
    AddBox(frame, Vector3(0.2f, 2, 0.2f));
    auto* frameBody = AddBody(frame, true);
    GameObject* door;
    engine::Rigidbody* body;
    HingeJoint* hinge = MakeDoor(door, body);
    hinge->SetConnectedBody(frameBody);
    hinge->SetUseMotor(true);
    hinge->SetMotor({60.0f, 100.0f});
    Run(50);
    EXPECT_NEAR(hinge->velocity(), 60.0f, 1.0f);
    // Turning the frame about the hinge under a still door turns the hinge the other way.
    float before = hinge->angle();
    // With the motor left on, the door would go on turning and its own motion would mix with the
    // frame's 40 degrees.
    hinge->SetUseMotor(false);
    body->SetAngularVelocity(Vector3::zero);
    frameBody->MoveRotation(engine::Quaternion::Euler(0, 40, 0));
    Run(1);
    EXPECT_NEAR(hinge->angle(), before - 40.0f, 2.0f);
}

TEST_F(JointTest, FixedJointKeepsTwoBodiesTogether) {
    GameObject* a = Place("a", Vector3(0, 10, 0));
    AddBox(a, Vector3::one);
    auto* bodyA = AddBody(a, false);
    GameObject* b = Place("b", Vector3(1.5f, 10.5f, 0));
    AddSphere(b, 0.25f);
    auto* bodyB = AddBody(b, false);
    bodyB->SetMass(0.2f);
    auto* joint = b->AddComponent<engine::FixedJoint>();
    joint->SetConnectedBody(bodyA);
    bodyA->AddTorque(Vector3(0, 2, 0), engine::ForceMode::VelocityChange);
    Run(50);
    EXPECT_LT(a->transform()->position().y, 7.0f);  // they fell together
    // Taking b's position into a's space cancels the fall and the spin, leaving the drift between
    // the two. The start offset is (1.5, 10.5 - 10, 0).
    Vector3 offset = a->transform()->InverseTransformPoint(b->transform()->position());
    EXPECT_LT((offset - Vector3(1.5f, 0.5f, 0)).magnitude(), 0.05f);
    EXPECT_LT(engine::Quaternion::Angle(a->transform()->rotation(), b->transform()->rotation()), 1.0f);
}

TEST_F(JointTest, JointWithoutABodyWarnsAndWaits) {
    engine::LogCapture capture;
    GameObject* go = Place("loose", Vector3::zero);
    go->AddComponent<engine::FixedJoint>();
    Step();
    EXPECT_EQ(capture.Count("Rigidbody"), 1);
    AddBox(go, Vector3::one);
    // Gravity is on for this body, so it would drop unless the joint added earlier had picked it
    // up.
    AddBody(go, false);
    Run(10);
    EXPECT_NEAR(go->transform()->position().y, 0.0f, 0.01f);  // held by the world
}

}  // namespace
}  // namespace physicstest
