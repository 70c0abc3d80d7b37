#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/data/EventPayload.h"

namespace Vestrel {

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
