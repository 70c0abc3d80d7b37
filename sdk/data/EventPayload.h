#pragma once
// One event: its kind, name, time stamp (Unix microseconds at filling), level and parameters.
#include <optional>

#include "sdk/data/ActivityKind.h"
#include "sdk/data/BasePayload.h"
#include "sdk/data/Params.h"

namespace Vestrel {

class EventPayload : public BasePayload {
public:
    std::string activityKind;
    std::string eventName;
    int64_t eventTimestamp = 0;
    int level = -1;
    std::string levelName;
    int64_t levelTime = 0;
    Params parameters;

    EventPayload() = default;
    EventPayload(std::string eventName, int level, std::string levelName, int64_t levelTime,
                 std::optional<Params> parameters);
    EventPayload(ActivityKind kind, std::string eventName, int level, std::string levelName, int64_t levelTime,
                 std::optional<Params> parameters);

    void FillFields() override;
    void Fill() { FillFields(); }
    std::string ToJson() const override;

protected:
    // Sets the fields without filling (subclasses fill once theirs are set).
    void Set(ActivityKind kind, std::string eventName, int level, std::string levelName, int64_t levelTime,
             std::optional<Params> parameters);
};

#define VESTREL_EVENT_PAYLOAD_FIELDS                                                                          \
    VESTREL_BASE_PAYLOAD_FIELDS, ZS_FIELD(activityKind), ZS_FIELD(eventName), ZS_FIELD(eventTimestamp),      \
        ZS_FIELD(level), ZS_FIELD(levelName), ZS_FIELD(levelTime), ZS_FIELD(parameters)

ZS_JSON_RECORD(EventPayload, VESTREL_EVENT_PAYLOAD_FIELDS)

class TransactionPayload : public EventPayload {
public:
    std::string source;
    int64_t amount = 0;
    int64_t remainAmount = 0;

    TransactionPayload() = default;
    TransactionPayload(std::string eventName, int level, std::string levelName, int64_t levelTime, std::string source,
                       int64_t amount, int64_t remainAmount, std::optional<Params> parameters);
    std::string ToJson() const override;
};
ZS_JSON_RECORD(TransactionPayload, VESTREL_EVENT_PAYLOAD_FIELDS, ZS_FIELD(source), ZS_FIELD(amount),
               ZS_FIELD(remainAmount))

// A session's record; kept in memory, never sent.
class SessionPayload : public EventPayload {
public:
    int64_t startTime = 0;
    int64_t endTime = 0;

    static SessionPayload New(int64_t sessionId);
    int64_t SessionId() const { return _sessionId; }
    void FillFields() override;
    std::string ToJson() const override;

private:
    int64_t _sessionId = 0;
};
ZS_JSON_RECORD(SessionPayload, VESTREL_EVENT_PAYLOAD_FIELDS, ZS_FIELD(startTime), ZS_FIELD(endTime))

// The diagnostic event; its lists and figures go out empty (the figures travel in the parameters).
class DiagnosticPayload : public EventPayload {
public:
    std::vector<double> fpsLogs;
    std::vector<int> currentLevelLog;
    int systemMemory = 0;
    int memoryUsage = 0;
    int memoryUsagePercentage = 0;

    using EventPayload::EventPayload;
    static DiagnosticPayload New(const std::string& eventName);
    std::string ToJson() const override;
};
ZS_JSON_RECORD(DiagnosticPayload, VESTREL_EVENT_PAYLOAD_FIELDS, ZS_FIELD(fpsLogs), ZS_FIELD(currentLevelLog),
               ZS_FIELD(systemMemory), ZS_FIELD(memoryUsage), ZS_FIELD(memoryUsagePercentage))

}  // namespace Vestrel
