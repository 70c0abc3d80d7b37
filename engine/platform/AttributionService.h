#pragma once
// Stand-in for the install-attribution SDK: start with an app token, events by event token with
// callback and partner parameters, advertising-revenue records, the attribution-changed callback,
// the push token and an asynchronous read of the device's advertising id. Nothing is sent: every
// event and revenue record is appended to reports/attribution.jsonl under the persistent data path
// (journal()), and every call is recorded (calls()). The app token is kept (appToken()) but never
// logged nor recorded. Main thread only; answers arrive through the dispatcher on a later frame.
//
// Mapping: the SDK's start with a config, track event, track ad revenue, set push token and the
// advertising-id read are Start, TrackEvent, TrackAdRevenue, SetPushToken and RequestAdvertisingId;
// the config's attribution-changed delegate is onAttributionChanged.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/platform/AttributionTypes.h"
#include "engine/platform/CallRecord.h"
#include "engine/platform/EventJournal.h"

namespace engine {

class Engine;
class MainThreadDispatcher;

class AttributionService {
public:
    static constexpr const char* kJournalFile = "attribution.jsonl";

    AttributionService(Engine& engine, MainThreadDispatcher& dispatcher);

    AttributionSettings& settings() { return _settings; }
    const CallRecord& calls() const { return _calls; }
    const EventJournal& journal() const { return _journal; }

    void Start(const AttributionConfig& config);
    bool isStarted() const { return _started; }
    const std::string& appToken() const { return _appToken; }
    // The configuration of the start that took effect (the token cleared).
    const AttributionConfig& config() const { return _config; }

    // Sent with every session from now on; adding a key again replaces its value.
    void AddSessionCallbackParameter(std::string key, std::string value);
    const AttributionParameters& sessionCallbackParameters() const { return _sessionCallbackParameters; }

    void TrackEvent(const AttributionEvent& event);
    void TrackAdRevenue(const AdRevenueRecord& record);

    void SetPushToken(std::string token);
    const std::string& pushToken() const { return _pushToken; }

    // Answers with the advertising id (settings().advertisingId) on a later frame.
    void RequestAdvertisingId(std::function<void(const std::string& advertisingId)> done);

    Event<const AttributionInfo&> onAttributionChanged;
    // Driver: raises onAttributionChanged at the next pump.
    void EmitAttributionChanged(AttributionInfo info);

private:
    MainThreadDispatcher& _dispatcher;
    AttributionSettings _settings;
    CallRecord _calls;
    EventJournal _journal;
    std::string _appToken;
    AttributionConfig _config;
    AttributionParameters _sessionCallbackParameters;
    std::string _pushToken;
    bool _started = false;
};

}  // namespace engine
