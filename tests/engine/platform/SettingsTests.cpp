/*
 * Checks how platform.json in the data folder sets up the platform facilities while an engine is
 * being built. The tests put the file in place, create the engine and then read the values back
 * through PlatformSystem. A value that is absent or unusable leaves its default standing without
 * spoiling its neighbours, whereas a file that cannot be parsed leaves the defaults in place. The
 * last test stands apart and follows a quit request from the app to the engine.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/AppInfo.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/HapticsService.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/RemoteConfigService.h"
#include "engine/platform/RewardedAdService.h"
#include "engine/platform/UrlOpener.h"
#include "tests/engine/platform/PlatformFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

TEST(PlatformSettingsFile, WithoutAFileEveryStandInStartsFromItsDefaults) {
    // No data path is given, so the values below are the built-in ones that the other tests fall
    // back to.
    Engine engine;
    auto& platform = engine.GetSubsystem<PlatformSystem>();
    EXPECT_EQ(platform.device().screenWidth(), 1080);
    EXPECT_EQ(platform.device().screenHeight(), 1920);
    EXPECT_EQ(platform.device().displayHeight(), 1920);
    EXPECT_FALSE(platform.device().operatingSystem().empty());
    EXPECT_EQ(platform.reachability().internetReachability(), NetworkReachability::ViaLocalArea);
    EXPECT_FALSE(platform.urlOpener().settings().allowSystemOpen);
    const auto& remote = platform.remoteConfig().settings();
    EXPECT_EQ(remote.dependencyStatus, DependencyStatus::Available);
    EXPECT_EQ(remote.fetchOutcome, FetchOutcome::Success);
    EXPECT_TRUE(remote.remoteValues.empty());
    EXPECT_EQ(remote.answerDelayFrames, 1);
    EXPECT_TRUE(platform.rewardedAds().settings().fill);
}

TEST(PlatformSettingsFile, TheFileReachesEveryFacilityAndAFreshEngineReadsItAgain) {
    TempFolder folder;
    // Written before the engine is created, because the settings are read while it is being built.
    WriteText(folder.path() / "platform.json", R"({
        "app": {"productName": "Pizza Hall", "version": "1.4.2", "developmentBuild": false},
        "device": {"deviceModel": "Pixel Test", "screenWidth": 720, "screenHeight": 1280},
        "reachability": "NotReachable",
        "urlOpener": {"allowSystemOpen": true},
        "remoteConfig": {"fetchOutcome": "Throttled", "remoteValues": {"a": 5}, "answerDelayFrames": 2},
        "rewardedAds": {"fill": false, "showOrder": "HideThenReward", "adInfo": {"networkName": "NetB"}},
        "haptics": {"enabled": false}})");
    // The second pass builds a new engine from the same file and has to find the same values,
    // whatever the first pass changed.
    for (int run = 0; run < 2; ++run) {
        Engine engine{DataIn(folder)};
        auto& platform = engine.GetSubsystem<PlatformSystem>();
        EXPECT_EQ(platform.app().productName(), "Pizza Hall");
        EXPECT_EQ(platform.app().version(), "1.4.2");
        EXPECT_FALSE(platform.app().isDevelopmentBuild());
        EXPECT_EQ(platform.device().deviceModel(), "Pixel Test");
        EXPECT_EQ(platform.device().screenWidth(), 720);
        // The file sets screenWidth but not displayWidth. The two are separate, so the display
        // keeps 1080 while the screen is 720.
        EXPECT_EQ(platform.device().displayWidth(), 1080) << "absent members keep their defaults";
        EXPECT_EQ(platform.reachability().internetReachability(), NetworkReachability::NotReachable);
        EXPECT_TRUE(platform.urlOpener().settings().allowSystemOpen);
        EXPECT_EQ(platform.remoteConfig().settings().fetchOutcome, FetchOutcome::Throttled);
        EXPECT_EQ(platform.remoteConfig().settings().remoteValues, Json({{"a", 5}}));
        EXPECT_EQ(platform.remoteConfig().settings().answerDelayFrames, 2);
        EXPECT_FALSE(platform.rewardedAds().settings().fill);
        EXPECT_EQ(platform.rewardedAds().settings().showOrder, RewardedShowOrder::HideThenReward);
        EXPECT_EQ(platform.rewardedAds().settings().adInfo.networkName, "NetB");
        EXPECT_FALSE(platform.haptics().hapticsEnabled());
        // State of one engine never reaches the next.
        EXPECT_TRUE(platform.haptics().played().empty());
        // These changes go against the file: haptics are off there and the network is not
        // reachable. If one of them outlived its engine, the checks above would fail in the second
        // pass.
        platform.haptics().SetHapticsEnabled(true);
        platform.haptics().PlayPreset(HapticPreset::Warning);
        platform.reachability().SetInternetReachability(NetworkReachability::ViaCarrier);
    }
}

TEST(PlatformSettingsFile, BadFilesAndBadMembersAreLoggedAndDefaultsStay) {
    TempFolder folder;
    LogCapture log;
    WriteText(folder.path() / "platform.json", "{\"app\": {\"version\": ");
    {
        // The text breaks off in the middle of a value, so nothing can be taken from it: one error
        // for the file, and the version stays at its default.
        Engine engine{DataIn(folder)};
        EXPECT_EQ(engine.GetSubsystem<PlatformSystem>().app().version(), "1.4.1");
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    }
    // The counts below must not include messages from the first engine, which is already gone
    // here.
    log.Clear();
    WriteText(folder.path() / "platform.json", R"({"app": "not an object",
        "device": {"screenWidth": "wide", "screenHeight": 0, "deviceModel": "Tab"},
        "remoteConfig": {"answerDelayFrames": 0, "dependencyStatus": "Sideways", "remoteValues": [1]}})");
    Engine engine{DataIn(folder)};
    auto& platform = engine.GetSubsystem<PlatformSystem>();
    // A good member is taken even though both of its neighbours in the same section are refused.
    EXPECT_EQ(platform.device().deviceModel(), "Tab");
    EXPECT_EQ(platform.device().screenWidth(), 1080);
    EXPECT_EQ(platform.device().screenHeight(), 1920);
    EXPECT_EQ(platform.remoteConfig().settings().answerDelayFrames, 1);
    EXPECT_EQ(platform.remoteConfig().settings().dependencyStatus, DependencyStatus::Available);
    // One warning for each refused item: the app section, screenWidth, screenHeight,
    // answerDelayFrames, dependencyStatus and remoteValues. A zero is refused like a wrong type,
    // both for the height and for the delay.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 6);
    // The warning names the member by its path in the file, section first, so it can be found
    // there.
    EXPECT_EQ(log.Count("\"device.screenWidth\""), 1);

    // Loading a file that does not exist is reported by the return value and by one message; it
    // does not throw.
    EXPECT_FALSE(platform.LoadSettings(folder.path() / "elsewhere.json"));
    EXPECT_EQ(log.Count("not found"), 1);
}

TEST(PlatformQuit, TheQuitRequestReachesTheEngine) {
    Engine engine;
    auto& app = engine.GetSubsystem<PlatformSystem>().app();
    EXPECT_FALSE(engine.quitRequested());
    // Quitting only raises a request that the engine's owner can look up; the engine is still
    // there to be asked afterwards. The app keeps its own count of the requests.
    app.Quit();
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(app.quitRequests(), 1);
}

}  // namespace
