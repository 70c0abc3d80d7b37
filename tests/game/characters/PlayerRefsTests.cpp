/*
 * Drives the player hub through changes of area level and checks what moves with the player: its
 * position, character item, stack and vehicle. The fixture ties a hub with a Pizza entry at the
 * origin and a Donut entry at (30, 0, 10) to a real game manager, then runs one step before a test
 * begins. Tests call the game manager or the hub and read the result from the entries and the
 * player's brain, which must agree. The hub is also read through its interfaces, for movement,
 * money settings, camera and player position.
 */
#include "framework/core/scene/CurrentLevelCamera.h"
#include "game/state/GameStateHooks.h"
#include "tests/game/characters/CharacterTestSupport.h"

namespace character_testing {
namespace {

using Game::Scripts::Managers::GameManager;

// "two areas": the hub is the real game manager's; Pizza and Donut entries with their own items.
class TwoAreasTest : public CharacterTest {
protected:
    GameManager* gameManager = nullptr;
    Player player;
    PlayerRefs* refs = nullptr;

    TwoAreasTest() {
        MakeWallet();
        MakeJoystick();
        MakeFloor(80.0f);
        gameManager = MakeGameManager();
        player = MakePlayer();
        refs = MakePlayerRefs(player, {{GameAreaLevel::Pizza, {0, 0, 0}}, {GameAreaLevel::Donut, {30, 0, 10}}});
        gameManager->playerRefs = refs;
        Step();
    }
    // Gives the hub's own live entry, not a copy, so a test sees later writes and can compare
    // addresses.
    GameAreaLevelReference* Entry(GameAreaLevel area) { return refs->FindArea(area); }
};

// No area change has happened yet, so these positions can only come from the points handed to
// MakePlayerRefs.
TEST_F(TwoAreasTest, LastPositionsStartAtTheTeleportPoints) {
    EXPECT_EQ(Entry(GameAreaLevel::Pizza)->lastPosition, engine::Vector3(0, 0, 0));
    EXPECT_EQ(Entry(GameAreaLevel::Donut)->lastPosition, engine::Vector3(30, 0, 10));
    EXPECT_EQ(refs->areaRefDic.size(), 2u);
}

TEST_F(TwoAreasTest, AnAreaChangeMovesThePlayerAndKeepsWhereItWas) {
    player.brain->SetModel(ModelType::Chef);
    player.brain->SetVehicle(VehicleType::Thor);
    // A spot away from the Pizza teleport point, so that a saved position can be told from the
    // starting (0, 0, 0).
    player.object->transform()->SetPosition({4.0f, 0.52f, 2.0f});
    Step();
    gameManager->SetCurrentAreaLevel(GameAreaLevel::Donut);
    EXPECT_NEAR(engine::Vector3::Distance(Entry(GameAreaLevel::Pizza)->lastPosition, {4.0f, 0.52f, 2.0f}), 0.0f, 1e-3f);
    // x and z come from the Donut entry, but y stays at the 0.52 the player had before, not the
    // entry's 0.
    const engine::Vector3 at = player.object->transform()->position();
    EXPECT_NEAR(at.x, 30.0f, 1e-4f);
    EXPECT_NEAR(at.y, 0.52f, 1e-3f);
    EXPECT_NEAR(at.z, 10.0f, 1e-4f);
    EXPECT_NEAR(player.object->transform()->eulerAngles().y, 180.0f, 1e-3f);
    EXPECT_EQ(player.brain->characterItem, donutItem);
    EXPECT_FLOAT_EQ(player.brain->forwardSpeed, 7.0f);
    // The vehicle is noted under the area where it was chosen. Donut's entry stays at None
    // although the player is still riding Thor there.
    EXPECT_EQ(Entry(GameAreaLevel::Pizza)->vehicleType, VehicleType::Thor);
    EXPECT_EQ(Entry(GameAreaLevel::Donut)->vehicleType, VehicleType::None);
    EXPECT_EQ(player.brain->currentVehicle, VehicleType::Thor);
    // The Donut stack is the one in use and listening.
    auto* donutStack = Entry(GameAreaLevel::Donut)->idleStack.Get();
    // Brain and character each hold their own reference to the stack, so both have to follow the
    // change.
    EXPECT_EQ(player.brain->stacker.Get(), donutStack);
    EXPECT_EQ(player.character->idleStack(), donutStack);
    // A count of 2 would mean that the Pizza stack was still subscribed, and 0 that the Donut
    // stack never was.
    EXPECT_EQ(player.character->zoneWaitCompleted()->handlerCount(), 1u);
    EXPECT_TRUE(donutStack->groupObject->activeSelf());
    EXPECT_FALSE(Entry(GameAreaLevel::Pizza)->idleStack->groupObject->activeSelf());

    // Back again: the Donut spot is kept and the Pizza one used.
    Step();
    gameManager->SetCurrentAreaLevel(GameAreaLevel::Pizza);
    // Returning uses the position saved on leaving, x = 4, and not the Pizza teleport point's 0.
    EXPECT_NEAR(Entry(GameAreaLevel::Donut)->lastPosition.x, 30.0f, 1e-3f);
    EXPECT_NEAR(player.object->transform()->position().x, 4.0f, 1e-3f);
    EXPECT_EQ(player.brain->characterItem, playerItem);
}

// A room is written into the entry of the area passed along, while areaLevelRef stays null until
// the first area change sets it.
TEST_F(TwoAreasTest, TheGameManagerWritesLandInTheEntries) {
    gameManager->SetCurrentRoom(Game::Scripts::Managers::RoomType::Cafe, GameAreaLevel::Pizza);
    EXPECT_EQ(Entry(GameAreaLevel::Pizza)->lastVisitedRoomType, Game::Scripts::Managers::RoomType::Cafe);
    EXPECT_EQ(gameManager->areaLevelRef(), nullptr);
    gameManager->SetCurrentAreaLevel(GameAreaLevel::Donut);
    EXPECT_EQ(gameManager->areaLevelRef(), Entry(GameAreaLevel::Donut));
}

TEST_F(TwoAreasTest, MovementSwitchesThroughTheHub) {
    Game::Scripts::Managers::IPlayerRefs* hub = refs;
    hub->SetMovementActive(false);
    EXPECT_TRUE(player.brain->isMovementDisabled());
    // The tilt comes after the switch and lasts through the ten steps, so only the disabled
    // movement can hold the player still.
    Tilt(0.9f, 0.0f);
    const engine::Vector3 start = player.object->transform()->position();
    Step(10);
    EXPECT_EQ(player.object->transform()->position(), start);
    hub->SetMovementActive(true);
    EXPECT_FALSE(player.brain->isMovementDisabled());
}

// Income below 1 is raised to 1: 0.5 gives 1, 1 gives 1 and 2.5 gives 2.5. No step runs between
// the write and the reads, so hub and brain must both work from the current income.
TEST_F(TwoAreasTest, TheMoneyMultiplierIsTheIncomeAtLeastOne) {
    auto data = ZorvStudio::ArcadeIdleSystem::IdleInventory::GetCharacterData(playerItem);
    for (auto [income, multiplier] : {std::pair{0.5f, 1.0f}, std::pair{1.0f, 1.0f}, std::pair{2.5f, 2.5f}}) {
        data->income = income;
        EXPECT_FLOAT_EQ(refs->MoneyMultiplier(), multiplier) << income;
        EXPECT_FLOAT_EQ(player.brain->GetMoneyMultiplier(), multiplier) << income;
    }
}

TEST_F(TwoAreasTest, WhileEnabledTheHubOffersTheCameraAndThePlayersPosition) {
    using ZorvStudio::ArcadeIdleSystem::GameStateHooks;
    engine::Camera* cam = MakeCamera(0.0f);
    refs->mainCam = cam;
    EXPECT_EQ(ZorvStudio::CurrentLevelCamera::Current()->mainCamera(), cam->transform());
    // Has to be an assertion that ends the test, since the next line dereferences the optional.
    ASSERT_TRUE(GameStateHooks::PlayerPosition().has_value());
    EXPECT_EQ(*GameStateHooks::PlayerPosition(), player.object->transform()->position());
    // Disabling the hub withdraws both offers at once, without a step in between.
    refs->SetEnabled(false);
    EXPECT_EQ(ZorvStudio::CurrentLevelCamera::Current()->mainCamera(), nullptr);
    EXPECT_FALSE(GameStateHooks::PlayerPosition().has_value());
    // No longer listening: an area change leaves the player where it is.
    const engine::Vector3 at = player.object->transform()->position();
    gameManager->SetCurrentAreaLevel(GameAreaLevel::Donut);
    EXPECT_EQ(player.object->transform()->position(), at);
}

// Values are written to the fields of PlayerRefs and read back through IPlayerHub, so each
// accessor must reach the matching field. The brain object and the character come from the
// fixture's own wiring.
TEST_F(TwoAreasTest, TheCarryingCodeReadsTheHubsMoneySettings) {
    ZorvStudio::ArcadeIdleSystem::IPlayerHub* hub = refs;
    engine::Camera* cam = MakeCamera(0.0f);
    engine::Transform* point = engine::GameObject::Create("MoneyPoint")->transform();
    refs->mainCam = cam;
    refs->moneyPoint = point;
    refs->jumpDuration = 0.4f;
    ZorvStudio::ArcadeIdleSystem::IdleInventory::GetCharacterData(playerItem)->income = 2.5f;
    EXPECT_EQ(hub->moneyCollectType(), ZorvStudio::ArcadeIdleSystem::MoneyCollectType::UIFloater);
    EXPECT_EQ(hub->mainCam(), cam);
    EXPECT_EQ(hub->moneyPoint(), point);
    EXPECT_FLOAT_EQ(hub->moneyJumpDuration(), 0.4f);
    EXPECT_FLOAT_EQ(hub->MoneyMultiplier(), 2.5f);
    EXPECT_EQ(hub->playerBrainObject(), player.object);
    EXPECT_EQ(hub->character(), player.character);
}

TEST_F(TwoAreasTest, DuplicatesKeepTheFirstAndAMissingAreaChangesNothing) {
    engine::GameObject* go = engine::GameObject::Create("Hub2");
    // The dictionaries are built on activation, so the object stays inactive until its lists are
    // filled.
    go->SetActive(false);
    auto* hub = go->AddComponent<PlayerRefs>();
    auto first = std::make_shared<GameAreaLevelReference>();
    first->roomReferences = {{Game::Scripts::Managers::RoomType::Factory},
                             {Game::Scripts::Managers::RoomType::Factory}};
    // Neither entry sets an area, so both carry the default, Pizza, and collide under the same
    // key.
    auto second = std::make_shared<GameAreaLevelReference>();
    hub->areaRefList = {first, second};
    go->SetActive(true);
    EXPECT_EQ(hub->FindArea(GameAreaLevel::Pizza), first.get());
    EXPECT_EQ(first->roomDic.size(), 1u);
    EXPECT_TRUE(log.Contains("listed twice in areaRefList"));
    EXPECT_TRUE(log.Contains("listed twice in area 0"));
    // Writing the field directly makes Donut current although this hub has no entry for it. The
    // vehicle change must then be logged and dropped, leaving the Pizza entry at None.
    gameManager->currentAreaLevel = GameAreaLevel::Donut;
    hub->SetCurrentVehicleType(VehicleType::Thor);
    EXPECT_TRUE(log.Contains("no areaRefDic entry for area 1"));
    EXPECT_EQ(first->vehicleType, VehicleType::None);
}

}  // namespace
}  // namespace character_testing
