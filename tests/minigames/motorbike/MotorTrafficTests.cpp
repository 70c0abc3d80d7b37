// Traffic on a side road and barriers on the road: the vehicles' speed and looks, a hit that stops
// the whole road, and a barrier that crashes the bike and freezes until the rider is back.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "minigames/motorbike/AIVehicleController.h"
#include "minigames/motorbike/MotorBarrier.h"
#include "minigames/motorbike/WayController.h"
#include "tests/minigames/motorbike/BikeTestSupport.h"

namespace motor_testing {
namespace {

using Status = VehicleStatus;

// Adds a side road with three looping cars to level 1. The cars are made before the mini game
// starts, and the tests then either let frames run or call the collision and lap handlers
// directly.
class TrafficTest : public BikeTest {
protected:
    WayController* way = nullptr;
    engine::Spline* sideRoad = nullptr;
    std::vector<AIVehicleController*> cars;
    // Keeps each car's trail objects within reach of the tests, keyed by the car that shows and
    // hides them.
    std::map<AIVehicleController*, std::vector<engine::GameObject*>> trails;

    void SetUp() override {
        BikeTest::SetUp();
        // Level 1 must already be in the table, since the result of Find is used without a check.
        // The base SetUp therefore comes first, and the speed is in place before a ride reads it.
        RemoteConfigData::Configs().motorMiniGameLevels.Find(1)->aiVehicleSpeed = 11.0f;
        engine::GameObject* wayObject = engine::GameObject::Create("Way", level1->transform());
        way = wayObject->AddComponent<WayController>();
        level1->otherSplinesFolders = wayObject->transform();
        sideRoad = wayObject->AddComponent<engine::Spline>();
        sideRoad->SetType(engine::SplineType::Linear);
        // A straight road 20 units long, so distance maps directly to position: the car starting
        // at 2 stands at x = -8.
        sideRoad->SetPoints({{-10, 0, 20}, {10, 0, 20}});
        for (float at : {2.0f, 8.0f, 14.0f}) cars.push_back(Car(wayObject->transform(), at));
    }

    // The parent decides whether the car belongs to a road, because the car looks for its
    // WayController among its parents. The spline is the side road in either case, so a car
    // without a road can still drive.
    AIVehicleController* Car(engine::Transform* parent, float at) {
        engine::GameObject* go = engine::GameObject::Create("Car", parent);
        go->SetLayer(itemLayer);
        auto* follower = go->AddComponent<engine::SplineFollower>();
        follower->SetSpline(sideRoad);
        follower->wrapMode = engine::SplineFollower::WrapMode::Loop;
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->SetIsKinematic(true);
        go->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        auto* car = go->AddComponent<AIVehicleController>();
        car->splineController = follower;
        car->startSplinePosition = at;
        follower->onEndReached.Attach(car, &AIVehicleController::OnEndReached);
        for (int i = 0; i < 3; ++i) {
            auto* look = engine::GameObject::Create("Look", go->transform())->AddComponent<engine::MeshRenderer>();
            // All three looks start hidden, so exactly one visible look later proves that the car
            // picked it.
            look->enabled = false;
            car->vehicleRenderers.emplace_back(look);
        }
        engine::GameObject* trail = engine::GameObject::Create("Trail", go->transform());
        car->particleObjects = {trail};
        trails[car] = {trail};
        return car;
    }

    static int LooksShown(const AIVehicleController& car) {
        int n = 0;
        for (const auto& look : car.vehicleRenderers) n += look->enabled ? 1 : 0;
        return n;
    }

