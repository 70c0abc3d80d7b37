// Dynamic and kinematic bodies: gravity, rest on a floor, forces, constraints, moves, transforms.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

#include "engine/core/Quaternion.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsKit.h"

namespace physicstest {
namespace {

using engine::ForceMode;
using engine::GameObject;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, float eps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

class BodyTest : public PhysicsTest {};

TEST_F(BodyTest, FreeFallFollowsTheFixedStep) {
    GameObject* ball = Place("ball", Vector3(0, 100, 0));
    AddSphere(ball, 0.5f);
    // The second argument makes a body kinematic when true. The third, left out here, switches
    // gravity off when false.
    auto* body = AddBody(ball, false);
    Run(50);
    // Semi-implicit Euler: after n steps the drop is g * dt^2 * n (n + 1) / 2.
    float drop = 9.81f * kStep * kStep * 50 * 51 / 2;
    EXPECT_NEAR(ball->transform()->position().y, 100 - drop, 1e-3f);
    EXPECT_NEAR(body->velocity().y, -9.81f * kStep * 50, 1e-3f);
    // Compared exactly: after a step the body and its transform must hold the same position.
    EXPECT_EQ(body->position(), ball->transform()->position());
}

TEST_F(BodyTest, BallFallsOntoFloorTouchesOnceAndRests) {
    GameObject* floor = Place("floor", Vector3(0, -0.5f, 0));
    AddBox(floor, Vector3(20, 1, 20));
    ContactLog* floorLog = Log(floor, "floor");
    GameObject* ball = Place("ball", Vector3(0, 3, 0));
    AddSphere(ball, 0.5f);
    auto* body = AddBody(ball, false);
    ContactLog* ballLog = Log(ball, "ball");
    // The ball's underside starts 2.5 above the floor and lands after about 0.7 s, so 150 steps (3
    // s) leave ample time to settle. Height is checked at each step because a ball that sinks in
    // and is pushed out again would look right at the end.
    for (int i = 0; i < 150; ++i) {
        engine.Step(kStep);
        EXPECT_GT(ball->transform()->position().y, 0.45f) << "fell through at step " << i;
    }
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
    EXPECT_LT(body->velocity().magnitude(), 0.05f);
    // One entry on each side: a contact that lasts must not be reported as a new collision in
    // later steps.
    ASSERT_EQ(ballLog->collisions.size(), 1u);
    EXPECT_EQ(floorLog->collisions.size(), 1u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "ball.CollisionExit(floor)"), 0);  // no bounce
    const engine::Collision& hit = ballLog->firstCollision;
    EXPECT_EQ(hit.gameObject(), floor);
    ASSERT_GT(hit.contactCount(), 0);
    EXPECT_GT(hit.GetContact(0).normal.y, 0.99f);  // from the floor towards the ball
    EXPECT_GT(hit.relativeVelocity.y, 1.0f);       // the floor rushing up at the falling ball
    EXPECT_GT(hit.impulse.y, 0.0f);
    // The same contact seen from the floor: the normal is flipped, so that it points towards the
    // object that receives the event.
    EXPECT_LT(floorLog->firstCollision.GetContact(0).normal.y, -0.99f);
    EXPECT_EQ(floorLog->firstCollision.rigidbody(), body);
}

TEST_F(BodyTest, ForcesAndImpulsesChangeVelocityByModeAndMass) {
    // Each row gives one push and the velocity it must leave on a body of mass 2. Impulse divides
    // by mass (4 / 2 = 2) and force by mass and then times the step (10 / 2 * 0.02 = 0.1).
    // Velocity change and acceleration ignore mass, the latter giving 3 * 0.02 = 0.06.
    struct Case {
        const char* what;
        ForceMode mode;
        Vector3 push;
        Vector3 expected;  // velocity after one step, mass 2
    };
    const Case cases[] = {
        {"impulse", ForceMode::Impulse, Vector3(4, 0, 0), Vector3(2, 0, 0)},
        {"velocity change", ForceMode::VelocityChange, Vector3(0, 3, 0), Vector3(0, 3, 0)},
        {"force", ForceMode::Force, Vector3(10, 0, 0), Vector3(10.0f / 2 * kStep, 0, 0)},
        {"acceleration", ForceMode::Acceleration, Vector3(0, 0, 3), Vector3(0, 0, 3 * kStep)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The crate placed below belongs to this newer engine, which is why fresh is stepped and
        // not the fixture's. A new engine for each row also keeps earlier crates, all placed at
        // the origin, from touching this one.
        engine::Engine fresh;
        GameObject* go = Place("crate", Vector3::zero);
        AddBox(go, Vector3::one);
        auto* body = AddBody(go, false, false);
        body->SetMass(2);
        body->AddForce(c.push, c.mode);
        EXPECT_EQ(body->velocity(), Vector3::zero);  // forces act in the next step
        fresh.Step(kStep);
        ExpectNear(body->velocity(), c.expected, 1e-5f);
        fresh.Step(kStep);
        ExpectNear(body->velocity(), c.expected, 1e-5f);  // and only once
    }
}

TEST_F(BodyTest, TorqueImpulseUsesTheInertiaOfTheShape) {
    GameObject* go = Place("ball", Vector3::zero);
    AddSphere(go, 0.5f);
    auto* body = AddBody(go, false, false);
    // Drag would slow the spin and spoil both the rate and the angle checked below.
    body->SetAngularDrag(0);
    body->AddTorque(Vector3(0, 0.1f, 0), ForceMode::Impulse);  // solid sphere: I = 2/5 m r^2 = 0.1
    Step();
    ExpectNear(body->angularVelocity(), Vector3(0, 1, 0), 1e-4f);
    // Positive about +Y turns forward towards right, as Quaternion::AngleAxis does.
    Run(49);
    // Step and Run(49) make 50 steps, one second in all, so 1 rad/s turns the ball by about 57.3
    // degrees.
    float turned = 1.0f * 50 * kStep * engine::Mathf::Rad2Deg;
    EXPECT_LT(
        engine::Quaternion::Angle(go->transform()->rotation(), engine::Quaternion::AngleAxis(turned, Vector3::up)),
        0.5f);
}

TEST_F(BodyTest, ConstraintsFreezeWorldAxes) {
    GameObject* go = Place("slider", Vector3(0, 5, 0));
    AddBox(go, Vector3::one);
    auto* body = AddBody(go, false);
    // Gravity stays on for this body, so the frozen Y axis has to hold against both gravity and
    // the upward push.
    body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    body->AddForce(Vector3(1, 1, 0), ForceMode::VelocityChange);
    body->AddTorque(Vector3(3, 3, 3), ForceMode::VelocityChange);
    Run(25);
    EXPECT_NEAR(go->transform()->position().y, 5.0f, 1e-5f);
    // Only the X part of the push survives: 1 unit/s over 25 steps of 0.02 s is 0.5.
    EXPECT_NEAR(go->transform()->position().x, 0.5f, 1e-4f);
    EXPECT_EQ(go->transform()->rotation(), engine::Quaternion::identity);
    // Lifting the constraints hands the body back to gravity, which shows that the height was held
    // by the flags alone.
    body->SetConstraints(RigidbodyConstraints::None);
    Run(10);
    EXPECT_LT(go->transform()->position().y, 5.0f);
}

TEST_F(BodyTest, MovePositionAndRotationPlaceAKinematicBodyAfterTheStep) {
    GameObject* go = Place("lift", Vector3::zero);
    AddBox(go, Vector3::one);
    auto* body = AddBody(go, true);
    body->MovePosition(Vector3(1, 2, 3));
    body->MoveRotation(engine::Quaternion::Euler(0, 90, 0));
    // The move calls only record a target; the transform stays put until the step applies it.
    EXPECT_EQ(go->transform()->position(), Vector3::zero);
    Step();
    EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(body->position(), Vector3(1, 2, 3));
    EXPECT_EQ(go->transform()->rotation(), engine::Quaternion::Euler(0, 90, 0));
    // No new target is given here, so the body must also not drift on with the speed that its last
    // move implied.
    Run(5);
    EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));  // kinematic bodies ignore gravity
}

