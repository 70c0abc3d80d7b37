/*
 * Checks how the player is carried along by the belts of two machines. BuildRide has to come first
 * in a test: it builds both lines, gives each a ride with a marker that follows the line's spline,
 * and fills the pointers the tests use. The tests then call the ride's trigger and end callbacks
 * directly and add dough to make a line work. While the player is carried, its transform is a
 * child of the marker, so the parent tells which belt has it.
 */
#include "BuildingTestSupport.h"
#include "MachineTestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "game/state/managers/LayerManager.h"

namespace machine_testing {
namespace {

// "Two machines": the fixture's line A and a second line B, each with its ride.
class RideTest : public MachineFixture<building_testing::BuildingTest> {
protected:
    struct Ride {
        PlayerTranslate* ride = nullptr;
        engine::SplineFollower* marker = nullptr;
    };
    Line lineB;
    // These two belong to line A; those of line B are in rideB.
    PlayerTranslate* ride = nullptr;
    engine::SplineFollower* marker = nullptr;
    Ride rideB;
    engine::Collider* playerCollider = nullptr;
    engine::Transform* player = nullptr;

    // Wires the parts both ways: the ride knows its machine and marker, and the machine knows its
    // ride. The marker sits below the ride object, which sits below the machine.
    static Ride AddRide(Machine& m, engine::Spline& path) {
        engine::GameObject* go = engine::GameObject::Create("Ride", m.transform());
        Ride r;
        r.marker = engine::GameObject::Create("Marker", go->transform())->AddComponent<engine::SplineFollower>();
        r.marker->SetSpline(&path);
        r.ride = go->AddComponent<PlayerTranslate>();
        r.ride->cubeSplineController = r.marker;
        r.ride->machine = &m;
        r.ride->followerTransform = r.marker->transform();
        m.playerTranslate = r.ride;
        return r;
    }

    void BuildRide() {
        MakeWorld();
        Build();
        lineB = BuildLine("MachineB");
        lineB.root->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, 20.0f));
        const Ride a = AddRide(*machine, *spline);
        ride = a.ride;
        marker = a.marker;
        rideB = AddRide(*lineB.machine, *lineB.spline);
        player = brain->transform();
        playerCollider = brain->collider.Get();
        // The rides react to the player's layer only, so the player must be on it before a trigger
        // callback is called. Without a layer manager the layer stays as it is.
        if (auto* layers = Game::Scripts::Managers::LayerManager::Instance())
            player->gameObject()->SetLayer(layers->GetPlayerIndex());
        // Activated only now, with its ride already attached.
        lineB.root->SetActive(true);
        Start();
        Run(1.1f);
    }
};

// Goes through the whole ride: stepping on an idle belt, being picked up once a pizza comes, and
// stepping off.
TEST_F(RideTest, TheChefRidesOnlyWhileOnTheBeltAndTheLineHasPizzas) {
    BuildRide();
    EXPECT_FALSE(marker->enabled());
    EXPECT_FLOAT_EQ(marker->followSpeed, 1.0f);
    ride->OnTriggerEnter(*playerCollider);
    EXPECT_TRUE(ride->isCharacterIn);
    EXPECT_EQ(brain->movementType, PlayerBrain::MovementType::Translate);  // lifted
    EXPECT_EQ(player->parent(), nullptr);                                  // an idle belt: not moved
    EXPECT_FALSE(marker->enabled());

    // No second trigger call follows: the player already stands on the belt, and the arrival of an
    // item is enough to start the ride.
    AddDough();
    Run(1.2f);
    ASSERT_EQ(machine->itemCount, 1);
    EXPECT_EQ(player->parent(), marker->transform());
    EXPECT_TRUE(marker->enabled());
    const engine::Vector3 boarded = player->position();
    // At a follow speed of 1 the marker covers about one unit in this second; the limit of 0.5
    // leaves slack for the start.
    Run(1.0f);
    EXPECT_GT(marker->distance(), 0.5f);
    EXPECT_GT(engine::Vector3::Distance(player->position(), boarded), 0.5f);  // carried along

    const engine::Vector3 there = player->position();
    // Leaving must keep the world position when the parent is removed, hence the exact distance of
    // 0 below.
    ride->OnTriggerExit(*playerCollider);
    EXPECT_EQ(player->parent(), nullptr);
    EXPECT_EQ(brain->movementType, PlayerBrain::MovementType::Rigidbody);
    EXPECT_FLOAT_EQ(engine::Vector3::Distance(player->position(), there), 0.0f);  // left where it stands
    EXPECT_FALSE(marker->enabled());
}

