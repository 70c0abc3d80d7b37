/*
 * Tests the component that polls reachability once per second of game time and shows or hides a
 * popup accordingly. The fixture supplies fake services, an engine and a popup; tests set the
 * reachability, let time pass and check the popup, the joystick and the status together. The first
 * poll counts as a change from NotSet, and later polls act only when the status changes.
 */
#include <gtest/gtest.h>

#include "UiFakes.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/Reachability.h"
#include "framework/ui/InternetConnectionChecker.h"

using namespace engine;
using namespace ZorvStudio;
using Status = InternetConnectionChecker::InternetStatus;

namespace {

struct WatcherTest : ::testing::Test {
    // Declared before the engine, so the fakes are destroyed after the components that may use
    // them.
    uitest::Services services;
    Engine engine;
    Popup* popup = nullptr;
    void SetUp() override {
        services.Register();
        popup = uitest::MakePopup(engine, "NoInternet");
    }
    InternetConnectionChecker* MakeWatcher() {
        auto* watcher = GameObject::Create("Watcher")->AddComponent<InternetConnectionChecker>();
        // Assigned after the component is added but before a frame runs, so the first poll finds
        // it.
        watcher->internetPopup = popup;
        return watcher;
    }
    void SetReachable(NetworkReachability value) {
        PlatformSystem::Current().reachability().SetInternetReachability(value);
    }
    // Converts seconds to quarter-second frames, rounding to the nearest: 0.75 / 0.25 + 0.5 = 3.5,
    // cut to 3 frames.
    void Seconds(float s) { engine.Run(static_cast<int>(s / 0.25f + 0.5f), 0.25f); }
};

TEST_F(WatcherTest, OfflineShowsThePopupUntilTheConnectionReturns) {
    LogCapture log;
    SetReachable(NetworkReachability::NotReachable);
    InternetConnectionChecker* watcher = MakeWatcher();
    // Three frames end before the one-second poll; the fourth one reaches it.
    Seconds(0.75f);
    EXPECT_EQ(popup->state, Popup::State::Hidden);
    Seconds(0.25f);
    EXPECT_EQ(popup->state, Popup::State::Showing);
    EXPECT_EQ(watcher->internetStatus, Status::Disconnected);
    EXPECT_FALSE(services.joystick.active);
    EXPECT_EQ(log.Count("Internet Disconnected", LogLevel::Info), 1);
    // A request to hide is refused while the status is Disconnected.
    watcher->TryHidingPopup();
    EXPECT_EQ(popup->state, Popup::State::Showing);
    // Two further polls find the same status and log nothing.
    Seconds(2.0f);
    EXPECT_EQ(log.Count("Internet Disconnected"), 1);  // once per loss

    SetReachable(NetworkReachability::ViaCarrier);
    Seconds(1.0f);
    EXPECT_EQ(popup->state, Popup::State::Hidden);
    EXPECT_TRUE(services.joystick.active);
    EXPECT_EQ(watcher->internetStatus, Status::Connected);
    EXPECT_EQ(log.Count("Internet Connected", LogLevel::Info), 1);
    Seconds(2.0f);
    EXPECT_EQ(log.Count("Internet Connected"), 1);
}

TEST_F(WatcherTest, FirstPollWhileOnlineHidesAndTurnsTheJoystickOn) {
    // Popup and joystick start in the opposite state, so the first poll has to change both even
    // though no loss came before.
    popup->Show(false);
    services.joystick.active = false;
    InternetConnectionChecker* watcher = MakeWatcher();
    Seconds(1.0f);
    EXPECT_EQ(watcher->internetStatus, Status::Connected);
    EXPECT_EQ(popup->state, Popup::State::Hidden);
    EXPECT_TRUE(services.joystick.active);
    popup->Show(false);  // shown again by other code: online, the watcher may hide it
    watcher->TryHidingPopup();
    EXPECT_EQ(popup->state, Popup::State::Hidden);
}

TEST_F(WatcherTest, SwitchedOffRemotelyItNeverPolls) {
    // Set before the watcher is made, since it decides at its start whether to switch itself off.
    services.flags.internetPopup = false;
    SetReachable(NetworkReachability::NotReachable);
    InternetConnectionChecker* watcher = MakeWatcher();
    Seconds(3.0f);
    EXPECT_FALSE(watcher->gameObject()->activeSelf());
    EXPECT_FALSE(watcher->enabled());
    EXPECT_EQ(watcher->internetStatus, Status::NotSet);
    EXPECT_EQ(popup->state, Popup::State::Hidden);
}

TEST_F(WatcherTest, NoPollWhileTimeStands) {
    SetReachable(NetworkReachability::NotReachable);
    InternetConnectionChecker* watcher = MakeWatcher();
    // The interval is measured in scaled time: three real seconds at scale 0 trigger no poll, and
    // one second at scale 1 is then enough.
    Time::SetTimeScale(0.0f);
    Seconds(3.0f);
    EXPECT_EQ(watcher->internetStatus, Status::NotSet);
    Time::SetTimeScale(1.0f);
    Seconds(1.0f);
    EXPECT_EQ(watcher->internetStatus, Status::Disconnected);
}

}  // namespace
