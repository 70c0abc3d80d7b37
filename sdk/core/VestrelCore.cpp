/*
 * Runs the SDK from start-up to focus loss: identity, events, retries and dialogs. Initialize
 * reads the device facts and starts InitSDK, which waits for the open answer, adopts its id and
 * settings, reports the session and sets isReady unless a hard update or a block stops it. Events
 * become requests in _queue, and LateUpdate sends them through api() while isReady and
 * _isProcessQueue hold. Losing focus ends the session, forces a last send and writes unsent and
 * unanswered requests to a file, which RebuildQueue reads back on start and on focus.
 */
#include "sdk/core/VestrelCore.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <exception>

#include "engine/core/Clock.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/AttributionService.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/Ulid.h"
#include "sdk/api/VestrelAPI.h"
#include "sdk/attribution/AdjustHelper.h"
#include "sdk/bridge/VestrelAndroidWrapper.h"
#include "sdk/compliance/VestrelComplianceHandler.h"
#include "sdk/data/EventPayload.h"
#include "sdk/data/SessionUtils.h"
#include "sdk/data/TransactionPayload.h"
#include "sdk/data/UserPayload.h"
#include "sdk/diagnostics/DiagnosticPayload.h"
#include "sdk/diagnostics/DiagnosticUtils.h"
#include "sdk/files/FileUtils.h"
#include "sdk/state/VestrelLogger.h"
#include "sdk/state/VestrelSettings.h"
#include "sdk/utils/EnumExtensions.h"
#include "sdk/utils/Utils.h"
#include "sdk/utils/VersionCheckUtils.h"

