#include "sdk/core/VestrelCore.h"

#include <exception>

#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "sdk/api/VestrelAPI.h"
#include "sdk/data/EventPayload.h"
#include "sdk/files/SessionUtils.h"
#include "sdk/utils/Utils.h"
#include "engine/platform/Ulid.h"
#include "sdk/bridge/VestrelAndroidWrapper.h"
#include "sdk/core/VestrelSettings.h"
#include "sdk/files/FileUtils.h"
#include "sdk/utils/VestrelLogger.h"

namespace Vestrel {

VestrelCore::VestrelCore() = default;
VestrelCore::~VestrelCore() = default;

void VestrelCore::Awake() {
    gameObject()->SetName(kMessageObjectName);
    OnCreated();
    VestrelLogger::SetLevel(VestrelSettings::Current().logLevel);
    engine::NativeMessages::Current();
    plugin().Initialize();
}

void VestrelCore::Start() { RebuildQueue(); }

void VestrelCore::LateUpdate() { ProcessQueue(false, false); }

VestrelPlugin& VestrelCore::plugin() {
    if (!_vestrelPlugin) _vestrelPlugin = std::make_unique<VestrelAndroidWrapper>();
    return *_vestrelPlugin;
}

// ---- identity ----

void VestrelCore::LoadIdDatabaseIfNeeded() {
    if (_isIdDatabaseLoaded) return;
    try {
        if (!_idDatabase) {
            auto read = FileUtils::ReadFromFile<IdDatabase>(FileType::VestrelId);
            _idDatabase = read ? *read : IdDatabase{};
        }
        VestrelLogger::Log(engine::FormatIndexed("Loaded id database\n{0}", _idDatabase->ToString()));
    } catch (const std::exception& e) {
        VestrelLogger::LogWarning(e.what());
        _idDatabase = IdDatabase{};
    }
    _isIdDatabaseLoaded = true;
}

std::string VestrelCore::ClientId() {
    if (!_clientId.empty()) return _clientId;
    LoadIdDatabaseIfNeeded();
    if (_idDatabase->clientId.empty()) {
        isFirstOpen = true;
        UpdateClientId(engine::Ulid::New(), false);
        SaveIdDatabase();
    } else {
        _clientId = _idDatabase->clientId;
    }
    return _clientId;
}

std::string VestrelCore::VestrelId() {
    if (!_vestrelId.empty()) return _vestrelId;
    LoadIdDatabaseIfNeeded();
    if (!_idDatabase->vestrelId.empty()) {
        _vestrelId = _idDatabase->vestrelId;
    } else if (isReady && (_useClientIdForBackend || _vestrelId.empty())) {
        UseClientIdForVestrelId();
    }
    return _vestrelId;
}

void VestrelCore::UseClientIdForVestrelId() {
    if (_useClientIdForBackend) return;
    _useClientIdForBackend = true;
    UpdateVestrelId(ClientId(), false);
    SaveIdDatabase();
    VestrelLogger::LogAlways("`ClientId` is being used for `VestrelId`", VestrelLogType::Warning);
}

void VestrelCore::UpdateVestrelId(const std::string& newId, bool updateFile) {
    LoadIdDatabaseIfNeeded();
    _vestrelId = newId;
    _idDatabase->vestrelId = newId;
    if (updateFile) SaveIdDatabase();
}

void VestrelCore::UpdateClientId(const std::string& newId, bool updateFile) {
    LoadIdDatabaseIfNeeded();
    _clientId = newId;
    _idDatabase->clientId = newId;
    if (updateFile) SaveIdDatabase();
}

void VestrelCore::SaveIdDatabase() {
    LoadIdDatabaseIfNeeded();
    try {
        FileUtils::SaveToFile(FileType::VestrelId, *_idDatabase);
    } catch (const std::exception& e) {
        VestrelLogger::LogException(e);
    }
}

// ---- native messages ----

bool VestrelCore::ReceiveNativeMessage(std::string_view handler, const std::string& text) {
    using Handler = void (VestrelCore::*)(const std::string&);
    static constexpr struct {
        std::string_view name;
        Handler handler;
    } kHandlers[] = {
        {"OnSetConsentResult", &VestrelCore::OnSetConsentResult},
        {"OnSendUIConsentStatus", &VestrelCore::OnSendUIConsentStatus},
        {"OnUserConsentAction", &VestrelCore::OnUserConsentAction},
        {"OnFailedRequest", &VestrelCore::OnFailedRequest},
        {"OnInstallReferrer", &VestrelCore::OnInstallReferrer},
    };
    for (const auto& entry : kHandlers) {
        if (entry.name != handler) continue;
        (this->*entry.handler)(text);
        return true;
    }
    return false;
}

void VestrelCore::OnSetConsentResult(const std::string& status) {
    VestrelLogger::Log("SetConsentResult called with " + status);
}

void VestrelCore::OnSendUIConsentStatus(const std::string& status) {
    VestrelLogger::Log("OnSendUIConsentStatus called with " + status);
}

void VestrelCore::OnUserConsentAction(const std::string& userAction) {
    VestrelLogger::Log("OnUserConsentAction called with " + userAction);
}

void VestrelCore::OnFailedRequest(const std::string& reqJson) { api().OnNativeFailedRequest(reqJson); }

void VestrelCore::OnInstallReferrer(const std::string&) { VestrelLogger::Log("OnInstallReferrer called"); }

}  // namespace Vestrel

