/*
 * Records analytics calls and appends the accepted events to a local journal under the service
 * name "design" or "mobile". Each call is recorded before any check, so refused or dropped events
 * still show in the call record but not in the journal. The collection switch gates LogEvent
 * alone, and Initialize sets a flag that the event methods do not consult.
 */
#include "engine/platform/AnalyticsService.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

Json ParametersJson(const std::vector<AnalyticsParameter>& parameters) {
    Json object = Json::object();
    // Visiting assigns the value with its own type, so an integer stays an integer in the JSON. A
    // repeated name keeps its last value.
    for (const auto& p : parameters) std::visit([&](const auto& v) { object[p.name] = v; }, p.value);
    return object;
}

}  // namespace

AnalyticsService::AnalyticsService(Engine& engine) : _journal(engine, kJournalFile) {}

void AnalyticsService::Initialize() {
    _calls.Add("Initialize");
    _initialized = true;
}

void AnalyticsService::NewDesignEvent(std::string_view eventName) {
    // Writes the arguments straight to the writer, without building a Json document first.
    _calls.AddWritten("NewDesignEvent", [&](JsonWriter& writer) {
        writer.BeginObject();
        writer.Key("eventName");
        writer.String(eventName);
        writer.EndObject();
    });
    if (eventName.empty()) {
        Log::Warning("A design event needs a name of colon-separated parts; the event was not sent.");
        return;
    }
    _journal.Append("design", eventName);
}

void AnalyticsService::NewProgressionEvent(ProgressionStatus status, std::string_view progression, int score) {
    auto statusName = ZsEnumNames(ProgressionStatus{}).Name(status);
    // A status without a registered name is recorded as an empty string.
    Json parameters = {{"status", statusName ? std::string(*statusName) : std::string()},
                       {"progression", progression},
                       {"score", score}};
    _calls.Add("NewProgressionEvent", parameters);
    _journal.Append("design", "progression", parameters);
}

void AnalyticsService::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    // The common event has no parameters: recorded and journaled without building a document.
    if (parameters.empty()) {
        _calls.AddWritten("LogEvent", [&](JsonWriter& writer) {
            writer.BeginObject();
            writer.Key("name");
            writer.String(name);
            writer.Key("parameters");
            writer.BeginObject();
            writer.EndObject();
            writer.EndObject();
        });
        // The switch is tested after recording, here and in the path with parameters.
        if (_collectionEnabled) _journal.Append("mobile", name);
        return;
    }
    Json params = ParametersJson(parameters);
    _calls.Add("LogEvent", {{"name", name}, {"parameters", params}});
    if (!_collectionEnabled) return;
    _journal.Append("mobile", name, params);
}

void AnalyticsService::SetUserId(std::string_view userId) {
    // The id is kept for userId() and is not added to journaled events.
    _calls.Add("SetUserId", {{"userId", userId}});
    _userId = std::string(userId);
}

void AnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
    _calls.Add("SetAnalyticsCollectionEnabled", {{"enabled", enabled}});
    _collectionEnabled = enabled;
}

}  // namespace engine