namespace Vestrel {

// The facts interface and the core are one object, so code that knows only VestrelCoreFacts works
// on the same state.
VestrelCoreFacts* VestrelCoreFacts::Current() { return VestrelCore::Instance(); }

// Defaulted here, where the API, the plugin and the compliance handler are complete types;
// destroying the pointers that own them needs that.
VestrelCore::VestrelCore() = default;
VestrelCore::~VestrelCore() = default;

void VestrelCore::Awake() {
    gameObject()->SetName(kMessageObjectName);
    OnCreated();
    // Set before the plugin starts, so that whatever its Initialize logs already obeys the
    // configured level.
    VestrelLogger::SetLevel(VestrelSettings::Current().logLevel);
    engine::NativeMessages::Current();
    plugin().Initialize();
}

void VestrelCore::Start() {
    // Besides loading the saved requests, this sets _isProcessQueue, without which LateUpdate
    // sends nothing.
    RebuildQueue();
    engine::PlatformSystem::Current().app().onLowMemory.Attach(this, &VestrelCore::OnLowMemory);
    if (appSettings.isCrashLogEnabled) ReportLatestCrashLog();
}

void VestrelCore::Update() {
    if (isReady && appSettings.isDiagnosticsEnabled) MonitoringSample();
}

// An unforced pass in each frame. The second false picks the direct retry of due failed requests
// instead of the BatchPost routine.
void VestrelCore::LateUpdate() { ProcessQueue(false, false); }

VestrelPlugin& VestrelCore::plugin() {
    // Created on first use, so callers need no set-up order; a plugin that is already in place is
    // kept.
    if (!_vestrelPlugin) _vestrelPlugin = std::make_unique<VestrelAndroidWrapper>();
    return *_vestrelPlugin;
}

// ---- identity ----

void VestrelCore::LoadIdDatabaseIfNeeded() {
    // The file is read at most once, because the flag is set after a failure too. A file that
    // cannot be read leaves an empty database, and ClientId then draws a new id as on a first
    // open.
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
    // Looks in memory, then in the file, then draws a new id and saves it at once. Drawing one
    // also sets isFirstOpen, which InitSDK reads to choose the kind of app_open, so ClientId has
    // to have run before that choice.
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
    // Can return an empty text: before isReady there is no fallback to the client id. InitSDK
    // relies on this to notice that neither the file nor the open answer brought an id.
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
    // The switch to the client id happens once; later calls stop here. The flag is also reported
    // in app_open as use_client_id_for_backend.
    if (_useClientIdForBackend) return;
    _useClientIdForBackend = true;
    UpdateVestrelId(ClientId(), false);
    SaveIdDatabase();
    VestrelLogger::LogAlways("`ClientId` is being used for `VestrelId`", VestrelLogType::Warning);
}

void VestrelCore::UpdateVestrelId(const std::string& newId, bool updateFile) {
    // _idDatabase has to hold a value before its field is set. With updateFile false the file
    // keeps the old id until the next SaveIdDatabase, which InitSDK calls after the open answer.
    LoadIdDatabaseIfNeeded();
    _vestrelId = newId;
    _idDatabase->vestrelId = newId;
    if (updateFile) SaveIdDatabase();
}

void VestrelCore::UpdateClientId(const std::string& newId, bool updateFile) {
    LoadIdDatabaseIfNeeded();
    _clientId = newId;
    // The cached field and the database copy are set together, since ClientId answers from the
    // cache and only the database reaches the file.
    _idDatabase->clientId = newId;
    if (updateFile) SaveIdDatabase();
}

void VestrelCore::SaveIdDatabase() {
    LoadIdDatabaseIfNeeded();
    try {
        // A failed write is logged and not passed on: the ids in memory go on serving this run,
        // and the next save tries again.
        FileUtils::SaveToFile(FileType::VestrelId, *_idDatabase);
    } catch (const std::exception& e) {
        VestrelLogger::LogException(e);
    }
}

// ---- native messages ----

bool VestrelCore::ReceiveNativeMessage(std::string_view handler, const std::string& text) {
    using Handler = void (VestrelCore::*)(const std::string&);
    // Links the message names to their methods. The comparison is exact, case included, and an
    // unknown name makes ReceiveNativeMessage return false. A new message needs a row here.
    static constexpr struct {
        std::string_view name;
        Handler handler;
    } kHandlers[] = {
        {"OnSetConsentResult", &VestrelCore::OnSetConsentResult},
        {"OnSendUIConsentStatus", &VestrelCore::OnSendUIConsentStatus},
        {"OnUserConsentAction", &VestrelCore::OnUserConsentAction},
        {"OnFailedRequest", &VestrelCore::OnFailedRequest},
        {"OnSucceededRequest", &VestrelCore::OnSucceededRequest},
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
    // Status and advertisement id are refreshed first, so the callback and the OnConsentResulted
    // listeners find the new values in the core.
    consentStatus = ToEnum<AuthorizationStatus>(status, true);
    gpsAdId = plugin().GetAdvertisementId();
    auto& callback = SdkState::Current().consentCallback;
    if (callback) {
        // Moved out and cleared before the call, so it fires once, and a callback that registers a
        // new one from inside does not have it wiped afterwards.
        auto once = std::move(callback);
        callback = nullptr;
        once(status);
    } else {
        // With no callback waiting, the core reports the answer itself: an event for the queue and
        // a user update that is sent right away.
        SendActivityEvent(ActivityKind::AttUpdate, "set_consent_status", -1, "", 0,
                          Params::New().Set("status", status));
        auto payload = std::make_shared<UserPayload>(UserPayload::New());
        StartCoroutine(api().Request(Request::New(RequestType::UserUpdate, payload, "PUT")));
    }
    VestrelCallbacks::InvokeEvent(CallbackType::OnConsentResulted, consentStatus);
}

void VestrelCore::OnSendUIConsentStatus(const std::string& status) {
    VestrelLogger::Log("OnSendUIConsentStatus called with " + status);
    if (ToEnum<AuthorizationStatus>(status, true) == AuthorizationStatus::Denied) OnSetConsentResult("Denied");
    SendActivityEvent(ActivityKind::AttUpdate, "set_consent_status", -1, "", 0, Params::New().Set("status", status));
}

void VestrelCore::OnUserConsentAction(const std::string& userAction) {
    // Undoes the zero time scale set by ShowNetworkOfflineView. If the device is still offline,
    // the dialog is shown again and the game stays stopped.
    if (userAction == "RETRY_CONNECTION") {
        if (Utils::IsInternetConnected()) {
            engine::Time::SetTimeScale(1.0f);
        } else {
            ShowNetworkOfflineView();
        }
        return;
    }
    static constexpr const char* kComplianceAnswers[] = {"TOS_ACCEPT", "PERSONALIZED_ADS_AGREE",
                                                         "PERSONALIZED_ADS_DECLINE", "GDPR_AD_CONSENT_AGREE",
                                                         "GDPR_AD_CONSENT_DECLINE"};
    for (const char* answer : kComplianceAnswers)
        if (userAction == answer) complianceHandler();
}

void VestrelCore::OnFailedRequest(const std::string& reqJson) { api().OnNativeFailedRequest(reqJson); }

void VestrelCore::OnSucceededRequest(const std::string& reqJson) {
    std::optional<Request> sent = api().OnNativeSucceededRequest(reqJson);
    if (!sent) return;
    // _savedQueue mirrors the queue file. A request that was saved while unanswered and has now
    // succeeded leaves both, so the next RebuildQueue does not send it again. If it was not in the
    // file, nothing is written.
    auto saved = std::find_if(_savedQueue.begin(), _savedQueue.end(),
                              [&](const Request& r) { return VestrelAPI::SameSend(r, *sent); });
    if (saved == _savedQueue.end()) return;
    _savedQueue.erase(saved);
    FileUtils::SaveToFile(FileType::VestrelDataQueue, QueueData{_savedQueue});
}

void VestrelCore::OnInstallReferrer(const std::string& referralDataJson) {
    try {
        // If building the parameters from the text throws, the error is logged and no event is
        // queued.
        SendCustomEvent("android_referral", -1, "", 0, Params::New().Set(referralDataJson));
    } catch (const std::exception& e) {
        VestrelLogger::LogException(e);
    }
}

}  // namespace Vestrel

namespace Vestrel {

// ---- events and the queue ----

VestrelAPI& VestrelCore::api() {
    // Built on first use from the settings as they are then, so the app id and secret have to be
    // filled in before any call that gets here.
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
    // app_open passes even with collection switched off, so a start is still reported, while
    // session_start, for example, is refused. The key check above has no such exception.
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
    // Checked before the payload is built, so a refused event costs no allocation and does not
    // reach the queue.
    if (!CanSendEvent(eventName, kind)) return;
    auto payload = std::make_shared<EventPayload>(kind, eventName, level, levelName, levelTime, std::move(parameters));
    EnqueueRequest(Request::New(RequestType::Events, payload, "POST"));
}

void VestrelCore::EnqueueRequest(Request request) {
    // The request's text is built only for a logger that prints it: an event costs its payload.
    if (VestrelLogger::IsLoggingEnabled())
        VestrelLogger::Log(engine::FormatIndexed("Event queue {0}", request.ToString()));
    // The request is moved from here, so the log above has to come first. Nothing is sent yet;
    // that is left to ProcessQueue.
    _queue.push_back(std::move(request));
}

void VestrelCore::CallApi(Request request) {
    // Checked again at send time, since the settings may have changed while the event waited. A
    // refused event is dropped, not put back; other request types pass without this check.
    if (request.type == RequestType::Events && !CanSendEvent(request.EventName)) return;
    StartCoroutine(api().Request(std::move(request)));
}

bool VestrelCore::IsDue(const Request& request, int64_t nowMilliseconds) {
    // The wait doubles with each try and starts over after six: tryCount 0 waits 1 s, 3 waits 8 s,
    // 5 waits 32 s, and 6 waits 1 s again. Adding 6 keeps the exponent in 0 to 5 for a negative
    // count too, so -1 gives 5. The wait must be exceeded: at exactly 8000 ms a request with
    // tryCount 3 is not due.
    int exponent = ((request.tryCount % 6) + 6) % 6;
    return (int64_t{1} << exponent) * 1000 < nowMilliseconds - request.lastTryTs;
}

void VestrelCore::ProcessQueue(bool forceToSend, bool isRequestLogicEnabled) {
    // forceToSend passes both flags; OnApplicationFocus needs that because it clears
    // _isProcessQueue just before its last send.
    if (!forceToSend && (!_isProcessQueue || !isReady)) return;
    if (!isRequestLogicEnabled) {
        int64_t now = Utils::TimestampMilliseconds();
        // Runs from the back, so erasing an entry shifts only those already visited and anything
        // appended meanwhile does not disturb the index.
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
        // Taken out before the send, so no reference into the queue is held while CallApi runs.
        // The loop also picks up requests queued during the sends.
        Request next = std::move(_queue.front());
        _queue.pop_front();
        CallApi(std::move(next));
    }
}

// Retries the failed list in rounds, three seconds apart, until it is empty. _isProcessFailedBatch
// is false while the routine works, which keeps ProcessQueue from starting a second one beside it;
// each way out leaves it as true as it was found.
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
        // A round looks at no more than the last ten entries: with 25 waiting, first is 15 and the
        // indexes 24 down to 15 are visited. The min keeps the unsigned subtraction from wrapping:
        // with 4 waiting, first is 0.
        size_t first = count - std::min<size_t>(count, 10);
        for (size_t i = count; i-- > first;) {
            // An entry that is not due keeps its place and is looked at again in a later round.
            if (!IsDue(_failedQueue[i], now)) continue;
            Request due = std::move(_failedQueue[i]);
            _failedQueue.erase(_failedQueue.begin() + static_cast<std::ptrdiff_t>(i));
            if (_isCircuitBreakerEnabled) continue;
            VestrelLogger::Log("BatchPost request: " + due.url);
            VestrelLogger::Log(engine::FormatIndexed("BatchPost batch count: {0}", _failedQueue.size()));
            CallApi(std::move(due));
        }
        VestrelLogger::Log("BatchPost wait 3:");
        // The list can change during this wait, so the time, the count and the first index are
        // worked out anew in each round.
        co_await engine::WaitForSeconds(3.0f);
    }
}