namespace Vestrel {

// ---- events and the queue ----

VestrelAPI& VestrelCore::api() {
    if (!_vestrelAPI) {
        auto& settings = VestrelSettings::Current();
        _vestrelAPI = std::make_unique<VestrelAPI>(settings.appId, settings.appSecret, plugin(), _failedQueue);
    }
    return *_vestrelAPI;
}

bool VestrelCore::CanSendEvent(const std::optional<std::string>& eventName, std::optional<ActivityKind>) {
    auto& settings = VestrelSettings::Current();
    if (settings.appId.empty() || settings.appSecret.empty()) {
        VestrelLogger::LogWarning("App id or app secret is not filled, make sure you enter keys to Vestrel settings.");
        return false;
    }
    if (appSettings.isEventCollectionEnabled || (eventName && *eventName == "app_open")) return true;
    VestrelLogger::LogWarning("Event collection was disabled from app settings.");
    return false;
}

void VestrelCore::SendCustomEvent(const std::string& eventName, int level, const std::string& levelName,
                                  int64_t levelTime, std::optional<Params> parameters) {
    SendActivityEvent(ActivityKind::Event, eventName, level, levelName, levelTime, std::move(parameters));
}

void VestrelCore::SendActivityEvent(ActivityKind kind, const std::string& eventName, int level,
                                    const std::string& levelName, int64_t levelTime, std::optional<Params> parameters) {
    if (!CanSendEvent(eventName, kind)) return;
    auto payload = std::make_shared<EventPayload>(kind, eventName, level, levelName, levelTime, std::move(parameters));
    EnqueueRequest(Request::New(RequestType::Events, payload, "POST"));
}

void VestrelCore::EnqueueRequest(Request request) {
    VestrelLogger::Log(engine::FormatIndexed("Event queue {0}", request.ToString()));
    _queue.push_back(std::move(request));
}

void VestrelCore::CallApi(Request request) {
    if (request.type == RequestType::Events && !CanSendEvent(request.EventName)) return;
    StartCoroutine(api().Request(std::move(request)));
}

bool VestrelCore::IsDue(const Request& request, int64_t nowMilliseconds) {
    int exponent = ((request.tryCount % 6) + 6) % 6;
    return (int64_t{1} << exponent) * 1000 < nowMilliseconds - request.lastTryTs;
}

void VestrelCore::ProcessQueue(bool forceToSend, bool isRequestLogicEnabled) {
    if (!forceToSend && (!_isProcessQueue || !isReady)) return;
    if (!isRequestLogicEnabled) {
        int64_t now = Utils::TimestampMilliseconds();
        for (size_t i = _failedQueue.size(); i-- > 0;) {
            if (!IsDue(_failedQueue[i], now)) continue;
            Request due = std::move(_failedQueue[i]);
            _failedQueue.erase(_failedQueue.begin() + static_cast<std::ptrdiff_t>(i));
            CallApi(std::move(due));
        }
    } else if (_isProcessFailedBatch) {
        StartCoroutine(BatchPost());
    }
    while (!_queue.empty()) {
        Request next = std::move(_queue.front());
        _queue.pop_front();
        CallApi(std::move(next));
    }
}

engine::Routine VestrelCore::BatchPost() {
    if (_failedQueue.empty()) co_return;
    _isProcessFailedBatch = false;
    while (true) {
        if (_failedQueue.empty()) {
            _isProcessFailedBatch = true;
            co_return;
        }
        VestrelLogger::Log("BatchPost start new batch");
        int64_t now = Utils::TimestampMilliseconds();
        size_t count = _failedQueue.size();
        size_t first = count - std::min<size_t>(count, 10);
        for (size_t i = count; i-- > first;) {
            if (!IsDue(_failedQueue[i], now)) continue;
            Request due = std::move(_failedQueue[i]);
            _failedQueue.erase(_failedQueue.begin() + static_cast<std::ptrdiff_t>(i));
            if (_isCircuitBreakerEnabled) continue;
            VestrelLogger::Log("BatchPost request: " + due.url);
            VestrelLogger::Log(engine::FormatIndexed("BatchPost batch count: {0}", _failedQueue.size()));
            CallApi(std::move(due));
        }
        VestrelLogger::Log("BatchPost wait 3:");
        co_await engine::WaitForSeconds(3.0f);
    }
}

void VestrelCore::SaveQueue() {
    try {
        while (!_queue.empty()) {
            _failedQueue.push_back(std::move(_queue.front()));
            _queue.pop_front();
        }
        FileUtils::SaveToFile(FileType::VestrelDataQueue, QueueData{_failedQueue});
        _failedQueue.clear();
    } catch (const std::exception& e) {
        VestrelLogger::LogException(e);
    }
}

void VestrelCore::RebuildQueue() {
    try {
        if (!FileUtils::IsFileExists(FileType::VestrelDataQueue)) {
            VestrelLogger::Log(engine::FormatIndexed("File not exist {0} yet.", "VestrelDataQueue"));
        } else if (auto data = FileUtils::ReadFromFile<QueueData>(FileType::VestrelDataQueue)) {
            engine::Json text = *data;
            VestrelLogger::Log(engine::FormatIndexed("Queue {0}", text.dump()));
            for (auto& request : data->queue) {
                request.tryCount = 0;
                _failedQueue.push_back(std::move(request));
            }
        }
    } catch (const std::exception& e) {
        VestrelLogger::LogException(e);
    }
    _isProcessQueue = true;
}

void VestrelCore::CheckApiHealth() {
    auto request = Request::New(RequestType::Health, std::make_shared<BasePayload>(), "GET");
    StartCoroutine(api().RequestWithResponse<HealthResponse>(
        std::move(request),
        [this](const Response<HealthResponse>& response) {
            _isCircuitBreakerEnabled = response.responseCode != 200;
            if (response.responseCode == 200 && response.data) _healthResponse = *response.data;
        },
        [](const std::string& error) { VestrelLogger::LogError(error); }));
}

// ---- dialogs ----

void VestrelCore::ShowNetworkOfflineView() {
    if (Utils::IsInternetConnected()) return;
    plugin().ShowNetworkOfflineView("No internet connection.\nPlease check your internet settings.", "Try Again");
    FileUtils::SaveText(FileType::OfflineSession, std::to_string(SessionUtils::Instance().SessionId()));
    engine::Time::SetTimeScale(0.0f);
}

}  // namespace Vestrel
