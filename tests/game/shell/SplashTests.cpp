/*
 * Checks when the start-up splash lets the default scene load, and how it deals with the SDK and
 * attribution on the way. Reports reach the splash through ReportReadiness or the SDK's ready
 * event; it counts them and requests the scene on the one that equals its target. Settings and SDK
 * hooks, where a test uses them, are put in place before the splash is made. Results are read from
 * the loader, the log, the attribution service's recorded calls and a journal.
 */
#include <cmath>
#include <fstream>

#include "engine/core/Random.h"
#include "engine/platform/AttributionService.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/startup/Splash.h"
#include "game/state/ReadinessReport.h"
#include "game/state/analytics/VestrelSdkSeam.h"
#include "game/state/managers/AccountSettings.h"
#include "tests/game/shell/ShellTestSupport.h"

using namespace shell_testing;
using Game::Scripts::Managers::AccountSettings;
using Game::Scripts::Managers::VestrelSdkSeam;

namespace {

class SplashTest : public ShellTest {
protected:
    VestrelSdkSeam& sdk = engine.GetSubsystem<VestrelSdkSeam>();
    engine::AttributionService& attribution = engine::PlatformSystem::Current().attribution();
    SceneLoader* loader = nullptr;
    int sdkStarts = 0;

    // The scene name and the loader must exist before a splash does, since the splash can ask for
    // the scene in its first frame.
    SplashTest() {
        RegisterScenes({"Initialize"});
        loader = MakeLoader({DefaultScene::Initialize});
    }

    // The SDK as content wires it: started by the splash, ready when the test says so.
    void WireSdk(std::string id = "vid-42") {
        // Starting the SDK merely counts here. Readiness is a separate step: a test raises
        // sdkInitialized, or leaves it out to keep the SDK pending.
        sdk.initialize = [this] { ++sdkStarts; };
        // The id is captured by value, because the hook is called after WireSdk has returned.
        sdk.vestrelId = [id] { return id; };
        sdk.attributionChanged = [this](const engine::AttributionInfo& info) {
            journal.push_back("attribution " + info.network);
        };
    }

    Splash* MakeSplash(int target, std::vector<std::string> expected = {}) {
        engine::GameObject* go = engine::GameObject::Create("Splash");
        // Inactive until the target and the expected names are set, so the splash does not start
        // with default values.
        go->SetActive(false);
        auto* splash = go->AddComponent<Splash>();
        splash->dependencyCount = target;
        splash->expectedReporters = std::move(expected);
        go->SetActive(true);
        return splash;
    }

