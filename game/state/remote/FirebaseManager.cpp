/*
 * Brings remote configuration up at start and announces when its values are final. Control runs
 * through callbacks: dependency check, defaults, fetch, activation, then rebuilding the shared
 * configuration data. Failed branches skip ahead to the same readiness step, so start-up is
 * released without remote values. Callbacks hold a Ref to the manager and do nothing once it is
 * gone. Messaging handlers are attached once and detached on destruction.
 */
#include "game/state/remote/FirebaseManager.h"

#include <chrono>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/AttributionService.h"
#include "engine/platform/IsoTime.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/RemoteConfigService.h"
#include "engine/storage/JsonConvert.h"
#include "game/state/ReadinessReport.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/remote/RemoteConfigSeams.h"

namespace Game::Scripts::Managers {

using ZorvStudio::RemoteConfigs::RemoteConfigData;
using ZorvStudio::RemoteConfigs::RemoteValues;

namespace {
engine::RemoteConfigService& Service() { return engine::PlatformSystem::Current().remoteConfig(); }
}  // namespace

engine::Event<>& FirebaseManager::OnRemoteConfigReady() { return RemoteConfigData::ReadyEvent(); }

// Init only queues the dependency check, whose result arrives after this call returns; that is why
// the defaults parsed second are in place when InitializeFirebase reads them.
void FirebaseManager::Start() {
    Init();
    ParseDefaults();
}

void FirebaseManager::OnDestroy() {
    if (!_subscribed) return;
    engine::Engine* engine = engine::Engine::Current();
    // Looks the platform up without assuming it exists, since the engine or the subsystem may
    // already be gone during shutdown.
    engine::PlatformSystem* platform = engine ? engine->FindSubsystem<engine::PlatformSystem>() : nullptr;
    if (platform) {
        platform->messaging().DetachTokenReceived(_tokenHandle);
        platform->messaging().DetachMessageReceived(_messageHandle);
    }
    _subscribed = false;
}

void FirebaseManager::Init() {
    engine::Log::Info("Firebase Awaking");
    engine::Ref<FirebaseManager> self(this);
    Service().CheckAndFixDependenciesAsync([self](const engine::TaskResult<engine::DependencyStatus>& task) {
        if (FirebaseManager* manager = self.Get()) manager->OnDependencies(task.result);
    });
}

void FirebaseManager::ParseDefaults() {
    auto parsed = engine::TryParseJson(defaultsRawJson);
    // Valid JSON of another kind, such as [1, 2], is refused too, and _jsonDict stays the empty
    // object it began as.
    if (parsed && parsed->is_object()) {
        _jsonDict = std::move(*parsed);
    } else {
        engine::Log::Error(
            "FirebaseManager: the remote defaults file is not a JSON object; the service gets no defaults");
    }
    defaultsRawJson.clear();
    // clear alone may keep the buffer; this asks for the memory back as well.
    defaultsRawJson.shrink_to_fit();
}

void FirebaseManager::OnDependencies(engine::DependencyStatus status) {
    _dependencyStatus = status;
    if (status == engine::DependencyStatus::Available) {
        engine::Log::Info("Firebase Initialize Start");
        // Set before InitializeFirebase, because UpdateUserId sends nothing to analytics until
        // this flag is true.
        _isInitialized = true;
        InitializeFirebase();
        return;
    }
    engine::Log::Error(
        engine::StrCat("Firebase Could not resolve all Firebase dependencies: ", engine::DependencyStatusName(status)));
    // No fetch will follow on this path, so readiness is announced here; otherwise whatever waits
    // for it would wait forever.
    InvokeReady();
}

void FirebaseManager::InitializeFirebase() {
    engine::Log::Info("Firebase Initialize");
    engine::PlatformSystem& platform = engine::PlatformSystem::Current();
    try {
        // Through text and back, so every value reaches the service in its JSON form.
        platform.remoteConfig().SetDefaultsAsync(
            engine::Json::parse(_jsonDict.dump()), [](const engine::TaskResult<>& task) {
                if (!task.isCompletedSuccessfully())
                    engine::Log::Error(
                        engine::StrCat("FirebaseManager: the service refused the defaults: ", task.error));
            });
    } catch (const std::exception& e) {
        // A failure here only costs the defaults; the fetch and the subscriptions below still go
        // ahead.
        engine::Log::Error(engine::StrCat("FirebaseManager: the defaults were not given to the service: ", e.what()));
    }
    FetchDataAsync();
    // Sends an id that was stored before the service became usable; an empty one is skipped.
    UpdateUserId(_userId);
    platform.analytics().SetAnalyticsCollectionEnabled(true);
    // Attaching twice would deliver each message twice and lose the first handles, which OnDestroy
    // needs for detaching.
    if (!_subscribed) {
        engine::Ref<FirebaseManager> self(this);
        _tokenHandle = platform.messaging().AttachTokenReceived([self](const std::string& token) {
            if (FirebaseManager* manager = self.Get()) manager->OnTokenReceived(token);
        });
        _messageHandle = platform.messaging().AttachMessageReceived([self](const engine::RemoteMessage& message) {
            if (FirebaseManager* manager = self.Get()) manager->OnMessageReceived(message);
        });
        _subscribed = true;
    }
}

void FirebaseManager::FetchDataAsync() {
    engine::Log::Info("Fetching data...");
    engine::Ref<FirebaseManager> self(this);
    Service().FetchAsync(std::chrono::seconds(0), [self](const engine::TaskResult<>& task) {
        if (FirebaseManager* manager = self.Get()) manager->FetchComplete(task);
    });
}

void FirebaseManager::FetchComplete(const engine::TaskResult<>& task) {
    // These branches only log. What happens next depends on the service's own fetch status below.
    if (task.isCanceled()) {
        engine::Log::Warning("Fetch canceled.");
    } else if (task.isFaulted()) {
        engine::Log::Warning("Fetch encountered an error.");
    } else {
        engine::Log::Info("Fetch completed successfully!");
    }
    const engine::ConfigInfo& info = Service().info();
    switch (info.lastFetchStatus) {
        case engine::LastFetchStatus::Success: {
            engine::Ref<FirebaseManager> self(this);
            // Fetched values are read only after activation finishes, so readiness waits for this
            // callback. Its result is not examined: the values are taken as they then stand.
            Service().ActivateAsync([self](const engine::TaskResult<bool>&) {
                FirebaseManager* manager = self.Get();
                if (!manager) return;
                engine::Log::Info(
                    engine::StrCat("Remote last fetch time ", engine::FormatIso8601(Service().info().fetchTime), "."));
                manager->SetRemoteConfigData();
            });
            return;
        }
        case engine::LastFetchStatus::Failure:
            // Only the log differs by reason; each failure goes on to announce readiness.
            if (info.lastFetchFailureReason == engine::FetchFailureReason::Throttled) {
                engine::Log::Warning(
                    engine::StrCat("Fetch throttled until ", engine::FormatIso8601(info.throttledEndTime)));
            } else if (info.lastFetchFailureReason == engine::FetchFailureReason::Error) {
                engine::Log::Warning("Fetch failed for unknown reason");
            }
            InvokeReady();
            return;
        case engine::LastFetchStatus::Pending:
            // Start-up does not wait for a later completion: the values as they stand are final.
            engine::Log::Warning("Latest Fetch call still pending.");
            InvokeReady();
            return;
    }
}

void FirebaseManager::SetRemoteConfigData() {
    engine::Log::Info("Remote Config Data Setting!");
    // An exception from reading or applying the values is logged and start-up continues.
    // _remoteConfigs is assigned last, so it then keeps its earlier contents.
    try {
        RemoteValues values;
        // Values travel as text, whatever their type; the parsed defaults go along with them to
        // Initialize.
        for (const auto& [key, value] : Service().allValues()) values[key] = value.stringValue;
        RemoteConfigData::Initialize(values, _jsonDict);
        _remoteConfigs = RemoteConfigData::Configs();
    } catch (const std::exception& e) {
        engine::Log::Error(engine::StrCat("FirebaseManager: remote values were not applied: ", e.what()));
    }
    InvokeReady();
}

void FirebaseManager::InvokeReady() {
    // Later fetches through FetchFireBase also end here: they refresh the data, but listeners and
    // the splash are not told again.
    if (RemoteConfigData::isReady()) {
        engine::Log::Info("Remote config already true.");
        return;
    }
    // Marked ready before the event is raised, so a listener that checks the flag sees true and a
    // nested call stops at the test above.
    RemoteConfigData::SetReady();
    OnRemoteConfigReady().Raise();
    ZorvStudio::ArcadeIdleSystem::ReportReadiness(splash, "FirebaseManager");
    // The id goes to the registered instance, which may be absent. This comes after the event, so
    // listeners run before analytics receives the id.
    if (FirebaseManager* instance = Instance())
        instance->UpdateUserId(ZorvStudio::RemoteConfigs::RemoteConfigSeams::SdkUserId());
    engine::Log::Info("Remote Config Data Ready");
}

void FirebaseManager::UpdateUserId(std::string userId) {
    _userId = std::move(userId);
    // An id that arrives too early is only stored; InitializeFirebase passes it on later.
    if (_isInitialized && !_userId.empty()) engine::PlatformSystem::Current().analytics().SetUserId(_userId);
}

void FirebaseManager::OnTokenReceived(const std::string& token) {
    engine::Log::Info("Received Registration Token");
    // Each new token is forwarded at once and no copy is kept here.
    engine::PlatformSystem::Current().attribution().SetPushToken(token);
}

void FirebaseManager::OnMessageReceived(const engine::RemoteMessage& message) {
    engine::Log::Info(engine::StrCat("Received a new message from: ", message.from));
}

}  // namespace Game::Scripts::Managers
