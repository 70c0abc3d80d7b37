/*
 * Builds the engine's platform facilities, hands each its part of one settings object and ties
 * them to the frame loop and shutdown. Settings flow one way: PlatformSettings::Load produces a
 * whole object, and ApplySettings stores and distributes it, both at creation and on a later
 * LoadSettings. The facilities share the engine's main-thread dispatcher for delayed work and,
 * where they record what a device would show, one event journal.
 */
#include "engine/platform/PlatformSystem.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/AttributionService.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/ConsentKit.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/EventJournal.h"
#include "engine/platform/FeedbackKit.h"
#include "engine/platform/HapticsService.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/LogConsole.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/MessagingService.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/RemoteConfigService.h"
#include "engine/platform/RewardedAdService.h"
#include "engine/platform/StoreReview.h"
#include "engine/platform/UrlOpener.h"

namespace engine {

// Members are initialised in the header's declaration order, which must keep _deviceJournal ahead
// of the notifications, consent kit and store review that dereference it here, and _urlOpener
// ahead of _consentKit.
PlatformSystem::PlatformSystem(Engine& engine)
    : _engine(engine),
      _dispatcher(engine.GetSubsystem<MainThreadDispatcher>()),
      _app(std::make_unique<AppInfo>()),
      _device(std::make_unique<DeviceInfo>()),
      _reachability(std::make_unique<Reachability>()),
      _urlOpener(std::make_unique<UrlOpener>()),
      _clipboard(std::make_unique<Clipboard>()),
      _bridge(std::make_unique<AndroidBridge>()),
      _remoteConfig(std::make_unique<RemoteConfigService>(_dispatcher)),
      _messaging(std::make_unique<MessagingService>(_dispatcher)),
      _rewardedAds(std::make_unique<RewardedAdService>(_dispatcher)),
      _attribution(std::make_unique<AttributionService>(engine, _dispatcher)),
      _analytics(std::make_unique<AnalyticsService>(engine)),
      _haptics(std::make_unique<HapticsService>(engine)),
      _feedbackKit(std::make_unique<FeedbackKit>(engine)),
      _deviceJournal(std::make_unique<EventJournal>(engine, kDeviceJournalFile)),
      _notifications(std::make_unique<LocalNotifications>(engine, _dispatcher, *_deviceJournal)),
      _consentKit(std::make_unique<ConsentKit>(_dispatcher, *_urlOpener, *_deviceJournal)),
      _storeReview(std::make_unique<StoreReview>(_dispatcher, *_deviceJournal)),
      _logConsole(std::make_unique<LogConsole>()) {
    // The opener is built before the journal exists, so it receives the pointer afterwards; the
    // journal stays owned by this object.
    _urlOpener->SetJournal(_deviceJournal.get());
    const std::string& root = engine.settings().persistentDataPath;
    PlatformSettings settings;
    // With no persistent data path there is no file to look for, and the default-constructed
    // settings go out as they are.
    if (!root.empty()) {
        if (auto loaded = PlatformSettings::Load(std::filesystem::path(root) / PlatformSettings::kFileName, settings,
                                                 /*missingIsError=*/false))
            settings = *loaded;
    }
    // Runs even when nothing was loaded, so the facilities and the HTTP client start from the same
    // values that settings() reports.
    ApplySettings(settings);
}

// Defaulted here because the header only forward-declares the facilities, and unique_ptr needs
// their complete types to delete them.
PlatformSystem::~PlatformSystem() = default;

void PlatformSystem::Run(FrameStage) { _notifications->DeliverDue(); }

void PlatformSystem::OnQuitting() {
    // Find rather than Get: quitting must not bring an HTTP client into being just to shut it
    // down.
    auto* http = _engine.FindSubsystem<HttpClient>();
    if (!http) return;
    http->FinishForQuit();
    // Finishing requests may have queued callbacks, and this pump lets them run during quitting;
    // with no answers there is no reason for it.
    if (http->answeredAtQuit() > 0) _dispatcher.Pump();
}

PlatformSystem& PlatformSystem::Current() {
    Engine* engine = Engine::Current();
    assert(engine && "the platform facilities need a running engine");
    return engine->GetSubsystem<PlatformSystem>();
}

bool PlatformSystem::LoadSettings(const std::filesystem::path& file) {
    // The current settings serve as the base and the result comes back as a separate object, so a
    // failed load returns before anything is distributed.
    auto loaded = PlatformSettings::Load(file, _settings, /*missingIsError=*/true);
    if (!loaded) return false;
    ApplySettings(*loaded);
    return true;
}

void PlatformSystem::ApplySettings(const PlatformSettings& settings) {
    // Stored first, then copied out section by section; a new settings section needs its own line
    // here or its facility never sees it.
    _settings = settings;
    _app->settings() = settings.app;
    _device->settings() = settings.device;
    _reachability->SetInternetReachability(settings.reachability);
    _urlOpener->settings() = settings.urlOpener;
    _remoteConfig->settings() = settings.remoteConfig;
    _messaging->ApplySettings(settings.messaging);
    _rewardedAds->settings() = settings.rewardedAds;
    _attribution->settings() = settings.attribution;
    _analytics->ApplySettings(settings.analytics);
    _haptics->ApplySettings(settings.haptics);
    _notifications->settings() = settings.localNotifications;
    _consentKit->settings() = settings.consentKit;
    _storeReview->settings() = settings.storeReview;
    // The HTTP client is a subsystem of the engine, not a member of this class, so it has to be
    // looked up.
    _engine.GetSubsystem<HttpClient>().settings() = settings.net;
}

}  // namespace engine
