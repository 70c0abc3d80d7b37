#pragma once
// The scene component that owns the SDK's state: the bridge, the ids and the native-message
// handlers (its object is named "Vestrel", the address of the native part's messages).
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/NativeMessages.h"
#include "sdk/bridge/VestrelPlugin.h"
#include "sdk/core/RequestQueue.h"
#include "sdk/data/ActivityKind.h"
#include "sdk/data/LevelStatus.h"
#include "sdk/data/OpenResponse.h"
#include "sdk/data/Params.h"
#include "sdk/data/QueueData.h"
#include "sdk/data/Request.h"
#include "sdk/data/UaData.h"
#include "sdk/data/VestrelCoreFacts.h"
#include "sdk/files/IdDatabase.h"
#include "sdk/state/AuthorizationStatus.h"
#include "sdk/state/KeptSingleton.h"
#include "sdk/state/VestrelManifest.h"

namespace Vestrel {

class VestrelAPI;
class VestrelComplianceHandler;

class VestrelCore final : public KeptSingleton<VestrelCore>,
                          public engine::NativeMessageReceiver,
                          public VestrelCoreFacts {
public:
    static constexpr std::string_view kObjectName = "VestrelCore";
    static constexpr const char* kFullTypeName = "Vestrel::VestrelCore";
    static constexpr const char* kMessageObjectName = VestrelManifest::MessageObjectName;

    VestrelCore();
    ~VestrelCore() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    // Reads the device facts and starts the start-up routine.
    void Initialize();

    // The bridge, created on first use as the Android bridge.
    VestrelPlugin& plugin();

    // ---- identity ----
    // The SDK user id: the server's, else the stored one, else (once ready) the client id.
    std::string VestrelId() override;
    // The install's own id, created (a first open) when the id file holds none.
    std::string ClientId() override;
    void LoadIdDatabaseIfNeeded();
    void UseClientIdForVestrelId();
    void UpdateVestrelId(const std::string& newId, bool updateFile);
    void UpdateClientId(const std::string& newId, bool updateFile);
    void SaveIdDatabase();

    bool IsVestrelIdFromRemote() const { return !_openResponse.vestrelId.empty(); }

    // ---- events and the queue ----
    VestrelAPI& api();
    bool CanSendEvent(const std::optional<std::string>& eventName, std::optional<ActivityKind> kind = std::nullopt);
    void SendCustomEvent(const std::string& eventName, int level, const std::string& levelName, int64_t levelTime,
                         std::optional<Params> parameters);
    void SendActivityEvent(ActivityKind kind, const std::string& eventName, int level, const std::string& levelName,
                           int64_t levelTime, std::optional<Params> parameters);
    void EnqueueRequest(Request request);
    void CallApi(Request request);
    void ProcessQueue(bool forceToSend, bool isRequestLogicEnabled);
    void SaveQueue();
    void RebuildQueue();
    void CheckApiHealth();
    // Due when 2^(tryCount mod 6) seconds have passed since the last try.
    static bool IsDue(const Request& request, int64_t nowMilliseconds);

    void ProgressionEvent(LevelStatus status, int level, const std::string& levelName, int64_t levelTime,
                          std::optional<Params> parameters);
    void TransactionEvent(const std::string& eventName, int level, const std::string& source, int64_t amount,
                          int64_t remainAmount, std::optional<Params> parameters);
    void DiagnosticEvent(const std::string& eventName);

    // ---- dialogs ----
    // Only offline: the native offline view, the session id to "OfflineSession.dat", game time frozen.
    void ShowNetworkOfflineView() override;
    void ShowCompliancePopup(const BaseComplianceData& entry) override;
    void ShowTermsOfServicePopup(bool force);
    void ShowForceUpdate(const std::string& title, const std::string& message);
    void ShowAlert(const std::string& title, const std::string& message);
    // The answer in force asks for an update of that type to a newer version than ours.
    bool HasNewAppUpdate(UpdateType type);
    // Stores the one-shot answer and asks, with the consent flow on.
    void RequestPermissionForAppTracking(std::function<void(const std::string&)> callback);
    void StartConsentFlow(std::function<void()>) {}
    VestrelComplianceHandler& complianceHandler();
    bool hasComplianceHandler() const { return _complianceHandler != nullptr; }

    // ---- diagnostics ----
    void OnLowMemory();
    float fps() const { return _fps; }

    // ---- native messages (the object "Vestrel") ----
    bool ReceiveNativeMessage(std::string_view handler, const std::string& text) override;
    void OnSetConsentResult(const std::string& status);
    void OnSendUIConsentStatus(const std::string& status);
    void OnUserConsentAction(const std::string& userAction);
    void OnFailedRequest(const std::string& reqJson);
    // A native-path request arrived: it leaves the queue file if a save had kept it there.
    void OnSucceededRequest(const std::string& reqJson);
    void OnInstallReferrer(const std::string& referralDataJson);

    const RequestQueue& queue() const { return _queue; }
    std::vector<Request>& failedQueue() { return _failedQueue; }
    bool isProcessQueue() const { return _isProcessQueue; }
    bool isProcessFailedBatch() const { return _isProcessFailedBatch; }
    bool isCircuitBreakerEnabled() const { return _isCircuitBreakerEnabled; }
    void SetCircuitBreaker(bool enabled) { _isCircuitBreakerEnabled = enabled; }
    const HealthResponse& healthResponse() const { return _healthResponse; }
    OpenResponse& openResponse() { return _openResponse; }

    bool useClientIdForBackend() const { return _useClientIdForBackend; }
    const IdDatabase& idDatabase() const { return *_idDatabase; }

private:
    engine::Routine BatchPost();
    engine::Routine InitSDK();
    engine::Routine SendAppOpenRequest();
    engine::Routine HealthSchedule(float period);
    void RequestIdfaAndStartOpen();
    void RequestPermissionForAppTracking();
    void MonitoringSample();
    void ReportLatestCrashLog();

    std::unique_ptr<VestrelPlugin> _vestrelPlugin;
    std::unique_ptr<VestrelAPI> _vestrelAPI;
    std::unique_ptr<VestrelComplianceHandler> _complianceHandler;
    std::string _vestrelId;
    std::string _clientId;
    std::optional<IdDatabase> _idDatabase;
    bool _isIdDatabaseLoaded = false;
    bool _useClientIdForBackend = false;
    HealthResponse _healthResponse;
    std::optional<OpenResponse> _cachedOpenResponse;
    bool _isProcessQueue = false;
    bool _isProcessFailedBatch = true;
    bool _isOpenRequestWaiting = false;
    bool _isCircuitBreakerEnabled = false;
    OpenResponse _openResponse;
    RequestQueue _queue;
    std::vector<Request> _failedQueue;
    // What the queue file holds since the last save or rebuild.
    std::vector<Request> _savedQueue;
    float _fpsBuffer[60] = {};
    double _lastUpdated = 0;
    int _c = 0;
    float _fps = 0;

public:
    bool isOpenRequestSuccess = false;
};

}  // namespace Vestrel
