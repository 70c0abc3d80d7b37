// Room borders: leaving a border volume puts the player in the nearer room.
#include "engine/physics/Physics.h"
#include "game/buildings/cafe/QueueOrder.h"
#include "game/buildings/cafe/RoomChecker.h"
#include "game/buildings/cafe/RoomZoneEvent.h"
#include "game/characters/player/GameAreaLevelReference.h"
#include "game/state/managers/GameManager.h"

#include "BuildingTestSupport.h"

namespace building_testing {
namespace {

using Managers::RoomType;

// A border between Factory (target at x −5) and Cafe (x +5), the player crossing it.
class RoomBorderTest : public BuildingTest {
protected:
    RoomChecker* checker = nullptr;
    engine::Collider* playerCollider = nullptr;

    void SetUp() override {
        MakeWorld();
        // The checker records the last visited room in this area's entry, which the first test
        // reads back, so the entry must exist before a crossing.
        playerRefs->areaRefDic[GameAreaLevel::Pizza] = std::make_shared<GameAreaLevelReference>();
        playerCollider = playerCharacter->GetComponent<engine::CapsuleCollider>();
        engine::GameObject* border = engine::GameObject::Create("Border");
        // Inactive until both rooms and their targets are set, so the checker wakes with complete
        // data.
        border->SetActive(false);
        checker = border->AddComponent<RoomChecker>();
        checker->mainRoom = {RoomType::Factory, engine::GameObject::Create("Factory target")->transform()};
        checker->nextRoom = {RoomType::Cafe, engine::GameObject::Create("Cafe target")->transform()};
        checker->mainRoom.targetTransform->SetPosition({-5, 0, 0});
        checker->nextRoom.targetTransform->SetPosition({5, 0, 0});
        border->SetActive(true);
        Step();
    }
    // Enters, moves the player and leaves, all by direct calls. The position at the moment of
    // leaving is what decides the room.
    RoomType Cross(float leaveAtX) {
        checker->OnTriggerEnter(*playerCollider);
        playerCharacter->transform()->SetPosition({leaveAtX, 0, 0});
        checker->OnTriggerExit(*playerCollider);
        return Managers::GameManager::Instance()->currentRoom;
    }
};

TEST_F(RoomBorderTest, LeavingNearerTheCafeEntersItAndMidwayIsTheMainRoom) {
    // At x 4 the player is 9 from the Factory target and 1 from the Cafe target.
    playerCharacter->transform()->SetPosition({4, 0, 0});
    checker->OnTriggerEnter(*playerCollider);
    EXPECT_EQ(Managers::GameManager::Instance()->currentRoom, RoomType::Factory);  // entering changes nothing
    checker->OnTriggerExit(*playerCollider);
    EXPECT_EQ(Managers::GameManager::Instance()->currentRoom, RoomType::Cafe);
    EXPECT_EQ(playerRefs->FindArea(GameAreaLevel::Pizza)->lastVisitedRoomType, RoomType::Cafe);
    // At x 0 both targets are 5 away, and the tie goes to the main room. At x -1 the distances are
    // 4 and 6, so the Factory wins outright.
    EXPECT_EQ(Cross(0.0f), RoomType::Factory);
    EXPECT_EQ(Cross(-1.0f), RoomType::Factory);
}

// Real physics: the border volume sits on a layer the AI's layer ignores, so an AI walking
// through is never reported, while the player walking through is.
TEST_F(RoomBorderTest, AnAiWalkingThroughChangesNothingThePlayerDoes) {
    constexpr int kBorderLayer = 12, kAiLayer = 9, kPlayerLayer = 8;
    // Only the pair of border and AI is switched off; the player's layer still meets the border.
    engine::Physics::IgnoreLayerCollision(kBorderLayer, kAiLayer);
    checker->gameObject()->SetLayer(kBorderLayer);
    auto* volume = checker->gameObject()->AddComponent<engine::BoxCollider>();
    volume->SetIsTrigger(true);
    // Around the origin this spans x -0.5 to 0.5 and z -2 to 2, so a walk along z 0 passes right
    // through it.
    volume->SetSize({1, 4, 4});
    playerCharacter->gameObject()->SetLayer(kPlayerLayer);
    // Parked at z 10, outside the volume, while the AI walks.
    playerCharacter->transform()->SetPosition({-3, 0, 10});
    engine::GameObject* ai = engine::GameObject::Create("Worker");
    ai->SetLayer(kAiLayer);
    ai->transform()->SetPosition({-3, 0, 0});
    // Kinematic, so the simulation does not push the AI around while the walk sets its position.
    ai->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    ai->AddComponent<engine::CapsuleCollider>();
    ai->AddComponent<Character>()->SetCharacterType(CharacterType::AI);
    // Moves from x -3 to x 3 in steps of 0.1, with a frame after each, so that physics sees the
    // body before, inside and beyond the volume.
    auto walk = [&](engine::Transform& t, float z) {
        for (int i = 0; i <= 60; ++i) {
            t.SetPosition({-3.0f + 0.1f * i, 0, z});
            Step();
        }
    };
    // The AI goes first, while the room is still the Factory, so a change here could only come
    // from the AI.
    walk(*ai->transform(), 0.0f);
    EXPECT_EQ(Managers::GameManager::Instance()->currentRoom, RoomType::Factory);
    // The player leaves the volume on its far side, at x above 0.5 and so nearer to the Cafe
    // target.
    walk(*playerCharacter->transform(), 0.0f);
    EXPECT_EQ(Managers::GameManager::Instance()->currentRoom, RoomType::Cafe);
}

TEST_F(RoomBorderTest, TheRoomZoneEventSwitchesItsColliderOn) {
    engine::GameObject* zone = engine::GameObject::Create("Room zone");
    auto* box = zone->AddComponent<engine::BoxCollider>();
    // Starts switched off, so the final check can pass only through the event.
    box->SetEnabled(false);
    auto* event = zone->AddComponent<RoomZoneEvent>();
    event->myCollider = box;
    event->EnableCollider();
    EXPECT_TRUE(box->enabled());
}

// A queue zone with the player, an AI worker and the manager passing through.
TEST(QueueOrderTest, AnAiWaitsOutsideWhileThePlayerIsInside) {
    // This test has no fixture, so it makes its own engine, before the first game object is
    // created.
    engine::testing::TempFolder folder;
    engine::Engine engine(engine::EngineSettings{folder.path().string()});
    auto* queue = engine::GameObject::Create("Queue")->AddComponent<QueueOrder>();
    // Returns the collider for the trigger calls and the character for reading the result. The
    // idle stack is assigned here because it holds the canJoinZone flag that the checks read.
    auto make = [](const char* name, CharacterType type) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* collider = go->AddComponent<engine::CapsuleCollider>();
        auto* character = go->AddComponent<Character>();
        character->SetCharacterType(type);
        character->SetIdleStack(go->AddComponent<ZorvStudio::ArcadeIdleSystem::IdleStack>());
        return std::pair{collider, character};
    };
    auto [player, playerCharacter] = make("Player", CharacterType::Player);
    auto [ai, aiCharacter] = make("Worker", CharacterType::AI);
    auto [manager, managerCharacter] = make("Manager", CharacterType::Manager);
    // With the player inside, an AI that stays in the zone loses its permission to join, while a
    // manager keeps it.
    queue->OnTriggerEnter(*player);
    queue->OnTriggerStay(*ai);
    queue->OnTriggerStay(*manager);
    EXPECT_FALSE(aiCharacter->idleStack()->canJoinZone);
    EXPECT_TRUE(managerCharacter->idleStack()->canJoinZone);
    // The player's exit does not touch the AI's flag. It is set again only by the AI's own next
    // stay call.
    queue->OnTriggerExit(*player);
    EXPECT_FALSE(aiCharacter->idleStack()->canJoinZone);  // until its next step inside
    queue->OnTriggerStay(*ai);
    EXPECT_TRUE(aiCharacter->idleStack()->canJoinZone);
    EXPECT_TRUE(playerCharacter->idleStack()->canJoinZone);
}

}  // namespace
}  // namespace building_testing