    // Covers both stages of a request, as a load that has finished may no longer show up as the
    // loading scene.
    bool Requested() const { return loader->loadingSceneName() == "Initialize" || Loaded("Initialize"); }
};

// Reports are sent through the managers' own path, by name; the SDK is wired and never ready,
// so only the reports of the table count.
TEST_F(SplashTest, TheDefaultScenesAreRequestedOnTheReportThatEqualsTheTarget) {
    struct Case {
        int target;
        int reports;
        int releasingReport;  // 0: never
    };
    // The count must equal the target, not just reach it: with target 8 the ninth report releases
    // nothing more. Counting begins at 1 with the first report, so 0 and -1 are never met.
    const Case cases[] = {{7, 7, 7}, {8, 9, 8}, {0, 3, 0}, {-1, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "target " << c.target << ", reports " << c.reports);
        if (Loaded("Initialize")) {
            engine::SceneManager::UnloadSceneAsync("Initialize");
            Frame(2);
        }
        WireSdk();
        Splash* splash = MakeSplash(c.target);
        Frame();
        int releasedAt = 0;
        for (int i = 1; i <= c.reports; ++i) {
            const bool before = Requested();
            ZorvStudio::ArcadeIdleSystem::ReportReadiness(splash, "Reporter" + std::to_string(i));
            // Notes the change from not requested to requested, so releasedAt names the report
            // that caused it.
            if (!before && Requested()) releasedAt = i;
            Frame(3);
            // Gone again, so that a request after the release would bring it back.
            if (Loaded("Initialize")) engine::SceneManager::UnloadSceneAsync("Initialize");
            Frame(2);
        }
        EXPECT_EQ(releasedAt, c.releasingReport);
        EXPECT_FALSE(Requested());
        EXPECT_EQ(splash->loadedDependencyCount(), c.reports);
        EXPECT_EQ(log.Count("Splash: Reporter1 is ready"), 1);
        EXPECT_EQ(log.Count("Splash: Reporter" + std::to_string(c.reports) + " is ready"), 1);
        engine::Object::Destroy(splash->gameObject());
        Frame();
        // The reporter names repeat from case to case, so the log is emptied to keep each expected
        // count at 1.
        log.Clear();
    }
}

TEST_F(SplashTest, ASdkReadyBeforeTheOthersStartsAttributionAtOnceAndCountsOnce) {
    AccountSettings::Current().attributionAppToken = "abc123def456";
    WireSdk("vid-42");
    Splash* splash = MakeSplash(3);
    Frame();
    EXPECT_EQ(sdkStarts, 1);
    EXPECT_FALSE(attribution.isStarted());

    // The event is handled within the raise: attribution is already started on the next lines,
    // with no frame between.
    sdk.sdkInitialized.Raise();
    EXPECT_EQ(log.Count("Vestrel SDK initialized"), 1);
    ASSERT_TRUE(attribution.isStarted());
    EXPECT_EQ(attribution.appToken(), "abc123def456");
    const engine::AttributionConfig& config = attribution.config();
    EXPECT_EQ(config.environment, engine::AttributionEnvironment::Production);
    EXPECT_EQ(config.logLevel, engine::AttributionLogLevel::Suppress);
    EXPECT_TRUE(config.sendInBackground);
    EXPECT_EQ(config.externalDeviceId, "vid-42");
    EXPECT_EQ(attribution.sessionCallbackParameters(), (engine::AttributionParameters{{"vestrel_id", "vid-42"}}));
    // The order is part of the check: the session parameter is added before Start, so it is in
    // place when attribution begins.
    EXPECT_EQ(attribution.calls().names(), (std::vector<std::string>{"AddSessionCallbackParameter", "Start"}));
    EXPECT_EQ(splash->loadedDependencyCount(), 1);
    EXPECT_EQ(log.Count("abc123def456"), 0);

    engine::AttributionInfo info;
    info.network = "Organic";
    attribution.EmitAttributionChanged(info);
    Frame(2);
    EXPECT_EQ(journal, (Journal{"attribution Organic"}));

    ZorvStudio::ArcadeIdleSystem::ReportReadiness(splash, "PersistManager");
    Frame(3);
    EXPECT_FALSE(Requested());
    // Third of three: the SDK's report is counted under the name "Splash", then come the two
    // managers. The load begins inside this call, without waiting for a frame.
    ZorvStudio::ArcadeIdleSystem::ReportReadiness(splash, "LevelManager");
    EXPECT_EQ(loader->loadingSceneName(), "Initialize");
    EXPECT_EQ(splash->heardReporters(), (std::vector<std::string>{"Splash", "PersistManager", "LevelManager"}));
}

TEST_F(SplashTest, ASplashDisabledBeforeTheSdkIsReadyNeitherStartsAttributionNorCounts) {
    AccountSettings::Current().attributionAppToken = "abc123def456";
    WireSdk();
    Splash* splash = MakeSplash(1);
    Frame();
    // With a target of 1 a single counted report would load the scene, so the checks below would
    // notice if the disabled splash still listened.
    splash->SetEnabled(false);
    sdk.sdkInitialized.Raise();
    Frame(2);
    EXPECT_FALSE(attribution.isStarted());
    EXPECT_EQ(splash->loadedDependencyCount(), 0);
    EXPECT_EQ(log.Count("Vestrel SDK initialized"), 0);
    EXPECT_FALSE(Requested());
}

// A missing token costs attribution but must not block the start: the ready event still counts and
// releases the splash.
TEST_F(SplashTest, WithoutAnAppTokenTheReportStillCounts) {
    WireSdk();
    Splash* splash = MakeSplash(1);
    Frame();
    sdk.sdkInitialized.Raise();
    EXPECT_FALSE(attribution.isStarted());
    EXPECT_EQ(log.Count("no attribution app token", engine::LogLevel::Info), 1);
    EXPECT_EQ(splash->loadedDependencyCount(), 1);
    EXPECT_EQ(loader->loadingSceneName(), "Initialize");
}

TEST_F(SplashTest, TheAppTokenIsReadFromTheAccountFile) {
    std::ofstream(folder.path() / "account.json") << R"({"attribution": {"appToken": "tok123tok456"}})";
    engine::testing::TempFolder other;
    std::ofstream(other.path() / "account.json") << R"({"attribution": {"appToken": 12}})";
    {
        // A new engine reads account.json from its folder, and Current() then gives that engine's
        // settings. The block ends this reader before the next one is made for the folder whose
        // token is a number; that token comes out empty.
        engine::Engine reader{engine::EngineSettings{folder.path().string()}};
        EXPECT_EQ(AccountSettings::Current().attributionAppToken, "tok123tok456");
    }
    engine::Engine wrong{engine::EngineSettings{other.path().string()}};
    EXPECT_TRUE(AccountSettings::Current().attributionAppToken.empty());
    EXPECT_EQ(log.Count("not an account document"), 1);
}

TEST_F(SplashTest, UnwiredSdkTheSplashCountsItsOwnReportAtStart) {
    Splash* splash = MakeSplash(2);
    // Still 0 after activation: the splash sends its own report when it starts, in the first
    // frame.
    EXPECT_EQ(splash->loadedDependencyCount(), 0);
    Frame();
    EXPECT_EQ(splash->loadedDependencyCount(), 1);
    EXPECT_EQ(log.Count("the maker SDK is not wired"), 1);
    ZorvStudio::ArcadeIdleSystem::ReportReadiness(splash, "InputManager");
    EXPECT_EQ(loader->loadingSceneName(), "Initialize");
    Frame(3);
    EXPECT_TRUE(Loaded("Initialize"));
    EXPECT_EQ(log.Count("the maker SDK is not wired"), 1);
}

TEST_F(SplashTest, AStalledStartUpWarnsOnceNamingTheReportersNotHeard) {
    WireSdk();
    Splash* splash = MakeSplash(3, {"PersistManager", "Splash", "LevelManager"});
    Frame();
    ZorvStudio::ArcadeIdleSystem::ReportReadiness(splash, "PersistManager");
    // With the frame above this makes 600 without a warning; the warning falls within the next
    // two. PersistManager has reported, so it is left out, and the rest keep the order of the
    // expected list.
    Frame(599);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0);
    Frame(2);
    EXPECT_EQ(log.Count("not heard: Splash, LevelManager.", engine::LogLevel::Warning), 1);
    Frame(1200);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
    EXPECT_FALSE(Requested());
}

