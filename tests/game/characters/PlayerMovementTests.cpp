/*
 * Checks how stick input becomes movement, turning and animation for a player on a flat floor, and
 * how costume, vehicle, saved speed and outside factors change the speed. Each test calls Build
 * first, then sets the stick and steps the engine, and reads the results from the body, the brain
 * and the current costume's animator. Expected distances come from a base speed of 6 units a
 * second and a fixed step of 0.02 s, so 50 steps cover 6 units. Further tests cover jumping,
 * snapping to a point, upgrade events, the speed log and the developer panel.
 */
#include <cmath>

#include "engine/core/Quaternion.h"
#include "engine/platform/PlatformSystem.h"
#include "framework/ui/RangeInputField.h"
#include "game/carrying/IEditorPanel.h"
#include "game/characters/IPlayerEditorPanel.h"
#include "game/state/catalogue/CharacterItemEventListener.h"
#include "tests/game/characters/CharacterTestSupport.h"
#include "tests/support/game/FakeEditorPanel.h"

namespace character_testing {
namespace {

namespace RemoteConfigs = ZorvStudio::RemoteConfigs;

// "player floor": a 40 x 40 floor, the player's body on it, the stick, the camera.
class PlayerFloorTest : public CharacterTest {
protected:
    Player player;

    // Must run before a test touches the player, which is empty until then. The closing step gives
    // the scene one frame before the test changes anything. With a camera yaw of 0, stick right is
    // world +x.
    void Build(float cameraYaw = 0.0f) {
        MakeWallet();
        MakeJoystick();
        MakeFloor();
        MakeCamera(cameraYaw);
        player = MakePlayer();
        Step();
    }
    // Looked up by the current model on each call, so it follows SetModel. A pointer kept from
    // before a model change would belong to the old costume.
    engine::Animator* Costume() { return wardrobe[player.brain->currentModel].animator; }
    static float Yaw(const engine::Transform& t) { return t.eulerAngles().y; }
};

TEST_F(PlayerFloorTest, ASlightTiltMovesAtFullSpeedTurningAtTheSetRate) {
    Build();
    player.brain->SetModel(ModelType::Chef);  // no costume factor
    Tilt(0.05f, 0.0f);
    const engine::Vector3 start = player.object->transform()->position();
    float previousYaw = Yaw(*player.object->transform());
    float biggestTurn = 0.0f;
    // Fifty steps of 0.02 s make one second, so a speed of 6 gives the 6 units expected below even
    // though the stick is tilted by only 0.05.
    for (int i = 0; i < 50; ++i) {
        Step();
        float yaw = Yaw(*player.object->transform());
        float turn = std::fabs(yaw - previousYaw);
        // Undoes the wrap at 360: going from 359 to 1 degree reads as 358, which becomes a turn of
        // 2.
        if (turn > 180.0f) turn = 360.0f - turn;
        if (turn > biggestTurn) biggestTurn = turn;
        previousYaw = yaw;
    }
    const engine::Vector3 moved = player.object->transform()->position() - start;
    EXPECT_NEAR(moved.x, 6.0f, 1e-3f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
    // A rate of 720 degrees a second allows 14.4 degrees in one step; the small margin is for
    // rounding.
    EXPECT_LE(biggestTurn, 720.0f * kFixed + 1e-3f);
    EXPECT_NEAR(Yaw(*player.object->transform()), 90.0f, 1e-2f);
    EXPECT_NEAR(player.brain->inputMagnitude, 0.05f, 1e-4f);
    EXPECT_FLOAT_EQ(player.character->magnitude, player.brain->inputMagnitude);
    // The brain keeps the raw tilt of 0.05, while the animator gets 1, in line with moving at full
    // speed.
    EXPECT_NEAR(Costume()->GetFloat("Magnitude"), 1.0f, 1e-3f);
    EXPECT_FALSE(player.brain->isStopped);
}

TEST_F(PlayerFloorTest, TheCameraTurnsTheInput) {
    Build(90.0f);
    player.brain->SetModel(ModelType::Chef);
    Tilt(0.05f, 0.0f);
    const engine::Vector3 start = player.object->transform()->position();
    Step(50);
    const engine::Vector3 moved = player.object->transform()->position() - start;
    EXPECT_NEAR(moved.x, 0.0f, 1e-3f);
    // A camera turned 90 degrees about y has its right along world -z, so the same stick input now
    // covers its 6 units that way.
    EXPECT_NEAR(moved.z, -6.0f, 1e-3f);
}

TEST_F(PlayerFloorTest, ReleasingStopsTheBodyInTheLateStep) {
    Build();
    Tilt(0.5f, 0.5f);
    Step(5);
    EXPECT_FALSE(player.brain->isStopped);
    Release();
    // Set by hand after the release, so the body is surely moving and spinning when the step
    // begins. The zeros below can then come only from the stop.
    player.body->SetVelocity({1.0f, 0.0f, 1.0f});
    player.body->SetAngularVelocity({0.0f, 2.0f, 0.0f});
    Step();
    EXPECT_TRUE(player.brain->isStopped);
    EXPECT_EQ(player.body->velocity(), engine::Vector3::zero);
    EXPECT_EQ(player.body->angularVelocity(), engine::Vector3::zero);
    EXPECT_FLOAT_EQ(player.brain->inputMagnitude, 0.0f);
    // The body stops within one step, but the animator value is checked only after a further
    // second, which leaves it time to settle.
    Step(50);
    EXPECT_NEAR(Costume()->GetFloat("Magnitude"), 0.0f, 1e-3f);
}

TEST_F(PlayerFloorTest, DisabledMovementKeepsThePlayerStill) {
    Build();
    Tilt(0.9f, 0.0f);
    // Two separate switches hold the player here, movement first and then the mini game. The stick
    // stays tilted throughout, so standing still is due to the switch alone.
    player.brain->SetMovementActive(false);
    const engine::Vector3 start = player.object->transform()->position();
    Step(10);
    EXPECT_EQ(player.object->transform()->position(), start);
    player.brain->SetMovementActive(true);
    player.brain->SetMiniGameStatus(true);
    Step(10);
    EXPECT_EQ(player.object->transform()->position(), start);
    player.brain->SetMiniGameStatus(false);
    // At a speed of 6, ten steps cover 1.2 units, enough to pass the 1 unit asked for below.
    Step(10);
    EXPECT_GT(player.object->transform()->position().x, start.x + 1.0f);
}

TEST_F(PlayerFloorTest, JumpingLiftsTheModelAndMovesByFrameTime) {
    Build();
    player.brain->SetModel(ModelType::Chef);
    Tilt(0.9f, 0.0f);
    player.brain->ToggleCharacterJumping(true);
    engine::Transform* parent = player.brain->parentTransform.Get();
    const engine::Vector3 start = player.object->transform()->position();
    // The move must be 6 x 0.1 = 0.6 units, made once for the frame. If the fixed steps moved the
    // player as well, the distance would come out larger.
    engine.Step(0.1f);  // one frame of 0.1 s: five fixed steps, one Update
    EXPECT_EQ(player.brain->movementType, PlayerBrain::MovementType::Translate);
    EXPECT_GT(parent->localPosition().y, 0.0f);
    EXPECT_LT(parent->localPosition().y, 1.13f);
    EXPECT_NEAR((player.object->transform()->position() - start).x, 0.6f, 1e-3f);
    // The frames now add up to 0.15 s, by which time the lift has reached its full 1.13; after 0.1
    // s it was still on the way up.
    engine.Step(0.05f);
    EXPECT_NEAR(parent->localPosition().y, 1.13f, 1e-4f);
    player.brain->ToggleCharacterJumping(false);
    Step(10);
    EXPECT_NEAR(parent->localPosition().y, 0.0f, 1e-4f);
    EXPECT_EQ(player.brain->movementType, PlayerBrain::MovementType::Rigidbody);
}

// Speed after one movement step, by costume, vehicle, saved speed and remote factor.
TEST_F(PlayerFloorTest, SpeedFactorsMultiply) {
    // The first five fields are the inputs of a case. The last two are the expected speed and the
    // animator's SpeedMult, which is the speed divided by 6 up to a limit of 12.
    struct Case {
        ModelType model;
        VehicleType vehicle;
        float saved;
        float remoteVehicle;
        float creatives;
        float speed;
        float speedMult;
    };
    // Alien gives 6 x 1.5 = 9. A saved speed of 90 is 15 times the base, yet SpeedMult stops at 12
    // while the speed itself is not limited. Thor with a remote factor of 1 expects 1.35, but with
    // 1.1 expects the remote value instead. With no vehicle the remote 1.4 has no effect.
    const Case cases[] = {
        {ModelType::Chef, VehicleType::None, 6.0f, 1.4f, 1.0f, 6.0f, 1.0f},
        {ModelType::Alien, VehicleType::None, 6.0f, 1.4f, 1.0f, 9.0f, 1.5f},
        {ModelType::Chef, VehicleType::None, 90.0f, 1.4f, 1.0f, 90.0f, 12.0f},
        {ModelType::Chef, VehicleType::Thor, 6.0f, 1.0f, 1.0f, 6.0f * 1.35f, 1.35f},
        {ModelType::Chef, VehicleType::Thor, 6.0f, 1.1f, 1.0f, 6.0f * 1.1f, 1.1f},
        {ModelType::Chef, VehicleType::Hoverboard, 6.0f, 2.0f, 1.0f, 12.0f, 2.0f},
        {ModelType::Chef, VehicleType::None, 6.0f, 1.4f, 2.0f, 12.0f, 2.0f},
    };
    Build();
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index++);
        // The remote factor and the saved speed are put in place before the player is made again,
        // so the new player starts from this case's values and carries nothing over from the last
        // one.
        RemoteConfigs::RemoteConfig configs;
        configs.rwVehicleSpeedFactor = c.remoteVehicle;
        RemoteConfigs::RemoteConfigData::SetConfigs(configs);
        ZorvStudio::ArcadeIdleSystem::IdleInventory::GetCharacterData(playerItem)->movementSpeed = c.saved;
        engine::Object::Destroy(player.object);
        player = MakePlayer();
        Step();
        player.brain->SetModel(c.model);
        player.brain->SetVehicle(c.vehicle);
        player.brain->SetMoveSpeedCreativesFactor(c.creatives);
        Tilt(0.9f, 0.0f);
        EXPECT_NEAR(player.brain->speed(), c.speed, 1e-4f);
        EXPECT_NEAR(Costume()->GetFloat("SpeedMult"), c.speedMult, 1e-4f);
        Release();
    }
}

TEST_F(PlayerFloorTest, ALevelUpgradeOfItsOwnItemTakesTheNewSpeed) {
    Build();
    auto other = MakePlayerItem("other", 7.0f);
    auto data = ZorvStudio::ArcadeIdleSystem::IdleInventory::GetCharacterData(playerItem);
    data->movementSpeed = 8.0f;
    // The saved speed is already 8 at this point, so staying at 6 shows that an upgrade of another
    // item is ignored, not that there was nothing new to read.
    player.brain->OnCharacterLevelUpgrade(other);
    EXPECT_FLOAT_EQ(player.brain->forwardSpeed, 6.0f);
    player.brain->OnCharacterLevelUpgrade(playerItem);
    EXPECT_FLOAT_EQ(player.brain->forwardSpeed, 8.0f);
}

TEST_F(PlayerFloorTest, TheUpgradeEventReachesTheBrainThroughItsListener) {
    Build();
    using ZorvStudio::ArcadeIdleSystem::CharacterItemEvent;
    auto upgraded = std::make_shared<CharacterItemEvent>();
    engine::GameObject* go = engine::GameObject::Create("Listener");
    // Kept inactive until the event and the response are both set, so the listener wakes with its
    // event in place.
    go->SetActive(false);
    auto* listener = go->AddComponent<ZorvStudio::ArcadeIdleSystem::CharacterItemEventListener>();
    listener->gameEvent = upgraded;
    listener->eventResponse.Attach([this](std::shared_ptr<ZorvStudio::ArcadeIdleSystem::CharacterItem> item) {
        player.brain->OnCharacterLevelUpgrade(item);
    });
    go->SetActive(true);
    // Saved before the event is raised, because the handler takes the speed from the saved data
    // and the event carries only the item.
    ZorvStudio::ArcadeIdleSystem::IdleInventory::GetCharacterData(playerItem)->movementSpeed = 7.5f;
    upgraded->Raise(playerItem);
    EXPECT_FLOAT_EQ(player.brain->forwardSpeed, 7.5f);
}

TEST_F(PlayerFloorTest, SnapPointPlacesThePlayerWithItsColliderOff) {
    Build();
    engine::GameObject* point = engine::GameObject::Create("Point");
    point->transform()->SetPosition({3.0f, 0.52f, -2.0f});
    point->transform()->SetEulerAngles({0.0f, -90.0f, 0.0f});
    engine::Collider* collider = player.brain->collider.Get();
    // Gives the body some speed first, so the zero velocity checked below shows that snapping
    // cleared it.
    player.body->SetVelocity({1.0f, 0.0f, 0.0f});
    player.brain->SnapPoint(*point->transform());
    EXPECT_FALSE(collider->enabled());
    EXPECT_EQ(player.body->velocity(), engine::Vector3::zero);
    // The collider is still off after 10 steps (0.2 s) and must be on again after 16 (0.32 s), so
    // a change to the delay has to stay between those two.
    Step(10);
    EXPECT_FALSE(collider->enabled());
    Step(6);
    EXPECT_TRUE(collider->enabled());
    EXPECT_NEAR(engine::Vector3::Distance(player.object->transform()->position(), {3.0f, 0.52f, -2.0f}), 0.0f, 1e-3f);
    // The point was turned to -90 degrees, which reads back as 270 because the angles are reported
    // from 0 to 360.
    EXPECT_NEAR(player.object->transform()->eulerAngles().y, 270.0f, 1e-2f);
}

TEST_F(PlayerFloorTest, LogSpeedWritesItsSevenLines) {
    Build();
    player.brain->SetModel(ModelType::Chef);
    // Drops whatever building the scene logged, so the single entry counted below is the one from
    // LogSpeed.
    log.Clear();
    player.brain->LogSpeed();
    ASSERT_EQ(log.entries().size(), 1u);
    // The whole text is compared, so a changed label, order or number format fails. The vehicle
    // factor prints as 1.4 even with no vehicle, and the current speed is 0 because the stick was
    // never tilted.
    EXPECT_EQ(log.entries()[0].message,
              "_vehicleSpeedFactor: 1.4\nRemote rwVehicleSpeedFactor: 1.4\nMove Speed Factor: 1\n"
              "Forward Speed: 6\nCurrent Speed: 0\nCurrent Vehicle: None\nCurrent Model: Chef\n");
}

TEST_F(PlayerFloorTest, StopAndVisibility) {
    Build();
    Tilt(0.9f, 0.0f);
    Step(20);
    // No step follows, so the animator must drop to 0 inside the call itself, even with the stick
    // still tilted.
    player.brain->StopCharacter();
    EXPECT_FLOAT_EQ(Costume()->GetFloat("Magnitude"), 0.0f);
    engine::GameObject* group = engine::GameObject::Create("Group");
    engine::GameObject* visibility = engine::GameObject::Create("Visibility");
    player.brain->playerGroup = group;
    player.brain->visibilityGroup = visibility;
    player.brain->SetPlayerVisibility(false);
    EXPECT_FALSE(group->activeSelf());
    EXPECT_FALSE(visibility->activeSelf());
    player.brain->SetPlayerVisibility(true);
    EXPECT_TRUE(group->activeSelf() && visibility->activeSelf());
}

}  // namespace
}  // namespace character_testing