    engine::Collider& BikeCollider() { return *bike->gameObject()->GetComponent<engine::BoxCollider>(); }
    engine::Collider& CarCollider(AIVehicleController& car) {
        return *car.gameObject()->GetComponent<engine::BoxCollider>();
    }
};

// The speed grows by 0.8 per frame from the entry on, even while the follower is held. After 4 + 3
// + 6 = 13 frames it is 10.4; the 14th step would give 11.2 and is capped at 11.
TEST_F(TrafficTest, TheRoadRegistersItsCarsWhichFollowFromATenthOfASecondAndReachTheLevelSpeedIn14Frames) {
    StartAndEnter();
    ASSERT_EQ(way->aiVehicleControllers.size(), 3u);
    for (AIVehicleController* car : cars) {
        EXPECT_EQ(car->wayController(), way);
        EXPECT_FLOAT_EQ(car->maxSpeed, 11.0f);
        EXPECT_EQ(LooksShown(*car), 1);
        EXPECT_FALSE(car->splineController->enabled()) << "the entry's reset holds the follower";
    }
    // The two checks enclose the delay: after 4 frames the follower is still off, and after 7 it
    // is on.
    Frame(4);
    EXPECT_FALSE(cars[0]->splineController->enabled());
    Frame(3);
    EXPECT_TRUE(cars[0]->splineController->enabled());
    Frame(6);
    EXPECT_NEAR(cars[0]->currentSpeed, 13 * 0.8f, 1e-4f);
    EXPECT_EQ(cars[0]->vehicleStatus, Status::SpeedIncreasing);
    Frame();
    for (AIVehicleController* car : cars) {
        EXPECT_FLOAT_EQ(car->currentSpeed, 11.0f);
        EXPECT_EQ(car->vehicleStatus, Status::MaxSpeed);
    }
    // The follower's speed is checked one frame after the car reaches its maximum, which leaves
    // time for the value to be passed on.
    Frame();
    EXPECT_FLOAT_EQ(cars[0]->splineController->followSpeed, 11.0f);
}

TEST_F(TrafficTest, OnlySpeedIncreasingChangesTheSpeedAndAnUnknownStatusIsAnError) {
    StartAndEnter();
    AIVehicleController& car = *cars[0];
    for (Status status : {Status::Stopped, Status::SpeedDecreasing, Status::MaxSpeed, Status::RecoveringFromCrash}) {
        car.vehicleStatus = status;
        // Set again for every status to a value below the maximum of 11, so an unwanted speed-up
        // or slow-down would show.
        car.currentSpeed = 5.0f;
        car.GetVehicleStates();
        EXPECT_FLOAT_EQ(car.currentSpeed, 5.0f) << static_cast<int>(status);
    }
    // A value outside the named statuses. The call must throw and not pass it over silently.
    car.vehicleStatus = static_cast<Status>(9);
    EXPECT_THROW(car.GetVehicleStates(), std::invalid_argument);
}

TEST_F(TrafficTest, EachLapHidesTheTrailsForOneFrameAndDrawsASeededLook) {
    // Runs 24 laps from a given seed and returns the index of the look chosen in each. The trail
    // is checked right after the lap and again one frame later.
    auto laps = [&](int seed) {
        engine::Random::InitState(seed);
        AIVehicleController& car = *cars[0];
        std::vector<int> looks;
        for (int lap = 0; lap < 24; ++lap) {
            car.OnEndReached();
            EXPECT_FALSE(trails[&car][0]->activeSelf());
            EXPECT_EQ(LooksShown(car), 1);
            for (size_t i = 0; i < car.vehicleRenderers.size(); ++i)
                if (car.vehicleRenderers[i].Get() == car.currentRenderer.Get()) looks.push_back(static_cast<int>(i));
            Frame();
            EXPECT_TRUE(trails[&car][0]->activeSelf());
        }
        return looks;
    };
    StartAndEnter();
    // Standing cars: no lap of their own draws a look meanwhile.
    for (AIVehicleController* car : cars) car->splineController->follow = false;
    const std::vector<int> first = laps(5);
    // The second run begins with whatever look the first one left. Equal sequences therefore show
    // that the choice follows the seed and not the earlier look.
    EXPECT_EQ(first, laps(5));
    EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), 3u);