TEST_F(BodyTest, KinematicBodyPushesADynamicOne) {
    GameObject* pusher = Place("pusher", Vector3(-2, 0, 0));
    AddBox(pusher, Vector3::one);
    auto* paddle = AddBody(pusher, true);
    GameObject* puck = Place("puck", Vector3(0, 0, 0));
    AddSphere(puck, 0.5f);
    AddBody(puck, false, false);
    for (int i = 1; i <= 50; ++i) {
        // The paddle advances 0.05 each step, 2.5 units/s, and ends at x = 0.5. Its front face
        // meets the puck at step 20, when its centre is at -1, and finishes at x = 1. An unmoved
        // puck would still be at 0, so passing 0.9 proves the push.
        paddle->MovePosition(Vector3(-2 + 0.05f * i, 0, 0));
        engine.Step(kStep);
    }
    EXPECT_GT(puck->transform()->position().x, 0.9f);
}

TEST_F(BodyTest, GameMovingATransformTeleportsItsBody) {
    GameObject* go = Place("crate", Vector3::zero);
    AddBox(go, Vector3::one);
    auto* body = AddBody(go, false, false);
    body->SetVelocity(Vector3(1, 0, 0));
    Step();
    // A transform written between steps wins over the position the simulation had reached, but the
    // velocity is kept. The next step therefore starts at 10 and adds 1 * 0.02, giving 10.02.
    go->transform()->SetPosition(Vector3(10, 0, 0));
    Step();
    ExpectNear(body->position(), Vector3(10 + kStep, 0, 0), 1e-4f);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-5f);
}

