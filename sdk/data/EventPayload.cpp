/*
 * Builds event payloads in two steps: Set stores what the caller passed, then FillFields adds the
 * shared facts and the time stamp. The public constructors run both, so an event is complete and
 * stamped as soon as it is constructed.
 */
#include "sdk/data/EventPayload.h"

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
    // Called from a constructor, this runs EventPayload's version even for a subclass, which
    // therefore has to fill again once its own fields are set.
    FillFields();
}

void EventPayload::Set(ActivityKind kind, std::string name, int eventLevel, std::string eventLevelName,
                       int64_t eventLevelTime, std::optional<Params> bag) {
    activityKind = ToSnakeCaseString(kind);
    eventName = std::move(name);
    level = eventLevel;
    levelName = std::move(eventLevelName);
    levelTime = eventLevelTime;
    // Without a bag the parameters stay as they were, which is empty for a new event.
    if (bag) {
        parameters = std::move(*bag);
        parameters.FixValues();  // the values text is fixed now
    }
}

void EventPayload::FillFields() {
    BasePayload::FillFields();
    // Refresh does not touch this, so an event that waits keeps the time at which it was filled.
    eventTimestamp = Utils::TimestampMicroseconds();
}

std::string EventPayload::ToJson() const { return WriteJson(*this); }

}  // namespace Vestrel