TEST_F(RideTest, OtherLayersAndSecondEntriesAreIgnored) {
    BuildRide();
    engine::GameObject* other = engine::GameObject::Create("Worker");
    // One above the player's layer, so it is sure to be a different one.
    other->SetLayer(player->gameObject()->layer() + 1);
    auto* otherCollider = other->AddComponent<engine::BoxCollider>();
    ride->OnTriggerEnter(*otherCollider);
    EXPECT_FALSE(ride->isCharacterIn);
    ride->OnTriggerEnter(*playerCollider);
    ride->OnTriggerEnter(*playerCollider);
    // The worker's exit must not end the player's stay, which the repeated entry above has not
    // disturbed either.
    ride->OnTriggerExit(*otherCollider);
    EXPECT_TRUE(ride->isCharacterIn);
}

TEST_F(RideTest, TheEndResetsTheMarkerAndAnotherRideLeavesThePlayerAlone) {
    BuildRide();
    ride->OnTriggerEnter(*playerCollider);
    AddDough();
    Run(1.2f);
    ASSERT_EQ(player->parent(), marker->transform());

    // Machine B hands a pizza over while the player rides A.
    AddDoughTo(*lineB.input);
    // Line B now has an item of its own, but the player never entered its ride, so B must neither
    // take the player nor start its marker.
    Run(1.2f);
    ASSERT_EQ(lineB.machine->itemCount, 1);
    EXPECT_EQ(player->parent(), marker->transform());
    EXPECT_FALSE(rideB.marker->enabled());
    EXPECT_TRUE(marker->enabled());

    // Moves the marker along the spline first, so that the return to distance 0 shows.
    Run(2.0f);
    ride->OnEndReached();
    EXPECT_EQ(player->parent(), nullptr);
    EXPECT_FLOAT_EQ(marker->distance(), 0.0f);
    // The player has not left the trigger and the line still has its item, so one frame is enough
    // to be picked up again from the start.
    Step();
    EXPECT_EQ(player->parent(), marker->transform());  // the line still works
}

// The dough comes before the player here, so stepping on starts the ride within the trigger call
// itself, without another frame.
TEST_F(RideTest, SteppingOverToTheOtherBeltRidesThatOneAndTheFirstLineLetsGo) {
    BuildRide();
    AddDough();
    Run(1.2f);
    ride->OnTriggerEnter(*playerCollider);
    ASSERT_EQ(player->parent(), marker->transform());
    AddDoughTo(*lineB.input);
    Run(1.2f);
    // Leaves A before entering B.
    ride->OnTriggerExit(*playerCollider);
    rideB.ride->OnTriggerEnter(*playerCollider);
    EXPECT_EQ(player->parent(), rideB.marker->transform());
    EXPECT_FALSE(marker->enabled());

    // A's pizza is delivered and A's ride checks again: the player stays on B.
    const int delivered = machine->slotIndex();
    // Long enough for A to deliver, which the growing slot index proves. B got its dough later and
    // must still hold it, or the last check would say nothing about the ride.
    Run(9.0f);
    ASSERT_GT(machine->slotIndex(), delivered);
    ASSERT_EQ(lineB.machine->itemCount, 1);
    EXPECT_EQ(player->parent(), rideB.marker->transform());
}

}  // namespace
}  // namespace machine_testing
