#include "sdk/data/EventPayload.h"

#include "sdk/diagnostics/DiagnosticUtils.h"
#include "sdk/utils/EnumExtensions.h"
#include "sdk/utils/Utils.h"

namespace Vestrel {

EventPayload::EventPayload(std::string eventName, int level, std::string levelName, int64_t levelTime,
                           std::optional<Params> parameters)
    : EventPayload(ActivityKind::Event, std::move(eventName), level, std::move(levelName), levelTime,
                   std::move(parameters)) {}

EventPayload::EventPayload(ActivityKind kind, std::string eventName, int level, std::string levelName,
                           int64_t levelTime, std::optional<Params> parameters) {
    Set(kind, std::move(eventName), level, std::move(levelName), levelTime, std::move(parameters));
    FillFields();
}

void EventPayload::Set(ActivityKind kind, std::string name, int eventLevel, std::string eventLevelName,
                       int64_t eventLevelTime, std::optional<Params> bag) {
    activityKind = ToSnakeCaseString(kind);
    eventName = std::move(name);
    level = eventLevel;
    levelName = std::move(eventLevelName);
    levelTime = eventLevelTime;
    if (bag) {
        parameters = std::move(*bag);
        parameters.ToJson();  // fixes the values text now
    }
}

void EventPayload::FillFields() {
    BasePayload::FillFields();
    eventTimestamp = Utils::TimestampMicroseconds();
}

std::string EventPayload::ToJson() const { return WriteJson(*this); }

TransactionPayload::TransactionPayload(std::string eventName, int level, std::string levelName, int64_t levelTime,
                                       std::string transactionSource, int64_t transactionAmount, int64_t remain,
                                       std::optional<Params> parameters) {
    Set(ActivityKind::Event, std::move(eventName), level, std::move(levelName), levelTime, std::move(parameters));
    source = std::move(transactionSource);
    amount = transactionAmount;
    remainAmount = remain;
    FillFields();
}

std::string TransactionPayload::ToJson() const { return WriteJson(*this); }

SessionPayload SessionPayload::New(int64_t sessionId) {
    SessionPayload payload;
    payload._sessionId = sessionId == 0 ? Utils::TimestampMilliseconds() : sessionId;
    payload.FillFields();
    return payload;
}

void SessionPayload::FillFields() {
    EventPayload::FillFields();
    activityKind = ToSnakeCaseString(ActivityKind::Session);
}

std::string SessionPayload::ToJson() const { return WriteJson(*this); }

DiagnosticPayload DiagnosticPayload::New(const std::string& eventName) {
    auto& diagnostics = DiagnosticUtils::Instance();
    Params bag = Params::New()
                     .Set("fps", 60)
                     .Set("memory_total", diagnostics.SystemMemorySize)
                     .Set("memory_usage", diagnostics.MemoryUsage)
                     .Set("memory_usage_percentage", diagnostics.MemoryUsagePercentage);
    return DiagnosticPayload(ActivityKind::Event, eventName, -1, "", 0, bag);
}

std::string DiagnosticPayload::ToJson() const { return WriteJson(*this); }

}  // namespace Vestrel
