#pragma once
// The current engine's platform facilities and SDK stand-ins, created together with the engine's
// main-thread dispatcher on first use, so a fresh engine gives fresh stand-ins. At creation the
// settings are read from platform.json under the persistent data path (missing: defaults);
// LoadSettings reads another file (the app's option) over the current settings.
//
//   auto& platform = engine::PlatformSystem::Current();
//   platform.remoteConfig().FetchAsync(std::chrono::seconds(0), ...);
// The device journal is reports/device.jsonl (kDeviceJournalFile).
#include <filesystem>
#include <memory>

#include "engine/core/Subsystem.h"
#include "engine/platform/PlatformSettings.h"

namespace engine {

class AndroidBridge;
class AnalyticsService;
class AppInfo;
class AttributionService;
class ConsentKit;
class EventJournal;
class LocalNotifications;
class LogConsole;
class StoreReview;
class Clipboard;
class DeviceInfo;
class Engine;
class FeedbackKit;
class HapticsService;
class MainThreadDispatcher;
class MessagingService;
class Reachability;
class RemoteConfigService;
class RewardedAdService;
class UrlOpener;

class PlatformSystem final : public Subsystem {
public:
    static constexpr const char* kDeviceJournalFile = "device.jsonl";

    explicit PlatformSystem(Engine& engine);
    ~PlatformSystem() override;

    // The current engine's facilities (created on first use). Main thread only.
    static PlatformSystem& Current();

    // After each frame the notification stand-in delivers what came due.
    uint32_t stages() const override { return static_cast<uint32_t>(FrameStage::AfterFrame); }
    void Run(FrameStage) override;
    // The HTTP calls in flight get their grace, and what their callbacks queued for the main
    // thread (native messages among them) runs while the behaviours still live.
    void OnQuitting() override;

    // Reads the file over the current settings and hands them out; false (logged) when it is
    // missing or does not parse, and then nothing changes.
    bool LoadSettings(const std::filesystem::path& file);
    // Hands settings to every facility (their scripts and start values; state they built stays).
    void ApplySettings(const PlatformSettings& settings);
    const PlatformSettings& settings() const { return _settings; }

    MainThreadDispatcher& dispatcher() { return _dispatcher; }
    AppInfo& app() { return *_app; }
    DeviceInfo& device() { return *_device; }
    Reachability& reachability() { return *_reachability; }
    UrlOpener& urlOpener() { return *_urlOpener; }
    Clipboard& clipboard() { return *_clipboard; }
    AndroidBridge& bridge() { return *_bridge; }
    RemoteConfigService& remoteConfig() { return *_remoteConfig; }
    MessagingService& messaging() { return *_messaging; }
    RewardedAdService& rewardedAds() { return *_rewardedAds; }
    AttributionService& attribution() { return *_attribution; }
    AnalyticsService& analytics() { return *_analytics; }
    HapticsService& haptics() { return *_haptics; }
    FeedbackKit& feedbackKit() { return *_feedbackKit; }
    // What a phone would have shown: reminders, dialogs, review prompts and opened pages.
    EventJournal& deviceJournal() { return *_deviceJournal; }
    LocalNotifications& notifications() { return *_notifications; }
    ConsentKit& consentKit() { return *_consentKit; }
    StoreReview& storeReview() { return *_storeReview; }
    LogConsole& logConsole() { return *_logConsole; }

private:
    Engine& _engine;
    MainThreadDispatcher& _dispatcher;
    PlatformSettings _settings;
    std::unique_ptr<AppInfo> _app;
    std::unique_ptr<DeviceInfo> _device;
    std::unique_ptr<Reachability> _reachability;
    std::unique_ptr<UrlOpener> _urlOpener;
    std::unique_ptr<Clipboard> _clipboard;
    std::unique_ptr<AndroidBridge> _bridge;
    std::unique_ptr<RemoteConfigService> _remoteConfig;
    std::unique_ptr<MessagingService> _messaging;
    std::unique_ptr<RewardedAdService> _rewardedAds;
    std::unique_ptr<AttributionService> _attribution;
    std::unique_ptr<AnalyticsService> _analytics;
    std::unique_ptr<HapticsService> _haptics;
    std::unique_ptr<FeedbackKit> _feedbackKit;
    std::unique_ptr<EventJournal> _deviceJournal;
    std::unique_ptr<LocalNotifications> _notifications;
    std::unique_ptr<ConsentKit> _consentKit;
    std::unique_ptr<StoreReview> _storeReview;
    std::unique_ptr<LogConsole> _logConsole;
};

}  // namespace engine