    // The follower's own end event is a lap.
    AIVehicleController& car = *cars[1];
    car.splineController->follow = true;
    Frame(8);
    // Puts the car 0.05 units before the end, at 19.95 of 20, so the next frame carries it over.
    // Here the follower's event has to call the lap handler, as the test does not.
    car.splineController->SetDistance(sideRoad->length() - 0.05f);
    Frame();
    EXPECT_FALSE(trails[&car][0]->activeSelf());
}

// The middle car is hit, so the stop has to reach a neighbour on either side. Twenty frames are
// more than the 14 needed for full speed, so the stop is from full speed.
TEST_F(TrafficTest, AHitCrashesTheBikeThenTheCarAndHoldsTheWholeRoadFor1_6Seconds) {
    StartAndEnter();
    Frame(20);
    AIVehicleController& hit = *cars[1];
    bike->OnTriggerEnter(CarCollider(hit));
    EXPECT_TRUE(bike->inCrash());
    EXPECT_EQ(hit.vehicleStatus, Status::RecoveringFromCrash);
    EXPECT_FALSE(hit.hasControl);
    for (AIVehicleController* other : {cars[0], cars[2]}) {
        EXPECT_EQ(other->vehicleStatus, Status::Stopped);
        EXPECT_FLOAT_EQ(other->currentSpeed, 0.0f);
    }
    // The checks at 1.55 and 1.65 seconds enclose the hold of 1.6. Two more frames then give the
    // cars time to pick up speed.
    Seconds(1.55f);
    for (AIVehicleController* car : cars) EXPECT_FLOAT_EQ(car->currentSpeed, 0.0f);
    Seconds(0.1f);
    EXPECT_TRUE(hit.hasControl);
    Frame(2);
    for (AIVehicleController* car : cars) EXPECT_GT(car->currentSpeed, 0.0f);
    EXPECT_EQ(cars[0]->vehicleStatus, Status::SpeedIncreasing);
}

TEST_F(TrafficTest, ClosingMidCrashKillsTheHoldAndTheNextRideStartsEveryCarFromRest) {
    StartAndEnter();
    Frame(30);
    bike->OnTriggerEnter(CarCollider(*cars[0]));
    Frame(10);
    mode->SetMiniGame(false, false);
    // Nearly twice the length of the hold. If closing had left it running, the hit car would have
    // been released by now.
    Seconds(3.0f);
    EXPECT_EQ(cars[0]->vehicleStatus, Status::RecoveringFromCrash) << "the hold never completes";
    EXPECT_EQ(cars[1]->vehicleStatus, Status::Stopped);
    EXPECT_TRUE(mode->isReady());
    // The new ride itself has to clear the statuses left by the crash, as the hold no longer does.
    // Each car returns to its own start, such as 2 for the first, with speed 0.
    EnterRide();
    for (AIVehicleController* car : cars) {
        EXPECT_EQ(car->vehicleStatus, Status::SpeedIncreasing);
        EXPECT_FLOAT_EQ(car->currentSpeed, 0.0f);
        EXPECT_NEAR(car->splineController->distance(), car->startSplinePosition, 1e-4f);
    }
}

TEST_F(TrafficTest, ACarOffAnyRoadIsLoggedAndItsHitStopsOnlyItself) {
    engine::GameObject* loose = engine::GameObject::Create("LooseCarRoad", level1->transform());
    // Its parent carries no WayController, which accounts for the single log entry; the three cars
    // on the side road add none. It must exist before the start to be set up with them.
    AIVehicleController* car = Car(loose->transform(), 1.0f);
    StartAndEnter();
    EXPECT_EQ(log.Count("no WayController among its parents"), 1);
    Frame(20);
    bike->OnTriggerEnter(CarCollider(*car));
    for (AIVehicleController* other : cars) EXPECT_NE(other->vehicleStatus, Status::Stopped);
    // Just past the 1.6 second hold, so the car has been released but is still short of the 14
    // frames to full speed. Its recovery works without a road.
    Seconds(1.7f);
    EXPECT_TRUE(car->hasControl);
    EXPECT_EQ(car->vehicleStatus, Status::SpeedIncreasing);
}

