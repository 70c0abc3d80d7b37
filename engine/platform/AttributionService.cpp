/*
 * Answers the game's attribution calls locally. Each request the game makes is noted in the call
 * record, and events and revenue records are also appended to the journal. Callbacks are queued on
 * the dispatcher rather than called directly. Only the first start takes effect, and the tracking
 * calls do not check that it has happened.
 */
#include "engine/platform/AttributionService.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/MainThreadDispatcher.h"

namespace engine {

// A linear search keeps the insertion order, and a replaced value stays in its old place: adding
// a=1, b=2, a=3 leaves a=3, b=2.
void SetAttributionParameter(AttributionParameters& parameters, std::string key, std::string value) {
    for (auto& [k, v] : parameters) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    parameters.emplace_back(std::move(key), std::move(value));
}

Json AttributionParametersJson(const AttributionParameters& parameters) {
    // Created as an object up front, so an empty list gives {} and not null.
    Json object = Json::object();
    for (const auto& [key, value] : parameters) object[key] = value;
    return object;
}

AttributionService::AttributionService(Engine& engine, MainThreadDispatcher& dispatcher)
    : _dispatcher(dispatcher), _journal(engine, kJournalFile) {}

void AttributionService::Start(const AttributionConfig& config) {
    auto environment = ZsEnumNames(AttributionEnvironment{}).Name(config.environment);
    AttributionLogLevel level = config.logLevel;
    // The level is settled before anything is recorded, so the call record and the kept
    // configuration both show the one in effect.
    if (level == AttributionLogLevel::Suppress && !config.allowSuppressLogLevel) level = AttributionLogLevel::Info;
    auto levelName = ZsEnumNames(AttributionLogLevel{}).Name(level);
    // Recorded ahead of the repeat check, so a second start still shows in calls(). Of the token,
    // only whether one was given is noted.
    _calls.Add("Start", {{"environment", environment ? std::string(*environment) : std::string()},
                         {"appTokenSet", !config.appToken.empty()},
                         {"logLevel", levelName ? std::string(*levelName) : std::string()},
                         {"sendInBackground", config.sendInBackground},
                         {"externalDeviceId", config.externalDeviceId}});
    if (_started) {
        Log::Warning("The attribution SDK was started twice; start it once at launch. The second start is ignored.");
        return;
    }
    _started = true;
    _appToken = config.appToken;
    _config = config;
    // The token stays in _appToken alone, which lets config() be handed out without it.
    _config.appToken.clear();
    _config.logLevel = level;
    if (_settings.attributionOnStart) {
        // The info is copied into the closure, so changing the settings later does not alter a
        // report already queued.
        _dispatcher.EnqueueAfterFrames(_settings.answerDelayFrames, [this, info = *_settings.attributionOnStart] {
            onAttributionChanged.Raise(info);
        });
    }
}

void AttributionService::AddSessionCallbackParameter(std::string key, std::string value) {
    // The record must come first, because the next line moves key and value away.
    _calls.Add("AddSessionCallbackParameter", {{"key", key}, {"value", value}});
    SetAttributionParameter(_sessionCallbackParameters, std::move(key), std::move(value));
}

void AttributionService::TrackEvent(const AttributionEvent& event) {
    Json parameters = {{"callback", AttributionParametersJson(event.callbackParameters)},
                       {"partner", AttributionParametersJson(event.partnerParameters)}};
    // The record reads the parameters before the journal call moves them, so these two lines
    // cannot be swapped.
    _calls.Add("TrackEvent", {{"token", event.token}, {"parameters", parameters}});
    _journal.Append("attribution", event.token, std::move(parameters));
}

void AttributionService::TrackAdRevenue(const AdRevenueRecord& record) {
    Json parameters = Json::object();
    parameters["source"] = record.source;
    // With no amount set the key is left out, which keeps "no revenue given" distinct from a
    // revenue of 0.
    if (record.revenue) parameters["revenue"] = *record.revenue;
    parameters["currency"] = record.currency;
    parameters["network"] = record.network;
    parameters["unit"] = record.unit;
    parameters["placement"] = record.placement;
    parameters["callback"] = AttributionParametersJson(record.callbackParameters);
    parameters["partner"] = AttributionParametersJson(record.partnerParameters);
    _calls.Add("TrackAdRevenue", parameters);
    _journal.Append("attribution", "ad_revenue", std::move(parameters));
}

void AttributionService::SetPushToken(std::string token) {
    // Emptiness is tested before the move below; the token's text stays out of the record.
    _calls.Add("SetPushToken", {{"tokenSet", !token.empty()}});
    _pushToken = std::move(token);
}

void AttributionService::RequestAdvertisingId(std::function<void(const std::string&)> done) {
    _calls.Add("RequestAdvertisingId");
    if (!done) return;
    // The id is read when the answer runs, not when it is asked for, so a settings change in
    // between shows up in the answer.
    _dispatcher.EnqueueAfterFrames(_settings.answerDelayFrames,
                                   [this, done = std::move(done)] { done(_settings.advertisingId); });
}

void AttributionService::EmitAttributionChanged(AttributionInfo info) {
    _dispatcher.Enqueue([this, info = std::move(info)] { onAttributionChanged.Raise(info); });
}

}  // namespace engine
