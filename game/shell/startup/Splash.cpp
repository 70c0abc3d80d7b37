/*
 * Holds start-up until the expected number of readiness reports has come in. Start either
 * initializes the SDK, whose ready event leads to the attribution service and then to a report, or
 * files that report itself. Reports are counted in IncreaseCounterAndTryLoad, and the one that
 * meets the target sets _released and has the scene loader begin. A separate coroutine looks at
 * _released later and only logs what is missing.
 */
#include "game/shell/startup/Splash.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/platform/AttributionService.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/routines/Waits.h"
#include "engine/ui/UiTweens.h"
#include "game/shell/startup/SceneLoader.h"
#include "game/state/analytics/VestrelSdkSeam.h"
#include "game/state/managers/AccountSettings.h"

namespace Game::Scripts {

namespace {

using Managers::VestrelSdkSeam;

// Prefers the SDK's own log and falls back to the engine's when the seam or its log function is
// unset.
void SdkLog(const std::string& message) {
    VestrelSdkSeam* seam = VestrelSdkSeam::Current();
    if (seam && seam->log)
        seam->log(message);
    else
        engine::Log::Info(message);
}

}  // namespace

void Splash::Awake() {
    // The bar only shows that the app is busy: nothing waits for it.
    const float duration = engine::Random::Range(2.0f, 3.0f);
    if (engine::Image* image = progressImage.Get()) engine::DOFillAmount(*image, 1.0f, duration);
}

void Splash::Start() {
    VestrelSdkSeam* seam = VestrelSdkSeam::Current();
    if (seam && seam->isWired()) {
        seam->initialize();
    } else {
        engine::Log::Info("Splash: the maker SDK is not wired in this build; the splash counts its own report.");
        ReportReady(kReporterName);
    }
    // The report filed just above may already have met the target, for instance with
    // dependencyCount 1, and then there is nothing to watch.
    if (!_released) StartCoroutine(WarnWhileWaiting());
}

// The handler has to be attached before Start calls initialize, or a ready notice sent at once
// could be missed.
void Splash::OnEnable() {
    if (VestrelSdkSeam* seam = VestrelSdkSeam::Current())
        _sdkHandler = seam->sdkInitialized.Attach(this, [this] { OnVestrelSDKInitialized(); });
}

void Splash::OnDisable() {
    if (!_sdkHandler) return;
    if (VestrelSdkSeam* seam = VestrelSdkSeam::Current()) seam->sdkInitialized.Detach(_sdkHandler);
    _sdkHandler = {};
}

// Counts a report without a name, so its sender does not appear in _heard and can still be listed
// as not heard in the warning.
void Splash::IncreaseCounterAndTryLoad() {
    ++_loadedDependencyCount;
    TryToLoadScene();
}

void Splash::ReportReady(std::string_view reporter) {
    _heard.emplace_back(reporter);
    // The counter is raised only after this message, hence the + 1: the first report with the
    // default target reads "1 of 3".
    engine::Log::Info(
        engine::StrCat("Splash: ", reporter, " is ready (", _loadedDependencyCount + 1, " of ", dependencyCount, ")."));
    IncreaseCounterAndTryLoad();
}

void Splash::TryToLoadScene() {
    // Testing for equality lets the release happen only once: with a target of 3, a fourth report
    // compares 4 with 3 and returns.
    if (_loadedDependencyCount != dependencyCount) return;
    _released = true;
    SceneLoader::StartDefaultScenes();
}

// Attribution starts before the report is counted, because that report may be the last one and set
// off the scene loading.
void Splash::OnVestrelSDKInitialized() {
    SdkLog("Vestrel SDK initialized");
    StartAttribution();
    ReportReady(kReporterName);
}

void Splash::StartAttribution() {
    const std::string& token = Managers::AccountSettings::Current().attributionAppToken;
    if (token.empty()) {
        engine::Log::Info(
            "Splash: no attribution app token in account.json (\"attribution\": {\"appToken\"}); "
            "the attribution service is not started. Add the token to turn it on.");
        return;
    }
    VestrelSdkSeam* seam = VestrelSdkSeam::Current();
    // Stays empty when the seam offers no id function; the attribution service is started all the
    // same.
    const std::string vestrelId = seam && seam->vestrelId ? seam->vestrelId() : std::string();
    engine::AttributionConfig config;
    config.appToken = token;
    config.environment = engine::AttributionEnvironment::Production;
    config.logLevel = engine::AttributionLogLevel::Suppress;
    config.allowSuppressLogLevel = true;
    config.sendInBackground = true;
    config.externalDeviceId = vestrelId;
    engine::AttributionService& attribution = engine::PlatformSystem::Current().attribution();
    // The service outlives this scene, so the callback reaches the SDK through the engine's seam.
    attribution.onAttributionChanged.Attach([](const engine::AttributionInfo& info) {
        VestrelSdkSeam* current = VestrelSdkSeam::Current();
        if (current && current->attributionChanged) current->attributionChanged(info);
    });
    // Added before Start so that the parameter is already in place when the service begins its
    // session.
    attribution.AddSessionCallbackParameter("vestrel_id", vestrelId);
    attribution.Start(config);
}

engine::Routine Splash::WarnWhileWaiting() {
    // Real time is used so that a changed or stopped game clock does not delay the warning.
    co_await engine::WaitForSecondsRealtime(kWaitWarningSeconds);
    if (_released) co_return;
    std::string missing;
    for (const std::string& name : expectedReporters) {
        if (std::find(_heard.begin(), _heard.end(), name) != _heard.end()) continue;
        // The comma goes only between names: the first is added bare, the second as ", " plus the
        // name.
        missing += missing.empty() ? name : ", " + name;
    }
    // An empty list here means that all the expected names were heard and the count is still
    // short, so the missing report belongs to someone not in expectedReporters.
    engine::Log::Warning(engine::StrCat("Splash: start-up still waits after ", kWaitWarningSeconds, " s (",
                                        _loadedDependencyCount, " of ", dependencyCount, " reports); not heard: ",
                                        missing.empty() ? std::string("none of the expected") : missing, "."));
}

}  // namespace Game::Scripts
