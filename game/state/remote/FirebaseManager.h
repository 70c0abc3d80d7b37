#pragma once
// Talks to the remote-configuration and push-messaging service. At start it checks the service,
// gives it the defaults file, fetches with no caching, activates, rebuilds RemoteConfigData and
// announces readiness exactly once whatever happened: OnRemoteConfigReady, one splash report and
// the analytics user id. Every service result continues on the main thread, never inside the
// call that asked for it. The messaging token goes to the attribution service.
//
// The first scene's builder sets `splash` and `defaultsRawJson` before the object goes active.
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/WeakInterface.h"
#include "engine/platform/MessagingService.h"
#include "engine/platform/RemoteConfigTypes.h"
#include "engine/platform/TaskResult.h"
#include "engine/storage/Json.h"
#include "framework/core/events/Singleton.h"
#include "game/state/IReadinessCounter.h"
#include "game/state/remote/RemoteConfig.h"

namespace Game::Scripts::Managers {

class FirebaseManager : public ZorvStudio::Singleton<FirebaseManager> {
public:
    static constexpr std::string_view kObjectName = "FirebaseManager";

    engine::WeakInterface<ZorvStudio::ArcadeIdleSystem::IReadinessCounter> splash;
    std::string defaultsRawJson;  // the defaults file's text; released once parsed
    std::string logStr = "(NEW FIREBASE)";

    // Raised once when the values are final (per engine).
    static engine::Event<>& OnRemoteConfigReady();

    bool IsInitialized() const { return _isInitialized; }
    // Stores the id; gives it to analytics once the service is usable and the id is not empty.
    void UpdateUserId(std::string userId);
    // Fetches again; readiness is not announced twice.
    void FetchFireBase() { FetchDataAsync(); }

    // The parsed defaults file, and the record after the last successful initialisation.
    const engine::Json& defaults() const { return _jsonDict; }
    const ZorvStudio::RemoteConfigs::RemoteConfig& remoteConfigs() const { return _remoteConfigs; }

    void Start() override;
    void OnDestroy() override;

private:
    void Init();
    void ParseDefaults();
    void OnDependencies(engine::DependencyStatus status);
    void InitializeFirebase();
    void FetchDataAsync();
    void FetchComplete(const engine::TaskResult<>& task);
    void SetRemoteConfigData();
    void InvokeReady();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const engine::RemoteMessage& message);

    engine::DependencyStatus _dependencyStatus = engine::DependencyStatus::UnavailableOther;
    engine::Json _jsonDict = engine::Json::object();
    ZorvStudio::RemoteConfigs::RemoteConfig _remoteConfigs;
    bool _isInitialized = false;
    std::string _userId;
    bool _subscribed = false;
    engine::EventHandle _tokenHandle{};
    engine::EventHandle _messageHandle{};
};

}  // namespace Game::Scripts::Managers
