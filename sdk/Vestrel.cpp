/*
 * Offers the SDK as free functions, most of which forward to one core object fetched anew on each
 * call. Initialize starts that core once and then plugs functions into the game's own hooks, so
 * game events and user id requests travel through here to the core. On that way the game's
 * dictionaries are converted to Params. The level calls also use a shared diagnostics object,
 * which is told the level at the start and asked for the time at the end.
 */
#include "sdk/Vestrel.h"

#include <any>

#include "engine/platform/AppInfo.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/UrlOpener.h"
#include "game/state/analytics/VestrelSdkSeam.h"
#include "game/state/remote/RemoteConfigSeams.h"
#include "sdk/core/VestrelCore.h"
#include "sdk/diagnostics/DiagnosticUtils.h"
#include "sdk/state/SdkState.h"
#include "sdk/state/VestrelLogger.h"
#include "sdk/utils/Utils.h"

namespace Vestrel {
namespace {

// Turns a missing core into a std::logic_error instead of a null dereference. Every function here
// that goes through it can therefore throw while the application quits.
VestrelCore& Core() {
    VestrelCore* core = VestrelCore::Instance();
    if (!core) throw std::logic_error("the Vestrel core is gone (the application is quitting)");
    return *core;
}

void WarnIfNotReady() {
    if (Core().isReady) return;
    VestrelLogger::LogAlways(
        "Vestrel is not ready yet!\nYou should listen `VestrelCallbacks.OnSDKInitialized` event before using "
        "VestrelSDK",
        VestrelLogType::Warning);
}

// The pointer form of any_cast matches the exact type and converts nothing, so each accepted type
// needs its own test. int64_t is long on some platforms and long long on others, which is why both
// are tried. A type not listed, such as unsigned, ends as an empty ParamValue.
ParamValue ValueOf(const std::any& value) {
    if (const auto* v = std::any_cast<std::string>(&value)) return *v;
    if (const auto* v = std::any_cast<const char*>(&value)) return std::string(*v);
    if (const auto* v = std::any_cast<int>(&value)) return *v;
    if (const auto* v = std::any_cast<int64_t>(&value)) return *v;
    if (const auto* v = std::any_cast<long long>(&value)) return static_cast<int64_t>(*v);
    if (const auto* v = std::any_cast<float>(&value)) return *v;
    if (const auto* v = std::any_cast<double>(&value)) return *v;
    if (const auto* v = std::any_cast<bool>(&value)) return *v;
    return ParamValue{};
}

// The game's seams reach the SDK of the current engine from now on.
void WireSeams() {
    // The hooks capture nothing and look the core up at each call, so they hold no pointer that
    // could go stale. A hook whose seam object does not exist at this moment is not set later by
    // this code.
    if (auto* seam = Game::Scripts::Managers::VestrelSdkSeam::Current()) {
        seam->event = [](const std::string& name, int level, const Game::Scripts::Managers::VestrelParams& params) {
            Event(name, level, ParamsFrom(params.entries));
        };
    }
    if (auto* seams = ZorvStudio::RemoteConfigs::RemoteConfigSeams::Current())
        seams->sdkUserId = [] { return VestrelId(); };
}

}  // namespace

Params ParamsFrom(const Game::Scripts::Managers::AnalyticsDictionary& dictionary) {
    Params params = Params::New();
    for (const auto& [key, value] : dictionary) params.Set(key, ValueOf(value));
    return params;
}

void Initialize() {
    SdkState& state = SdkState::Current();
    if (state.isPluginInitialized) {
        VestrelLogger::LogWarning("Vestrel native plugin is already initialized.");
        return;
    }
    // The flag is set only after the core has started, so an exception here leaves it false and a
    // later call tries again. The hooks come last, so they are not connected to a core whose start
    // failed.
    Core().Initialize();
    state.isPluginInitialized = true;
    WireSeams();
}

bool IsPluginInitialized() { return SdkState::Current().isPluginInitialized; }
VestrelSettings& Settings() { return VestrelSettings::Current(); }
const AppSettings& GetAppSettings() { return Core().appSettings; }
bool IsReady() { return Core().isReady; }

std::string VestrelId() {
    WarnIfNotReady();
    return Core().VestrelId();
}

std::string ClientId() {
    WarnIfNotReady();
    return Core().ClientId();
}

std::string IDFV() {
    WarnIfNotReady();
    return Core().idfv;
}

// Asks the platform and not the core, so it also answers when the core is gone.
std::string BundleId() { return engine::PlatformSystem::Current().app().identifier(); }
// This and the getters below go straight to the native bridge, without the readiness warning of
// the id getters.
std::string TestBridge(const std::string& arg) { return Core().plugin().TestBridge(arg); }
std::string GetSdkVersion() { return Core().plugin().GetSdkVersion(); }
std::string GetAppVersion() { return Core().plugin().GetAppVersion(); }
std::string GetAppBuildNumber() { return Core().plugin().GetAppBuildNumber(); }
std::string GetConsentStatus() { return Core().plugin().GetConsentStatus(); }
std::string GetAdvertisementId() { return Core().plugin().GetAdvertisementId(); }

void RequestPermissionForAppTracking(std::function<void(const std::string&)> callback) {
    Core().RequestPermissionForAppTracking(std::move(callback));
}

void ShowTermsOfServicePopup(bool force) { Core().ShowTermsOfServicePopup(force); }
void ShowAlert(const std::string& title, const std::string& message) { Core().ShowAlert(title, message); }
void ShowForceUpdate(const std::string& title, const std::string& message) { Core().ShowForceUpdate(title, message); }
void ShowNetworkOfflineView() { Core().ShowNetworkOfflineView(); }

void ShowSupportView(const std::string& subject, const std::string& body) {
    const std::string& address = Settings().supportAddress;
    if (address.empty()) {
        VestrelLogger::LogError("The support address (VestrelSettings supportAddress) is not set; no mail is opened.");
        return;
    }
    // VestrelId may log the readiness warning here, but the mail still opens with whatever ids
    // there are.
    std::string text = body + "\n\nZorv ID: " + VestrelId() + "\nIDFV: " + Core().idfv;
    // Subject and text are escaped because a raw '&' or line break would cut the mailto query
    // short. The address goes in as it is set.
    engine::PlatformSystem::Current().urlOpener().OpenURL("mailto:" + address +
                                                          "?subject=" + Utils::ReplaceEscapeCharsForUrl(subject) +
                                                          "&body=" + Utils::ReplaceEscapeCharsForUrl(text));
}

// The diagnostics object learns the level before the event leaves; call this before the matching
// success or failure, which ask that object for the time.
void LevelStarted(int level, const std::string& levelName, std::optional<Params> parameters) {
    DiagnosticUtils::Instance().SetCurrentLevel(level, levelName);
    Core().ProgressionEvent(LevelStatus::Start, level, levelName, 0, std::move(parameters));
}

// The time is that of the level the diagnostics object holds, not of the `level` argument, so the
// two must agree.
void LevelSucceeded(int level, const std::string& levelName, std::optional<Params> parameters) {
    Core().ProgressionEvent(LevelStatus::Success, level, levelName,
                            DiagnosticUtils::Instance().CalculateCurrentLevelTime(), std::move(parameters));
}

void LevelFailed(int level, const std::string& levelName, std::optional<Params> parameters) {
    Core().ProgressionEvent(LevelStatus::Fail, level, levelName,
                            DiagnosticUtils::Instance().CalculateCurrentLevelTime(), std::move(parameters));
}

void Event(const std::string& name, int level, std::optional<Params> parameters) {
    Core().SendCustomEvent(name, level, "", 0, std::move(parameters));
}

// amount and remainAmount share a type and sit side by side, so swapped arguments would still
// compile.
void Transaction(const std::string& name, int level, const std::string& source, int64_t amount, int64_t remainAmount,
                 std::optional<Params> parameters) {
    Core().TransactionEvent(name, level, source, amount, remainAmount, std::move(parameters));
}

void AdImpression(const std::string& name, std::optional<Params> parameters) {
    Core().SendActivityEvent(ActivityKind::AdImpression, name, -1, "", 0, std::move(parameters));
}

}  // namespace Vestrel