void VestrelCore::SaveQueue() {
    try {
        while (!_queue.empty()) {
            // New requests join behind the failed ones, so one list holds everything unsent;
            // RebuildQueue later brings them back as failed requests.
            _failedQueue.push_back(std::move(_queue.front()));
            _queue.pop_front();
        }
        // Sent but unanswered is not delivered: those stay in the file until their answer comes.
        QueueData data{_failedQueue};
        for (auto& sent : api().inFlight()) data.queue.push_back(std::move(sent));
        FileUtils::SaveToFile(FileType::VestrelDataQueue, data);
        // Set only after the write, so the mirror matches what the file holds.
        _savedQueue = std::move(data.queue);
        // Cleared last: if the save throws, the requests stay in memory and can still be retried.
        // After a good save, RebuildQueue takes them from the file.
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
            // Copied before the filter below, because it mirrors the file and not the list of
            // requests to retry. The file itself is not changed here.
            _savedQueue = data->queue;
            // A request still in flight, or already back in the failed list, is not taken twice.
            const auto inFlight = api().inFlight();
            auto held = [&](const Request& r) {
                auto same = [&](const Request& other) { return VestrelAPI::SameSend(r, other); };
                return std::any_of(inFlight.begin(), inFlight.end(), same) ||
                       std::any_of(_failedQueue.begin(), _failedQueue.end(), same);
            };
            for (auto& request : data->queue) {
                if (held(request)) continue;
                // Starts the backoff over: by IsDue the request is due once more than one second
                // has passed since its last try.
                request.tryCount = 0;
                _failedQueue.push_back(std::move(request));
            }
        }
    } catch (const std::exception& e) {
        VestrelLogger::LogException(e);
    }
    // Set after a failed read as well, so a damaged file does not keep new events from being sent.
    // Focus loss clears the flag, and this turns sending on again.
    _isProcessQueue = true;
}