class BarrierTest : public BikeTest {
protected:
    MotorBarrier* barrier = nullptr;
    engine::Animator* animator = nullptr;

    void SetUp() override {
        BikeTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("Barrier", level1->transform());
        go->SetLayer(itemLayer);
        // Placed 30 units along the bike's road, the distance at which the last test expects the
        // crash.
        go->transform()->SetPosition({0, 0, 30});
        barrier = go->AddComponent<MotorBarrier>();
        Physics(go, *barrier);
        animator = go->AddComponent<engine::Animator>();
        barrier->animator = animator;
    }
};

TEST_F(BarrierTest, ItCrashesTheBikeAndFreezesUntilTheRiderIsBack) {
    // Start, feeding and entry are separate steps here, so the animator can be checked before the
    // ride begins.
    Start();
    EXPECT_FALSE(animator->enabled()) << "still until a ride";
    FeedAndLand(10);
    EnterRide();
    EXPECT_TRUE(animator->enabled());
    Frame(10);
    barrier->OnTriggerEnter(*bike->gameObject()->GetComponent<engine::BoxCollider>());
    EXPECT_TRUE(bike->inCrash());
    EXPECT_FALSE(animator->enabled());
    // The barrier is still frozen at 2.45 seconds and moves again by 2.55, when the rider is back.
    // The two checks enclose the moment of return.
    Seconds(2.45f);
    EXPECT_FALSE(animator->enabled());
    Seconds(0.1f);
    EXPECT_FALSE(bike->inCrash());
    EXPECT_TRUE(animator->enabled());
}

TEST_F(BarrierTest, OtherCollidersDoNothingAndADisabledBarrierStopsListening) {
    StartAndEnter();
    engine::GameObject* stranger = engine::GameObject::Create("Stranger");
    stranger->SetLayer(itemLayer);
    // The right layer alone is not enough: this collider does not belong to the bike. The next
    // call tries the reverse, the bike on a wrong layer. Only both together count as a hit.
    barrier->OnTriggerEnter(*stranger->AddComponent<engine::BoxCollider>());
    engine::Collider& bikeBox = *bike->gameObject()->GetComponent<engine::BoxCollider>();
    bike->gameObject()->SetLayer(itemLayer + 1);
    barrier->OnTriggerEnter(bikeBox);
    EXPECT_FALSE(bike->inCrash());
    EXPECT_TRUE(animator->enabled());
    bike->gameObject()->SetLayer(itemLayer);

    // Freezes the animator first, then disables the barrier. If it still listened, the rider's
    // return after the crash would switch the animator on again, as in the test above.
    barrier->OnPlayerInteract();
    barrier->SetEnabled(false);
    bike->CrashVehicle();
    Seconds(2.6f);
    EXPECT_FALSE(bike->inCrash());
    EXPECT_FALSE(animator->enabled());
}

// The real contact: the bike rides into a barrier on its road.
TEST_F(BarrierTest, RidingIntoItCrashesTheBike) {
    int crashes = 0;
    // The lambda refers to a local counter, so the bike must not raise this event after the test
    // body ends.
    bike->onPlayerCrashed.Attach([&] { ++crashes; });
    StartAndEnter();
    RideToTutorialPoint();
    tap->onTouched.Raise();
    // Stops at the first crash, or after 240 frames if none comes, so a missed contact fails the
    // check below and does not hang the test.
    for (int i = 0; i < 240 && crashes == 0; ++i) Frame();
    EXPECT_EQ(crashes, 1);
    // The colliders have a size, so contact comes some way off the barrier's centre at 30. The
    // tolerance of 2.5 allows for that and for the distance covered in one frame.
    EXPECT_NEAR(follower->distance(), 30.0f, 2.5f);
}

}  // namespace
}  // namespace motor_testing
