#include "engine/physics/BoxCollider.h"
#include "game/state/managers/LayerManager.h"
#include "BuildingTestSupport.h"
#include "MachineTestSupport.h"

namespace machine_testing {
namespace {

class RideTest : public MachineFixture<building_testing::BuildingTest> {
protected:
    PlayerTranslate* ride = nullptr;
    engine::SplineFollower* marker = nullptr;
    engine::Collider* playerCollider = nullptr;
    engine::Transform* player = nullptr;

    void BuildRide() {
        MakeWorld();
        Build();
        engine::GameObject* go = engine::GameObject::Create("Ride", root->transform());
        marker = engine::GameObject::Create("Marker", go->transform())->AddComponent<engine::SplineFollower>();
        marker->SetSpline(spline);
        ride = go->AddComponent<PlayerTranslate>();
        ride->cubeSplineController = marker;
        ride->machine = machine;
        ride->followerTransform = marker->transform();
        machine->playerTranslate = ride;
        player = brain->transform();
        playerCollider = brain->collider.Get();
        if (auto* layers = Game::Scripts::Managers::LayerManager::Instance())
            player->gameObject()->SetLayer(layers->GetPlayerIndex());
        Start();
        Run(1.1f);
    }
};

TEST_F(RideTest, TheChefRidesOnlyWhileOnTheBeltAndTheLineHasPizzas) {
    BuildRide();
    EXPECT_FALSE(marker->enabled());
    EXPECT_FLOAT_EQ(marker->followSpeed, 1.0f);
    ride->OnTriggerEnter(*playerCollider);
    EXPECT_TRUE(ride->isCharacterIn);
    EXPECT_EQ(player->parent(), nullptr);  // an idle belt: lifted, not moved
    EXPECT_FALSE(marker->enabled());

    AddDough();
    Run(1.2f);
    ASSERT_EQ(machine->itemCount, 1);
    EXPECT_EQ(player->parent(), marker->transform());
    EXPECT_TRUE(marker->enabled());
    Run(1.0f);
    EXPECT_GT(marker->distance(), 0.5f);

    ride->OnTriggerExit(*playerCollider);
    EXPECT_EQ(player->parent(), nullptr);
    EXPECT_FALSE(marker->enabled());
}

TEST_F(RideTest, OtherLayersAndSecondEntriesAreIgnored) {
    BuildRide();
    engine::GameObject* other = engine::GameObject::Create("Worker");
    other->SetLayer(player->gameObject()->layer() + 1);
    auto* otherCollider = other->AddComponent<engine::BoxCollider>();
    ride->OnTriggerEnter(*otherCollider);
    EXPECT_FALSE(ride->isCharacterIn);
    ride->OnTriggerEnter(*playerCollider);
    ride->OnTriggerEnter(*playerCollider);
    ride->OnTriggerExit(*otherCollider);
    EXPECT_TRUE(ride->isCharacterIn);
}

TEST_F(RideTest, TheEndResetsTheMarkerAndAnotherRideLeavesThePlayerAlone) {
    BuildRide();
    ride->OnTriggerEnter(*playerCollider);
    AddDough();
    Run(1.2f);
    ASSERT_EQ(player->parent(), marker->transform());

    // A second machine's ride checking its own movement.
    engine::GameObject* go = engine::GameObject::Create("RideB");
    auto* markerB = go->AddComponent<engine::SplineFollower>();
    auto* rideB = go->AddComponent<PlayerTranslate>();
    rideB->cubeSplineController = markerB;
    rideB->followerTransform = go->transform();
    Step();
    rideB->CheckMovement();
    EXPECT_EQ(player->parent(), marker->transform());

    Run(2.0f);
    ride->OnEndReached();
    EXPECT_EQ(player->parent(), nullptr);
    EXPECT_FLOAT_EQ(marker->distance(), 0.0f);
    Step();
    EXPECT_EQ(player->parent(), marker->transform());  // the line still works
}

}  // namespace
}  // namespace machine_testing
