/*
 * Exercises the application services: foreground and background state, version and device text,
 * URL and mail handling, logging and the id registry. Tests set up the current PlatformSystem with
 * settings or fake Android classes, call the static service functions, then read back return
 * values, recorded requests or captured log entries. Much of the state is reached through statics,
 * so tests that need the platform create an Engine first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/AndroidObject.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/UrlOpener.h"
#include "framework/core/app/ApplicationBehaviour.h"
#include "framework/core/app/ApplicationUtils.h"
#include "framework/core/app/ApplicationUtilsAndroid.h"
#include "framework/core/app/URLHandler.h"
#include "framework/core/app/ZLogger.h"
#include "framework/core/scene/UniqueIdComponent.h"

using namespace engine;
using namespace ZorvStudio;
using State = ApplicationBehaviour::State;

namespace {

TEST(ApplicationBehaviour, FocusAndQuitRaiseTheirStates) {
    // Declared outside the engine's scope because the listener holds it by reference and still
    // writes to it during shutdown.
    std::vector<State> seen;
    {
        Engine engine;
        // Attached before Init, since the first Foreground in the expected list comes from there.
        ApplicationBehaviour::OnApplicationStateChangeEvent().Attach([&](State s) { seen.push_back(s); });
        ApplicationBehaviour::Init();
        ApplicationBehaviour::Init();  // once only
        engine.Step(0.1f);
        engine.SetApplicationFocus(false);
        EXPECT_EQ(ApplicationBehaviour::CurrentState(), State::Background);
        EXPECT_TRUE(ApplicationBehaviour::isPaused());
        engine.SetApplicationFocus(true);
        engine.Shutdown();
        EXPECT_EQ(ApplicationBehaviour::CurrentState(), State::Quit);
    }
    // The last two: the focus loss that shutdown sends, then the quit.
    EXPECT_EQ(seen, (std::vector<State>{State::Foreground, State::Background, State::Foreground, State::Background,
                                        State::Background}));
}

// The state is static, so the first engine leaves it in the background; a new engine has to bring
// it back to the foreground.
TEST(ApplicationBehaviour, EachEngineStartsInTheForeground) {
    {
        Engine engine;
        ApplicationBehaviour::FocusChanged(false);
    }
    Engine fresh;
    EXPECT_EQ(ApplicationBehaviour::CurrentState(), State::Foreground);
    EXPECT_FALSE(ApplicationBehaviour::isPaused());
}

// Gives the platform known app and device values, which the tests then expect inside the text that
// ApplicationUtils builds.
struct AppInfoTest : ::testing::Test {
    Engine engine;
    void SetUp() override {
        auto& platform = PlatformSystem::Current();
        platform.app().settings().productName = "Pizza Hall";
        platform.app().settings().version = "1.4.2";
        platform.device().settings().deviceModel = "Pixel 7";
        platform.device().settings().deviceUniqueIdentifier = "abc-123";
        platform.device().settings().operatingSystem = "Android OS 14";
    }
    // Fakes two layers: the class's "create" returns a utility object, whose "getBundleVersion"
    // returns the given text. Register it before RunOnStart, which is when the utility is looked
    // up.
    void RegisterNativeUtility(const std::string& bundle) {
        auto utility = std::make_shared<FakeAndroidObject>();
        utility->Returns("getBundleVersion", bundle);
        auto cls = std::make_shared<FakeAndroidObject>();
        cls->Returns("create", std::shared_ptr<AndroidObject>(utility));
        PlatformSystem::Current().bridge().RegisterClass(ApplicationUtilsAndroid::kClassName, cls);
    }
};

// The version and the bundle are joined as "1.4.2" and "(57)".
TEST_F(AppInfoTest, BundledVersionReadsTheNativeUtility) {
    RegisterNativeUtility("57");
    ApplicationUtils::RunOnStart();
    EXPECT_EQ(ApplicationUtils::GetAppBundledVersion(), "1.4.2(57)");
}

// A missing class is an expected condition: the brackets stay but are empty, and the failure is
// one Info entry, not an error.
TEST_F(AppInfoTest, WithoutTheNativeClassTheBundleIsEmptyAndTheFailureLogged) {
    LogCapture log;
    ApplicationUtils::RunOnStart();
    EXPECT_FALSE(ApplicationUtilsAndroid::hasUtilityObject());
    EXPECT_EQ(ApplicationUtils::GetAppBundledVersion(), "1.4.2()");
    EXPECT_EQ(log.CountLevel(LogLevel::Info), 1);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

// No native utility is registered here, so the version line ends in empty brackets. The text is
// compared whole, line breaks included.
TEST_F(AppInfoTest, BulkInfoIsTheFixedDeviceBlock) {
    EXPECT_EQ(ApplicationUtils::GetAppBulkInfo(),
              "\n\n\n---DO NOT CHANGE INFO BELOW---\nGame Name: Pizza Hall\nGame Version: 1.4.2()\n"
              "Device Model: Pixel 7\nDevice UDID: abc-123\nDevice OS: Android OS 14\n");
}

TEST_F(AppInfoTest, QuitAsksThePlatform) {
    ApplicationUtils::QuitApplication();
    EXPECT_EQ(PlatformSystem::Current().app().quitRequests(), 1);
}

// A space becomes %20 rather than a plus sign, and a real plus becomes %2B. Escaping works on
// UTF-8 bytes, so one accented letter gives two escapes, %C3%A9.
TEST(URLHandler, EscapesFormStyleWithSpacesAsPercent20) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"hello world", "hello%20world"},
                 {"+", "%2B"},
                 {"a&b=c?", "a%26b%3Dc%3F"},
                 {"line\n", "line%0A"},
                 {"é", "%C3%A9"},
                 {"Keep-_.~", "Keep-_.~"}};
    for (const Case& c : cases) EXPECT_EQ(URLHandler::EscapeUrl(c.in), c.out) << c.in;
}

TEST(URLHandler, SendsAMailOnlyToAPlainAddress) {
    Engine engine;
    LogCapture log;
    EXPECT_TRUE(URLHandler::SendEmail("help@zorv.example", "Pizza Hall", "hi there"));
    // Held by reference, so the size check after the loop sees any request a refused address might
    // have added.
    const auto& requests = PlatformSystem::Current().urlOpener().requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].url, "mailto:help@zorv.example?subject=Pizza%20Hall&body=hi%20there");
    // A question mark or ampersand would add fields to the mailto link and a hash would cut it
    // short, so such addresses are refused, as are those without exactly one at sign. The seven
    // refusals log one error apiece.
    for (const char* bad : {"help@zorv.example?cc=x@y.z", "a@b&c", "two@at@s", "no-at", "sp ace@x.y", "a@b#c", ""})
        EXPECT_FALSE(URLHandler::SendEmail(bad, "s", "b")) << bad;
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 7);
}

TEST(ZLogger, DevelopmentBuildWritesTheColouredLines) {
    if (!ZLogger::kEnabled) GTEST_SKIP() << "a release build: the release logger target covers it";
    LogCapture log;
    ZLogger::Log("hi");
    ZLogger::LogAnalytics("event");
    ZLogger::LogWarning("careful");
    ZLogger::LogError("broken");
    ZLogger::LogException(std::runtime_error("thrown"));
    // Asserted rather than expected, because the lines below index into the entries.
    ASSERT_EQ(log.entries().size(), 5u);
    EXPECT_EQ(log.entries()[0].message, "<color=orange><b>[ZORV]</b></color> hi");
    EXPECT_EQ(log.entries()[1].message, "<color=white><b>[ZORV]</b></color> event");
    EXPECT_EQ(log.entries()[2].level, LogLevel::Warning);
    EXPECT_EQ(log.entries()[3].message, "<color=red><b>[ZORV]</b></color> broken");
    // An exception is logged as its bare message, without the coloured prefix.
    EXPECT_EQ(log.entries()[4].message, "thrown");
}

// Setting an id and running a frame does not register the component, so AllGuids stays empty.
TEST(UniqueIdComponent, NothingFillsTheRegistryAtRunTime) {
    Engine engine;
    auto* id = GameObject::Create("Oven")->AddComponent<UniqueIdComponent>();
    id->uniqueId = "oven-1";
    engine.Step(0.1f);
    EXPECT_TRUE(UniqueIdComponent::AllGuids().empty());
}

}  // namespace