namespace character_testing {
namespace {

// The field pointer is borrowed and stays null until the test sets it; the field itself belongs to
// its own game object.
class FakePanel : public game_testing::FakeEditorPanelOn<engine::Behaviour, IPlayerEditorPanel> {
public:
    ZorvStudio::RangeInputField* speed = nullptr;
    ZorvStudio::RangeInputField* playerSpeedMultiplier() const override { return speed; }
};

TEST_F(PlayerFloorTest, TheDeveloperPanelShowsAndSetsTheCustomFactor) {
    engine::PlatformSystem::Current().app().settings().developmentBuild = true;  // the panel exists only there
    Build();
    auto* panel = fakes->AddComponent<FakePanel>();
    engine::GameObject* fieldObject = engine::GameObject::Create("Speed");
    panel->speed = fieldObject->AddComponent<ZorvStudio::RangeInputField>();
    // Raises the top of the range to 5, so that the 3 sent by the slider below lies inside it.
    panel->speed->sliderMaxValue = 5.0f;
    player.brain->SetMoveSpeedCreativesFactor(1.5f);
    // The directions are easy to mix up: SetEditorPanelValues copies the brain's factor into the
    // panel, here 1.5, and GetEditorPanelValues reads the panel back into the brain, here 3.
    player.brain->SetEditorPanelValues(*panel);
    EXPECT_FLOAT_EQ(panel->speed->Value(), 1.5f);
    panel->speed->OnSliderChanged(3.0f);
    player.brain->GetEditorPanelValues(*panel);
    EXPECT_FLOAT_EQ(player.brain->customSpeedFactor(), 3.0f);
}

}  // namespace
}  // namespace character_testing