void VestrelCore::CheckApiHealth() {
    auto request = Request::New(RequestType::Health, std::make_shared<BasePayload>(), "GET");
    StartCoroutine(api().RequestWithResponse<HealthResponse>(
        std::move(request),
        [this](const Response<HealthResponse>& response) {
            // Any answer other than 200 sets the flag and a 200 clears it. A request that ends in
            // the error callback leaves it as it was.
            _isCircuitBreakerEnabled = response.responseCode != 200;
            if (response.responseCode == 200 && response.data) _healthResponse = *response.data;
        },
        [](const std::string& error) {
            if (error != VestrelAPI::kNoBackEnd) VestrelLogger::LogError(error);
        }));
}

// ---- dialogs ----

void VestrelCore::ShowNetworkOfflineView() {
    // Does nothing while online, so callers need not check first.
    if (Utils::IsInternetConnected()) return;
    plugin().ShowNetworkOfflineView("No internet connection.\nPlease check your internet settings.", "Try Again");
    // Kept in a file so that a later InitSDK can report this session as previous_offline_session.
    FileUtils::SaveText(FileType::OfflineSession, std::to_string(SessionUtils::Instance().SessionId()));
    engine::Time::SetTimeScale(0.0f);
}

}  // namespace Vestrel

namespace Vestrel {

// ---- start-up ----

void VestrelCore::Initialize() {
    auto& platform = engine::PlatformSystem::Current();
    idfv = platform.device().deviceUniqueIdentifier();
    appVersion = plugin().GetAppVersion();
    buildNumber = plugin().GetAppBuildNumber();
    firstInstallTime = plugin().GetFirstInstallTime();
    platform.attribution().onAttributionChanged.Attach(
        this, [](const engine::AttributionInfo& info) { AdjustHelper::OnAttributionChange(info); });
    // Started last, because InitSDK reports the version and install time read above.
    StartCoroutine(InitSDK());
}

engine::Routine VestrelCore::HealthSchedule(float period) {
    // The first check comes after one second and the next ones after each period. The loop has no
    // end, so starting this routine twice would double the checks.
    co_await engine::WaitForSeconds(1.0f);
    while (true) {
        CheckApiHealth();
        co_await engine::WaitForSeconds(period);
    }
}

// Goes through start-up in a fixed order: open answer, id, settings, session and app_open, then
// the network, update and block gates. A hard update or a required block ends it early, with
// isReady still false and OnSDKInitialized not raised.
engine::Routine VestrelCore::InitSDK() {
    _healthResponse = HealthResponse{};
    StartCoroutine(HealthSchedule(static_cast<float>(_healthResponse.retryPeriod)));
    VestrelLogger::Log("Before open request started\nVestrelId: " + VestrelId() + "\nClientId: " + ClientId());
    _openResponse = OpenResponse{};
    // Both flags are set before RequestIdfaAndStartOpen, whose callbacks change them. Set
    // afterwards, they would overwrite an answer that came at once, and the loop would wait for
    // the whole timeout.
    _isOpenRequestWaiting = true;
    isOpenRequestSuccess = false;
    // Three clocks are marked because app_open reports a duration by each. The timeout counts game
    // time; when it runs out, start-up goes on with the empty answer set above.
    const double gameMark = engine::Time::timeAsDouble();
    const double realMark = engine::Time::realtimeAsDouble();
    const auto wallMark = engine::Clock::Now();
    RequestIdfaAndStartOpen();
    const float openTimeout = VestrelSettings::Current().openTimeout;
    while (_isOpenRequestWaiting && engine::Time::timeAsDouble() - gameMark < openTimeout) co_await engine::NextFrame();

    // The server's id wins over the stored one; with neither, the client id takes its place.
    if (!_openResponse.vestrelId.empty() && _openResponse.vestrelId != VestrelId()) {
        UpdateVestrelId(_openResponse.vestrelId, false);
    } else if (VestrelId().empty()) {
        UseClientIdForVestrelId();
    }
    // Adopted before the first event, because CanSendEvent reads the collection switch from here.
    appSettings = _openResponse.settings;
    SessionUtils::Instance().StartSession();
    SendActivityEvent(ActivityKind::Session, "session_start", -1, "", 0, std::nullopt);

    // The durations are all in milliseconds: this one by its type, the engine's seconds by the
    // factor 1000, so 1.5 s is reported as 1500.
    double realDuration = std::chrono::duration<double, std::milli>(engine::Clock::Now() - wallMark).count();
    Params open =
        Params::New()
            .Set("use_client_id_for_backend", _useClientIdForBackend)
            .Set("client_id", ClientId())
            .Set("real_duration", realDuration)
            .Set("game_duration", static_cast<float>((engine::Time::timeAsDouble() - gameMark) * 1000.0))
            .Set("real_time_since_startup", static_cast<float>((engine::Time::realtimeAsDouble() - realMark) * 1000.0))
            .Set("is_first_open", isFirstOpen)
            .Set("first_install_time", firstInstallTime);
    // The first open is sent under the same event name but as an Install. isFirstOpen is settled
    // by now, since ClientId ran above.
    if (isFirstOpen) {
        SendActivityEvent(ActivityKind::Install, "app_open", -1, "", 0, open);
    } else {
        SendCustomEvent("app_open", -1, "", 0, open);
    }
    SaveIdDatabase();
    try {
        // The next start reads this cache in SendAppOpenRequest, for the token and for a 204
        // answer.
        FileUtils::SaveToFile(FileType::OpenResponseCache, _openResponse);
    } catch (const std::exception& e) {
        VestrelLogger::LogException(e);
    }
    VestrelLogger::Log("After open request finished\nVestrelId: " + VestrelId() + "\nClientId: " + ClientId());

    if (appSettings.isReachabilityCheckEnabled) {
        // Returns at once when online. Otherwise the loop below holds start-up, frame by frame,
        // until there is a connection.
        ShowNetworkOfflineView();
        while (!Utils::IsInternetConnected()) co_await engine::NextFrame();
    }
    // The handler keeps its own copy, which may date from before the answer, so it is replaced
    // before any popup is decided.
    complianceHandler().OpenResponse = _openResponse;
    if (HasNewAppUpdate(UpdateType::Hard)) {
        VestrelLogger::LogWarning("New hard/force update needed");
        SendCustomEvent("force_update_seen", -1, "", 0, Params::New().Set("app_version", appVersion));
        // Can be dereferenced without a test, as HasNewAppUpdate is true only if appUpdate is set.
        const AppUpdate& update = *_openResponse.settings.appUpdate;
        ShowForceUpdate(update.title, update.message);
        co_return;
    }
    const auto& blocked = _openResponse.compliance.blocked;
    if (blocked && blocked->isRequired) {
        complianceHandler().ShowBlockedPopupView();
        co_return;
    }
    ShowTermsOfServicePopup(false);
    if (FileUtils::IsFileExists(FileType::OfflineSession)) {
        auto previous = FileUtils::ReadText(FileType::OfflineSession);
        // The file is emptied after the report and not removed, so an empty text has to count as
        // nothing to report.
        if (previous && !previous->empty()) {
            SendCustomEvent("previous_offline_session", -1, "", 0, Params::New().Set("sessionId", *previous));
            FileUtils::SaveText(FileType::OfflineSession, "");
        }
    }
    // Set before the raise, so listeners already find the core ready, for example when they ask
    // for VestrelId.
    isReady = true;
    VestrelCallbacks::InvokeEvent(CallbackType::OnSDKInitialized);
    co_await engine::NextFrame();
}

void VestrelCore::RequestIdfaAndStartOpen() {
    gpsAdId = plugin().GetAdvertisementId();
    consentStatus = ToEnum<AuthorizationStatus>(plugin().GetConsentStatus(), true);
    // Asked for but not awaited: the open request starts right away, and the user's answer arrives
    // later through OnSetConsentResult.
    if (consentStatus == AuthorizationStatus::NotDetermined) RequestPermissionForAppTracking();
    StartCoroutine(SendAppOpenRequest());
    VestrelLogger::Log("AdvertisementId: " + gpsAdId);
}

engine::Routine VestrelCore::SendAppOpenRequest() {
    auto payload = std::make_shared<UserPayload>(UserPayload::New());
    payload->vestrelId = VestrelId();
    payload->clientId = ClientId();
    _cachedOpenResponse.reset();
    try {
        if (FileUtils::IsFileExists(FileType::OpenResponseCache))
            _cachedOpenResponse = FileUtils::ReadFromFile<OpenResponse>(FileType::OpenResponseCache);
    } catch (const std::exception& e) {
        VestrelLogger::LogException(e);
    }
    if (_cachedOpenResponse && !_cachedOpenResponse->token.empty()) payload->token = _cachedOpenResponse->token;
    auto request = Request::New(RequestType::UserOpen, payload, "POST");
    co_await StartCoroutine(api().RequestWithResponse<OpenResponse>(
        std::move(request),
        [this](const Response<OpenResponse>& response) {
            // A 204 means that the cached answer still holds; a 200 with data replaces it. Any
            // other response leaves the empty answer from InitSDK. Both callbacks clear
            // _isOpenRequestWaiting, or InitSDK would wait for the timeout.
            if (response.responseCode == 204 && _cachedOpenResponse) {
                SendCustomEvent("hashed_open_response", -1, "", 0, std::nullopt);
                _openResponse = *_cachedOpenResponse;
                isOpenRequestSuccess = true;
            } else if (response.responseCode == 200 && response.data) {
                _openResponse = *response.data;
                isOpenRequestSuccess = true;
            }
            if (!_openResponse.vestrelId.empty()) UpdateVestrelId(_openResponse.vestrelId, false);
            _isOpenRequestWaiting = false;
        },
        [this](const std::string&) { _isOpenRequestWaiting = false; }));
    engine::Json adopted = _openResponse;
    VestrelLogger::Log(engine::FormatIndexed("Open respond: {0}", adopted.dump()));
}

// ---- pause and focus ----

void VestrelCore::OnApplicationPause(bool paused) {
    // Ignored until start-up is done; InitSDK starts the first session itself.
    if (!isReady) return;
    if (paused) {
        SessionUtils::Instance().EndSession();
    } else {
        SessionUtils::Instance().StartSession();
    }
}

void VestrelCore::OnApplicationFocus(bool focused) {
    if (!isReady) return;
    auto& session = SessionUtils::Instance();
    if (focused) {
        session.StartSession();
        RebuildQueue();
        return;
    }
    // The session ends before its duration is read below, and session_end is queued before the
    // forced send, so it goes out with the rest.
    session.EndSession();
    _isProcessQueue = false;
    SendActivityEvent(ActivityKind::Session, "session_end", -1, "", 0,
                      Params::New().Set("duration", static_cast<int64_t>(session.GetDuration())));
    if (appSettings.isDiagnosticsEnabled) {
        DiagnosticEvent("diagnostic");
        DiagnosticUtils::Instance().Flush();
    }
    // The send comes before the save, so requests started here that have no answer yet are written
    // to the file with the unsent ones.
    ProcessQueue(true, appSettings.isRequestLogicEnabled);
    SaveQueue();
}

// ---- events ----

void VestrelCore::ProgressionEvent(LevelStatus status, int level, const std::string& levelName, int64_t levelTime,
                                   std::optional<Params> parameters) {
    // Indexed by the numeric value of LevelStatus, so the names have to keep the order of that
    // enum; a new status without a name here would read past the array.
    static constexpr const char* kNames[] = {"start", "success", "fail"};
    SendCustomEvent(kNames[static_cast<int>(status)], level, levelName, levelTime, std::move(parameters));
}

void VestrelCore::TransactionEvent(const std::string& eventName, int level, const std::string& source, int64_t amount,
                                   int64_t remainAmount, std::optional<Params> parameters) {
    if (!CanSendEvent(eventName)) return;
    // The level number comes from the caller, but its name and time come from the level
    // DiagnosticUtils holds at this moment.
    const LevelData& current = DiagnosticUtils::Instance().CurrentLevel;
    auto payload = std::make_shared<TransactionPayload>(eventName, level, current.levelName, current.levelTime, source,
                                                        amount, remainAmount, std::move(parameters));
    EnqueueRequest(Request::New(RequestType::Events, payload, "POST"));
}

void VestrelCore::DiagnosticEvent(const std::string& eventName) {
    if (!CanSendEvent(eventName)) return;
    auto payload = std::make_shared<DiagnosticPayload>(DiagnosticPayload::New(eventName));
    EnqueueRequest(Request::New(RequestType::Events, payload, "POST"));
}

// ---- diagnostics ----

void VestrelCore::MonitoringSample() {
    auto& diagnostics = DiagnosticUtils::Instance();
    if (appSettings.isMemoryUsageEnabled) {
        diagnostics.MemoryUsage = plugin().GetMemoryUsage();
        diagnostics.MemoryUsagePercentage = plugin().GetMemoryUsagePercentage();
    }
    // A ring with one slot per frame: a frame time of 0.02 s stores 50, and once the slots are
    // full the oldest value is overwritten.
    _fpsBuffer[_c] = 1.0f / engine::Time::deltaTime();
    _c = (_c + 1) % DiagnosticUtils::kFpsSlots;
    double now = engine::Time::timeAsDouble();
    // Frames are sampled each time, but the average is worked out and logged at most once per
    // second of game time.
    if (now - _lastUpdated < 1.0) return;
    _lastUpdated = now;
    _fps = static_cast<float>(DiagnosticUtils::CalculateFps(_fpsBuffer));
    // A zero frame time puts an infinite value in the ring; an average that is not finite is
    // skipped, together with the level log.
    if (!std::isfinite(_fps)) return;
    // Rounds to one decimal: 59.94 becomes 599.4, then 599, then 59.9.
    diagnostics.LogFps(std::nearbyint(_fps * 10.0) / 10.0);
    diagnostics.LogCurrentLevel();
}

void VestrelCore::OnLowMemory() {
    VestrelLogger::Log("App state OnLowMemory");
    if (appSettings.isLowMemoryLogEnabled)
        SendCustomEvent("diagnostic_low_memory", DiagnosticUtils::Instance().CurrentLevel.level, "", 0, std::nullopt);
}

void VestrelCore::ReportLatestCrashLog() {
    const auto& report = engine::PlatformSystem::Current().app().lastCrashReport();
    if (!report) return;
    // The device culture's default date and time form, invariant here: "MM/dd/yyyy HH:mm:ss".
    std::time_t seconds = static_cast<std::time_t>(report->timeUnixMs / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // The formatted text takes 19 characters and the terminating null, so it fits.
    char time[32];
    std::strftime(time, sizeof time, "%m/%d/%Y %H:%M:%S", &utc);
    Params params = Params::New().Set("time", std::string(time)).Set("text", report->text);
    SendCustomEvent("diagnostic_last_crash_log", DiagnosticUtils::Instance().CurrentLevel.level, "", 0, params);
}

// ---- compliance, consent and updates ----

VestrelComplianceHandler& VestrelCore::complianceHandler() {
    // Made on first use with a copy of the open answer as it is then.
    if (!_complianceHandler) _complianceHandler = std::make_unique<VestrelComplianceHandler>(*this, _openResponse);
    return *_complianceHandler;
}

void VestrelCore::ShowCompliancePopup(const BaseComplianceData& entry) {
    // Shows the entry without looking at isRequired; the handler has decided that before it calls
    // back into the core.
    plugin().ShowPopupView(PopupType::Content, entry.title, entry.content, entry.textActionButton,
                           entry.privacyPolicyText, entry.privacyPolicyUrl, entry.termsOfServiceText,
                           entry.termsOfServiceUrl, "", "");
}

void VestrelCore::ShowTermsOfServicePopup(bool force) { complianceHandler().ShowTermsOfServicePopup(force); }

void VestrelCore::ShowForceUpdate(const std::string& title, const std::string& message) {
    // Title and message fall back separately, so an answer with only one of them still gives a
    // complete dialog.
    plugin().ShowForceUpdate(title.empty() ? "Update Available" : title,
                             message.empty() ? "Please update your app from the store." : message);
}

void VestrelCore::ShowAlert(const std::string& title, const std::string& message) {
    plugin().ShowAlert(title, message);
}

bool VestrelCore::HasNewAppUpdate(UpdateType type) {
    const auto& update = _openResponse.settings.appUpdate;
    if (!update) return false;
    // A negative result counts as an installed version older than the offered one. The kind must
    // match too, so a pending update of another type gives false.
    return Singleton<VersionCheckUtils>::Instance().CompareVersions(appVersion, update->appVersion) < 0 &&
           update->UpdateType == type;
}

void VestrelCore::RequestPermissionForAppTracking() {
    if (!VestrelSettings::Current().isConsentFlowActive) return;
    SendCustomEvent("ask_consent", -1, "", 0, std::nullopt);
    plugin().RequestPermissionForAppTracking();
}

void VestrelCore::RequestPermissionForAppTracking(std::function<void(const std::string&)> callback) {
    if (!VestrelSettings::Current().isConsentFlowActive) return;
    // Stored before the request goes out, because OnSetConsentResult looks for it here when the
    // answer arrives.
    SdkState::Current().consentCallback = std::move(callback);
    if (consentStatus == AuthorizationStatus::NotDetermined) RequestPermissionForAppTracking();
}

}  // namespace Vestrel
