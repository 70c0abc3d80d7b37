#pragma once
// The back-end SDK's facade, as the game calls it: `Vestrel::Initialize()`, `Vestrel::Event(...)`,
// `Vestrel::VestrelId()`. Every operation fetches (or creates) the current engine's core.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/state/analytics/AnalyticsDictionary.h"
#include "sdk/data/AppSettings.h"
#include "sdk/data/Params.h"
#include "sdk/state/VestrelSettings.h"

namespace Vestrel {

constexpr const char* SettingsAssetName = "Settings";

// Creates the core and starts it once; a second call only warns.
void Initialize();
bool IsPluginInitialized();
VestrelSettings& Settings();
const AppSettings& GetAppSettings();
bool IsReady();

// Before ready these warn (whatever the log level) and still answer what they have.
std::string VestrelId();
std::string ClientId();
std::string IDFV();
std::string BundleId();

std::string TestBridge(const std::string& arg);
std::string GetSdkVersion();
std::string GetAppVersion();
std::string GetAppBuildNumber();
std::string GetConsentStatus();
std::string GetAdvertisementId();
void RequestPermissionForAppTracking(std::function<void(const std::string&)> callback);
void ShowTermsOfServicePopup(bool force);
void ShowAlert(const std::string& title, const std::string& message);
void ShowForceUpdate(const std::string& title, const std::string& message);
void ShowNetworkOfflineView();
// A mail to the settings' support address with the ids under the body; logged and nothing opens
// when the address is empty.
void ShowSupportView(const std::string& subject, const std::string& body);

void LevelStarted(int level, const std::string& levelName, std::optional<Params> parameters = std::nullopt);
void LevelSucceeded(int level, const std::string& levelName, std::optional<Params> parameters = std::nullopt);
void LevelFailed(int level, const std::string& levelName, std::optional<Params> parameters = std::nullopt);
void Event(const std::string& name, int level, std::optional<Params> parameters = std::nullopt);
void Transaction(const std::string& name, int level, const std::string& source, int64_t amount, int64_t remainAmount,
                 std::optional<Params> parameters = std::nullopt);
void AdImpression(const std::string& name, std::optional<Params> parameters = std::nullopt);

// The game's dictionary as a bag (a copy; texts, whole numbers, floats, doubles and bools; other
// values go as null).
Params ParamsFrom(const Game::Scripts::Managers::AnalyticsDictionary& dictionary);

}  // namespace Vestrel