TEST_F(SplashTest, AReleasedSplashDoesNotWarn) {
    // LevelManager is never heard, yet the splash's own report meets the target of 1; a release
    // ends the watch whatever names are still open.
    Splash* splash = MakeSplash(1, {"Splash", "LevelManager"});
    Frame(700);
    EXPECT_TRUE(splash->isReleased());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0);
}

TEST_F(SplashTest, TheBarFillsToOneOverASeededDrawAndLoadingDoesNotWaitForIt) {
    // Draws the duration the splash will draw, then seeds again so that the splash gets the same
    // first value. Another random draw before the splash's own would break the match.
    engine::Random::InitState(77);
    const float duration = engine::Random::Range(2.0f, 3.0f);
    ASSERT_GE(duration, 2.0f);
    ASSERT_LE(duration, 3.0f);
    engine::Random::InitState(77);

    engine::GameObject* bar = engine::GameObject::CreateWith<engine::RectTransform>("Bar");
    auto* image = bar->AddComponent<engine::Image>();
    image->SetFillAmount(0.2f);
    engine::GameObject* go = engine::GameObject::Create("Splash");
    go->SetActive(false);
    auto* splash = go->AddComponent<Splash>();
    splash->progressImage = image;
    splash->dependencyCount = 1;  // released by its own report at start
    go->SetActive(true);

    // At 60 frames a second, duration * 30 frames is half the fill: 2.5 s gives 75. Rounding may
    // miss the exact middle, so t is computed from the frames really run.
    const int half = static_cast<int>(std::lround(duration * 30.0f));
    Frame(half);
    const float t = static_cast<float>(half) * kFrame / duration;
    EXPECT_NEAR(image->fillAmount(), 0.2f + 0.8f * engine::EaseValue(engine::kDefaultEase, t), 1e-3f);
    EXPECT_TRUE(Loaded("Initialize"));  // loaded while the bar still fills
    EXPECT_LT(image->fillAmount(), 1.0f);
    // The first frame at or past the full duration. The small subtraction keeps float noise from
    // adding a frame: 150.0001 still gives 150. One frame earlier the bar must be short of 1.
    const int end = static_cast<int>(std::ceil(duration * 60.0f - 1e-3f));
    Frame(end - half - 1);
    EXPECT_LT(image->fillAmount(), 1.0f);
    Frame(1);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
}

}  // namespace
