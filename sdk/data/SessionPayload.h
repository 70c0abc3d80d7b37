/*
 * Declares the session record, an event payload with start and end marks in Unix milliseconds.
 * SessionUtils makes it at a start and sets both marks from its own clock reads.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/data/EventPayload.h"

namespace Vestrel {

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
    // Not named in the record's field list below; read through SessionId().
    int64_t _sessionId = 0;
};
ZS_JSON_RECORD(SessionPayload, VESTREL_EVENT_PAYLOAD_FIELDS, ZS_FIELD(startTime), ZS_FIELD(endTime))

}  // namespace Vestrel