TEST_F(BodyTest, ChildColliderAddsToItsParentsBody) {
    GameObject* cart = Place("cart", Vector3(0, 2, 0));
    // The cart has no collider of its own. If the wheel's shape did not join this body, nothing
    // would stop the fall.
    auto* body = AddBody(cart, false);
    GameObject* wheel = Place("wheel", Vector3(1, 2, 0), cart->transform());
    AddSphere(wheel, 0.5f);
    GameObject* floor = Place("floor", Vector3(0, -0.5f, 0));
    AddBox(floor, Vector3(20, 1, 20));
    EXPECT_EQ(wheel->GetComponent<engine::SphereCollider>()->attachedRigidbody(), body);
    Run(100);
    // The wheel under the cart's object carries the cart: it rests on its wheel.
    EXPECT_NEAR(wheel->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(BodyTest, LayerMatrixAppliesToEachColliderOfABody) {
    GameObject* floor = Place("floor", Vector3(0, -0.5f, 0));
    AddBox(floor, Vector3(20, 1, 20));
    floor->SetLayer(10);
    Log(floor, "floor");
    // Only the pair 9 and 10 is switched off. The cart's left box is on layer 8 and its right one
    // on 9, so a filter that judged the body as a whole would treat both alike.
    engine::Physics::IgnoreLayerCollision(9, 10);
    GameObject* cart = Place("cart", Vector3(0, 1, 0));
    AddBody(cart, false);
    GameObject* left = Place("left", Vector3(-1, 1, 0), cart->transform());
    AddBox(left, Vector3(0.5f, 0.5f, 0.5f));
    left->SetLayer(8);
    GameObject* right = Place("right", Vector3(1, 1, 0), cart->transform());
    AddBox(right, Vector3(0.5f, 0.5f, 0.5f));
    right->SetLayer(9);
    for (int i = 0; i < 60; ++i) engine.Step(kStep);
    EXPECT_GT(std::count(journal.begin(), journal.end(), "floor.CollisionEnter(left)"), 0);
    // The floor is the one object with a log, and the name in brackets is the other side of the
    // contact, so no entry may name the right box.
    for (const std::string& entry : journal) EXPECT_EQ(entry.find("(right)"), std::string::npos) << entry;
    // The right side sinks through the floor while the left one rests on it.
    EXPECT_LT(right->transform()->position().y, left->transform()->position().y - 0.3f);
}

TEST_F(BodyTest, RejectsAMassThatIsNotPositive) {
    engine::LogCapture capture;
    GameObject* go = Place("crate", Vector3::zero);
    auto* body = AddBody(go, false);
    body->SetMass(0.0f);
    body->SetMass(-3.0f);
    // Zero and negative values leave the default mass of 1 in place, and each refused call logs
    // one entry.
    EXPECT_EQ(body->mass(), 1.0f);
    EXPECT_EQ(capture.entries().size(), 2u);
}

TEST_F(BodyTest, SameSceneGivesTheSameRun) {
    // Each call builds its own engine and copies the results into plain floats, because the crates
    // do not outlive that engine.
    auto run = [] {
        engine::Engine e;
        GameObject* floor = Place("floor", Vector3(0, -0.5f, 0));
        AddBox(floor, Vector3(20, 1, 20));
        std::vector<GameObject*> crates;
        // The sideways offsets repeat as 0, 0.3 and 0.6, so the crates land off centre on one
        // another. This exercises the contact solving, where a dependence on order would show.
        for (int i = 0; i < 8; ++i) {
            GameObject* go =
                Place("crate", Vector3(0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i), 0));
            AddBox(go, Vector3::one);
            AddBody(go, false);
            crates.push_back(go);
        }
        e.Run(120, kStep);
        std::vector<float> state;
        for (GameObject* go : crates) {
            Vector3 p = go->transform()->position();
            engine::Quaternion q = go->transform()->rotation();
            state.insert(state.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return state;
    };
    // Compared without a tolerance: the two runs must agree in all 56 numbers, seven for each of
    // eight crates.
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace physicstest
