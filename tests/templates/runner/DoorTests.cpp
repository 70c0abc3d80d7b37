// Math doors and the self-closing hinge door.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/rendering/Mesh.h"
#include "engine/core/rendering/MeshFilter.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "templates/runner/Door.h"
#include "templates/runner/HingeDoor.h"
#include "tests/templates/runner/RunnerFixture.h"

using namespace runner_testing;
using Game::Scripts::Runner::Door;
using Game::Scripts::Runner::DoorItem;
using Game::Scripts::Runner::DoorType;
using Game::Scripts::Runner::HingeDoor;
using Game::Scripts::Runner::OperationType;

namespace {

// Stores the colour under the door's own property name, since the looks tests read it back with
// Door::kColor.
std::shared_ptr<engine::Material> Coloured(const char* name, engine::Color color) {
    auto material = std::make_shared<engine::Material>(name);
    material->SetColor(Door::kColor, color);
    return material;
}

struct DoorTest : RunnerTest {
    // Returns a door with all its parts assigned but not yet stepped. Callers that check the look
    // step once first, so that the door starts and applies its material and texts.
    Door* Make(DoorItem item) {
        engine::GameObject* go = engine::GameObject::Create("Door");
        go->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Primitive(engine::PrimitiveShape::Cube);
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        auto* title = engine::GameObject::Create("Title", go->transform())->AddComponent<engine::TextMeshProUGUI>();
        auto* operation =
            engine::GameObject::Create("Operation", go->transform())->AddComponent<engine::TextMeshProUGUI>();
        auto* door = go->AddComponent<Door>();
        door->doorItem = item;
        door->objRenderer = renderer;
        door->positiveMaterial = Coloured("Positive", engine::Color::green);
        door->negativeMaterial = Coloured("Negative", engine::Color::red);
        door->neutralMaterial = Coloured("Neutral", engine::Color::gray);
        door->titleText = title;
        door->operationText = operation;
        return door;
    }
};

struct LookCase {
    const char* name;
    DoorItem item;
    const char* material;
    const char* text;
};

class DoorLooks : public DoorTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(DoorLooks, TheMaterialFollowsTheTypeAndTheTextTheOperation) {
    const LookCase c = GetParam();
    Door* door = Make(c.item);
    Step();
    EXPECT_EQ(door->objRenderer->sharedMaterial->name(), c.material);
    // The renderer's own colour has to match the colour stored in the chosen material; swapping
    // the material alone would not satisfy this.
    EXPECT_EQ(door->objRenderer->color, door->objRenderer->sharedMaterial->GetColor(Door::kColor));
    EXPECT_EQ(door->operationText->text(), c.text);
    EXPECT_EQ(door->titleText->text(), c.item.title);
}

// The type alone picks the material and the operation alone picks the sign. Whole factors show no
// decimals, as in "+5", while 1.5 keeps its fraction as "x1.5".
INSTANTIATE_TEST_SUITE_P(
    Table, DoorLooks,
    ::testing::Values(
        LookCase{"add", {DoorType::Positive, OperationType::Add, 5.0f, "more"}, "Positive", "+5"},
        LookCase{"subtract", {DoorType::Negative, OperationType::Subtract, 5.0f, "less"}, "Negative", "-5"},
        LookCase{"multiply", {DoorType::Positive, OperationType::Multiply, 2.0f, ""}, "Positive", "x2"},
        LookCase{"divide", {DoorType::Neutral, OperationType::Divide, 2.0f, "half"}, "Neutral", "/2"},
        LookCase{"fraction", {DoorType::Positive, OperationType::Multiply, 1.5f, ""}, "Positive", "x1.5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DoorTest, ThePlayerTriggersTheDoorAndItsNeighboursOnceAndTypesChangeTheLook) {
    Door* left = Make({DoorType::Positive, OperationType::Add, 5.0f, ""});
    Door* right = Make({DoorType::Negative, OperationType::Subtract, 3.0f, ""});
    // The two doors name each other, so passing the trigger on must end at a door that is already
    // triggered or it would run in a circle.
    left->neighbourDoors = {right};
    right->neighbourDoors = {left};
    Step();
    left->OnTriggerEnter(Tagged("Enemy"));
    EXPECT_FALSE(left->isTriggered);
    left->OnTriggerEnter(Tagged("Player"));
    EXPECT_TRUE(left->isTriggered);
    EXPECT_TRUE(right->isTriggered);
    // A neighbour already triggered does nothing more.
    right->isTriggered = true;
    // Sets up a state that play does not reach in this test: the right door is spent and the left
    // one is fresh. If the right door still passed the trigger on, the left one would turn true.
    left->isTriggered = false;
    right->OnTriggerEnter(Tagged("Player"));
    EXPECT_FALSE(left->isTriggered);

    left->SetType(DoorType::Neutral);
    EXPECT_EQ(left->objRenderer->sharedMaterial->name(), "Neutral");
    EXPECT_EQ(left->objRenderer->color, engine::Color::gray);
    // Goes back to the type the door was made with, undoing SetType(Neutral), and applies the
    // matching material at once, without a step.
    left->Reset();
    EXPECT_EQ(left->doorItem.type, DoorType::Positive);
    EXPECT_EQ(left->objRenderer->sharedMaterial->name(), "Positive");
}

struct ValueCase {
    const char* name;
    OperationType operation;
    float factor;
    float value;
    float result;
};

class DoorValues : public DoorTest, public ::testing::WithParamInterface<ValueCase> {};

// Needs no step: the result depends on the door item and the value passed in. The log line is
// expected just for a division by 0 of a value other than 0.
TEST_P(DoorValues, CalculateValue) {
    const ValueCase c = GetParam();
    Door* door = Make({DoorType::Positive, c.operation, c.factor, ""});
    EXPECT_FLOAT_EQ(door->CalculateValue(c.value), c.result);
    EXPECT_EQ(log.Contains("factor of 0"), c.operation == OperationType::Divide && c.factor == 0.0f && c.value != 0.0f);
}

// Add and subtract give the new total, 10 + 5 = 15 and 10 - 5 = 5, but multiply and divide give
// the difference. Ten times 3 is 30, a gain of 20; ten over 2 is 5, a loss of 5. A value of 0
// stays 0, and a factor of 0 in a division or an unknown operation returns the value unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, DoorValues,
    ::testing::Values(ValueCase{"zeroStaysZero", OperationType::Multiply, 3.0f, 0.0f, 0.0f},
                      ValueCase{"add", OperationType::Add, 5.0f, 10.0f, 15.0f},
                      ValueCase{"subtract", OperationType::Subtract, 5.0f, 10.0f, 5.0f},
                      ValueCase{"multiplyGivesTheGain", OperationType::Multiply, 3.0f, 10.0f, 20.0f},
                      ValueCase{"divideGivesTheLoss", OperationType::Divide, 2.0f, 10.0f, 5.0f},
                      ValueCase{"divideByZeroKeepsTheValue", OperationType::Divide, 0.0f, 10.0f, 10.0f},
                      ValueCase{"unknownOperation", static_cast<OperationType>(7), 3.0f, 10.0f, 10.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerTest, APushedHingeDoorSwingsBackToClosed) {
    engine::GameObject* go = engine::GameObject::Create("HingeDoor");
    // The door is 1 wide and centred at x = 0.5, so the anchor at -0.5 puts the hinge on its edge
    // at x = 0.
    go->transform()->SetPosition({0.5f, 0.0f, 0.0f});
    go->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 2.0f, 0.1f});
    auto* body = go->AddComponent<engine::Rigidbody>();
    // Without gravity, the push and the hinge's motor are what turns the door.
    body->SetUseGravity(false);
    auto* hinge = go->AddComponent<engine::HingeJoint>();
    hinge->SetAnchor({-0.5f, 0.0f, 0.0f});
    hinge->SetAxis(engine::Vector3::up);
    hinge->SetUseMotor(true);
    hinge->SetMotor({0.0f, 0.5f});
    auto* door = go->AddComponent<HingeDoor>();
    Step(2);
    // A velocity change ignores the mass, so the push is the same however heavy the body is.
    body->AddTorque({0.0f, 4.0f, 0.0f}, engine::ForceMode::VelocityChange);
    float widest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Step();
        // Keeps the largest opening in either direction. The check that it passed 10 degrees
        // matters for the end of the test, as a door that never moved would also finish within 1
        // degree of closed.
        widest = std::max(widest, std::fabs(hinge->angle()));
        // Each step the motor aims at twice the angle back.
        EXPECT_NEAR(hinge->motor().targetVelocity, -2.0f * door->_angle, 1e-4f);
    }
    EXPECT_GT(widest, 10.0f);
    // Long enough for the swing to die down, since the motor slows as the angle shrinks and closes
    // the door gradually.
    Step(300);
    EXPECT_LT(std::fabs(hinge->angle()), 1.0f);
}

TEST_F(RunnerTest, AHingeDoorWithoutAJointLogs) {
    engine::GameObject::Create("Loose")->AddComponent<HingeDoor>();
    // Two steps with a count of one: the missing joint is reported once, not on each frame.
    Step(2);
    EXPECT_EQ(log.Count("no HingeJoint"), 1);
}

}  // namespace
