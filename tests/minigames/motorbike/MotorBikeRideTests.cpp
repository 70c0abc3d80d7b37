// The motorbike's ride: speed under touches, the per-frame follower, crashes and the end point.
#include <gtest/gtest.h>

#include "game/state/saved/SavedSwitches.h"
#include "tests/minigames/motorbike/BikeTestSupport.h"

namespace motor_testing {
namespace {

using Status = VehicleStatus;

// Frames of the bike's own stepping until the speed reaches `speed`; -1 within 60 frames.
int FramesTo(BikeTest& t, PlayerVehicleController& bike, float speed, void (BikeTest::*frame)(int)) {
    for (int i = 1; i <= 60; ++i) {
        (t.*frame)(1);
        // An exact comparison works because the speed is held at its limits: it lands on 14 or 0
        // and does not step past them.
        if (bike.currentSpeed == speed) return i;
    }
    return -1;
}

class BikeRideTest : public BikeTest {
protected:
    // The stepping method is named through this class, which C++ demands if it is protected in a
    // base; the free function could not name it itself.
    int Until(float speed) { return FramesTo(*this, *bike, speed, &BikeRideTest::Frame); }
};

TEST_F(BikeRideTest, TheRunUpReachesTopSpeedIn18FramesWhateverTheTouches) {
    StartAndEnter();
    EXPECT_FLOAT_EQ(bike->maxSpeed, 14.0f);
    Frame(5);
    tap->onTouched.Raise();
    Frame(5);
    tap->onTouchReleased.Raise();  // ignored for the speed during the run-up
    // 5 + 5 + 7 = 17 frames, so the speed must still be below 14 here and reach it with the next
    // one. The release above would have slowed a bike under normal control.
    Frame(7);
    EXPECT_LT(bike->currentSpeed, 14.0f);
    Frame();
    EXPECT_FLOAT_EQ(bike->currentSpeed, 14.0f);
    EXPECT_EQ(bike->vehicleStatus, Status::MaxSpeed);
    EXPECT_TRUE(bike->hasTutorial);
}

TEST_F(BikeRideTest, NotHeldAtTheTutorialPointTheBikeStandsUntilATouchThenBrakesIn14Frames) {
    StartAndEnter();
    const int emphases = Emphases(0.25f);
    RideToTutorialPoint();
    // Reaching the tutorial point gives one haptic of its own, of the same strength as a pickup's.
    EXPECT_EQ(Emphases(0.25f), emphases + 1);
    EXPECT_EQ(bike->vehicleStatus, Status::SpeedDecreasing);
    // The bike does not brake gradually here: its speed is 0 in the very frame that ends the
    // tutorial, while the status changes to Stopped later.
    EXPECT_FLOAT_EQ(bike->currentSpeed, 0.0f);
    EXPECT_FLOAT_EQ(follower->followSpeed, 0.0f);
    Frame();
    const float at = follower->distance();
    // At 14 per second a frame covers about 0.23 units, so the bike may pass the point by at most
    // one step.
    EXPECT_NEAR(at, 5.0f, 0.25f);
    Frame(30);
    EXPECT_EQ(bike->vehicleStatus, Status::Stopped);
    EXPECT_FLOAT_EQ(follower->distance(), at);

    tap->onTouched.Raise();
    EXPECT_EQ(Until(14.0f), 18);
    EXPECT_EQ(bike->vehicleStatus, Status::MaxSpeed);
    tap->onTouchReleased.Raise();
    // Braking takes 1 off the speed per frame, so 14 frames from the top. Speeding up is slower,
    // with 18.
    EXPECT_EQ(Until(0.0f), 14);
    EXPECT_EQ(bike->vehicleStatus, Status::Stopped);
}

TEST_F(BikeRideTest, HeldThroughTheTutorialPointTheBikeGoesOnUnderControl) {
    StartAndEnter();
    tap->onTouched.Raise();
    RideToTutorialPoint();
    EXPECT_FLOAT_EQ(bike->currentSpeed, 14.0f);
    const float at = follower->distance();
    Frame(10);
    // Ten frames at 14 per second are about 2.33 units, so no speed was lost at the tutorial
    // point.
    EXPECT_NEAR(follower->distance() - at, 10 * 14.0f / 60.0f, 0.01f);
    tap->onTouchReleased.Raise();
    Frame(3);
    // Three frames of braking: 14 - 3 = 11.
    EXPECT_FLOAT_EQ(bike->currentSpeed, 11.0f);
}

TEST_F(BikeRideTest, EachFrameDrivesExhaustHapticsSwayAndPitchFromTheSpeed) {
    auto* prefs = Managers::PersistManager::Instance();
    // Both switches are set here, so the test does not depend on values saved earlier.
    prefs->SetHapticsEnabled(true);
    prefs->SetSoundsEnabled(true);
    StartAndEnter();
    tap->onTouched.Raise();
    RideToTutorialPoint();
    Frame();
    EXPECT_TRUE(exhaust->emission.enabled);
    EXPECT_TRUE(engineSound->isPlaying());
    // Driving: one haptic (0.11, 0.11) every 10th frame at most (0.15 s).
    const int before = Emphases(0.11f);
    // 60 frames with one haptic every 10th make 6.
    Frame(60);
    EXPECT_EQ(Emphases(0.11f) - before, 6);
    for (const engine::HapticPlay& play : engine::PlatformSystem::Current().haptics().played())
        if (play.kind == engine::HapticPlay::Kind::Emphasis && std::abs(play.amplitude - 0.11f) < 1e-4f) {
            EXPECT_FLOAT_EQ(play.frequency, 0.11f);
        }
    EXPECT_FLOAT_EQ(engineSound->pitch(), 1.0f);
    // Taken while driving, when the bike does not sway the chain, as the pose to compare with
    // later.
    const engine::Quaternion straight = chain->transform()->localRotation();

    prefs->SetHapticsEnabled(false);
    const int off = Emphases(0.11f);
    Frame(30);
    EXPECT_EQ(Emphases(0.11f), off);

    tap->onTouchReleased.Raise();
    // Ten frames of braking leave 14 - 10 = 4, and 4 / 14 gives a pitch of about 0.29.
    Frame(10);  // at 4 of 14: the pitch follows the speed
    EXPECT_NEAR(engineSound->pitch(), 4.0f / 14.0f, 1e-4f);
    EXPECT_TRUE(chain->transform()->localRotation() == straight);  // no sway while moving
    Frame(4);
    EXPECT_EQ(bike->vehicleStatus, Status::Stopped);
    // The pitch does not follow the speed down to 0 but stops at 0.2.
    EXPECT_NEAR(engineSound->pitch(), 0.2f, 1e-4f);
    // The exhaust is checked one frame after the stop, when the bike has run a frame standing
    // still.
    Frame();
    EXPECT_FALSE(exhaust->emission.enabled);
    Frame(31);
    EXPECT_FALSE(chain->transform()->localRotation() == straight);  // standing: it sways

    mode->SetMiniGame(false, false);
    Seconds(0.5f);
    EXPECT_FALSE(mode->IsInGame());
    // Switched on again so that the silence below comes from the closed game and not from the
    // setting.
    prefs->SetHapticsEnabled(true);
    const int closed = Emphases(0.11f);
    Frame(20);
    EXPECT_FALSE(exhaust->emission.enabled);
    EXPECT_EQ(Emphases(0.11f), closed);
}

TEST_F(BikeRideTest, ACrashThrowsTheRiderAndLoadThenSetsTheBikeBackAndHandsControlBack) {
    StartAndEnter();
    tap->onTouched.Raise();
    RideToTutorialPoint();
    // Half a second at top speed is 7 units, enough road behind the bike for it to be set back.
    Frame(30);
    int crashed = 0, back = 0, recovered = 0;
    bike->onPlayerCrashed.Attach([&] { ++crashed; });
    bike->onPlayerGoBack.Attach([&] { ++back; });
    bike->onPlayerRecovered.Attach([&] { ++recovered; });
    RagdollController* rider = riders[brain->currentModel];
    ASSERT_EQ(bike->currentRagdoll(), rider);
    ASSERT_EQ(load->pizzaCount(), 7);

    bike->CrashVehicle();
    EXPECT_FALSE(bike->hasControl);
    EXPECT_EQ(bike->vehicleStatus, Status::RecoveringFromCrash);
    EXPECT_EQ(crashed, 1);
    EXPECT_EQ(load->pizzaCount(), 0);
    EXPECT_EQ(load->droppedCollectables.size(), 7u);
    EXPECT_FALSE(rider->ragdollRigidbodies[0]->isKinematic());
    EXPECT_FALSE(rider->animator->enabled());
    EXPECT_TRUE(bike->inCrash());
    // A touch mid-crash is only recorded.
    tap->onTouchReleased.Raise();
    // Released and touched again, so the last recorded state is held. It must not change the
    // status now but takes effect on recovery.
    tap->onTouched.Raise();
    EXPECT_EQ(bike->vehicleStatus, Status::RecoveringFromCrash);
    Frame(2);
    EXPECT_FLOAT_EQ(bike->currentSpeed, 0.0f);
    EXPECT_FALSE(exhaust->emission.enabled);
    const float crashedAt = follower->distance();

    // Together with the 2 frames above this makes 87, just before the set-back at 1.5 seconds; six
    // more frames pass it.
    Frame(85);  // 1.45 s
    EXPECT_EQ(back, 0);
    EXPECT_FLOAT_EQ(bike->currentSpeed, 0.0f);
    Frame(6);  // 1.55 s
    EXPECT_EQ(back, 1);
    EXPECT_TRUE(rider->ragdollRigidbodies[0]->isKinematic());
    // The bike is hidden at this moment after the set-back and must be visible again on recovery.
    EXPECT_FALSE(body->enabled);
    // Set back by 3 units along the road, measured from where it stood after the crash.
    EXPECT_NEAR(follower->distance(), crashedAt - 3.0f, 0.3f);
    EXPECT_TRUE(load->droppedCollectables.empty());
    // 147 frames since the crash, just short of the recovery at 2.5 seconds; the next six pass it.
    Frame(54);  // 2.45 s
    EXPECT_EQ(recovered, 0);
    EXPECT_FALSE(bike->hasControl);
    Frame(6);  // 2.55 s
    EXPECT_EQ(recovered, 1);
    EXPECT_TRUE(body->enabled);
    EXPECT_TRUE(bike->hasControl);
    EXPECT_FALSE(bike->inCrash());
    // The touch recorded during the crash accelerates at once.
    EXPECT_TRUE(bike->vehicleStatus == Status::SpeedIncreasing || bike->vehicleStatus == Status::MaxSpeed);
    EXPECT_GT(bike->currentSpeed, 0.0f);
}

TEST_F(BikeRideTest, ClosingMidCrashStopsItForGoodAndTheNextRideStartsClean) {
    StartAndEnter();
    RideToTutorialPoint();
    int recovered = 0;
    bike->onPlayerRecovered.Attach([&] { ++recovered; });
    bike->CrashVehicle();
    Frame(10);
    mode->SetMiniGame(false, false);
    // Longer than the 2.5 seconds a recovery takes, so one still running would have reported by
    // now.
    Seconds(3.0f);
    EXPECT_EQ(recovered, 0);
    // Closing stops the sequence but leaves the crash state standing; the next entry clears it.
    EXPECT_TRUE(bike->inCrash());

    FeedAndLand(10);
    EnterRide();
    EXPECT_FALSE(bike->inCrash());
    EXPECT_TRUE(body->enabled);
    // The crash threw the whole load, so a full 7 shows that the entry filled it anew.
    EXPECT_EQ(load->pizzaCount(), 7);
    // Waits past the recovery time once more, in case the new ride had woken the old sequence.
    Seconds(3.0f);
    EXPECT_EQ(recovered, 0);
}

TEST_F(BikeRideTest, AtTheEndPointTheBikeReportsOnceAndRollsOnAtTopSpeed) {
    StartAndEnter();
    tap->onTouched.Raise();
    // 55 units at 14 per second take about 236 frames, plus the run-up, so 400 is enough.
    for (int i = 0; i < 400 && !bike->isEndReached(); ++i) Frame();
    ASSERT_TRUE(bike->isEndReached());
    EXPECT_FALSE(bike->hasControl);
    EXPECT_FALSE(bike->isTouched);
    EXPECT_FLOAT_EQ(follower->followSpeed, 0.0f);  // stands this frame
    // Only the 7 start pizzas were carried, so the claim is 70.
    EXPECT_EQ(claim->moneyAmount(), 7 * 10);
    const float at = follower->distance();
    Frame();
    EXPECT_FLOAT_EQ(follower->followSpeed, 14.0f);
    EXPECT_GT(follower->distance(), at);
    // Control is gone, so letting go no longer brakes the bike: five frames later it still has its
    // top speed, where it would otherwise be at 9.
    tap->onTouchReleased.Raise();
    Frame(5);
    EXPECT_FLOAT_EQ(bike->currentSpeed, 14.0f);
}

}  // namespace
}  // namespace motor_testing
