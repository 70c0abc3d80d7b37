/*
 * Makes the session record: the id is settled first, then the event fields are filled, and the
 * activity kind is set last so that the session's own stands.
 */
#include "sdk/data/SessionPayload.h"

#include "sdk/utils/EnumExtensions.h"
#include "sdk/utils/Utils.h"

namespace Vestrel {

SessionPayload SessionPayload::New(int64_t sessionId) {
    SessionPayload payload;
    // 0 means no id yet.
    payload._sessionId = sessionId == 0 ? Utils::TimestampMilliseconds() : sessionId;
    payload.FillFields();
    return payload;
}

void SessionPayload::FillFields() {
    EventPayload::FillFields();
    activityKind = ToSnakeCaseString(ActivityKind::Session);
}

std::string SessionPayload::ToJson() const { return WriteJson(*this); }

}  // namespace Vestrel
