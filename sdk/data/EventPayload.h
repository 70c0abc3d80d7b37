/*
 * Extends the base payload with what is specific to one event and gives it its own JSON field
 * list. A payload can be made complete through a public constructor, or default-built and filled
 * later with Fill; subclasses use Set and then fill. ToJson is overridden so that the text
 * includes the fields added here.
 */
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
    // Starts at -1, as LevelData does, so that level 0 stays distinct from a level that was not
    // given.
    int level = -1;
    std::string levelName;
    int64_t levelTime = 0;
    Params parameters;

    // Leaves the shared facts and the time stamp unset until Fill is called.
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

// Builds on the base list, so a field added there reaches events too; a derived record can build
// on this one in the same way.
#define VESTREL_EVENT_PAYLOAD_FIELDS                                                                    \
    VESTREL_BASE_PAYLOAD_FIELDS, ZS_FIELD(activityKind), ZS_FIELD(eventName), ZS_FIELD(eventTimestamp), \
        ZS_FIELD(level), ZS_FIELD(levelName), ZS_FIELD(levelTime), ZS_FIELD(parameters)

ZS_JSON_RECORD(EventPayload, VESTREL_EVENT_PAYLOAD_FIELDS)

}  // namespace Vestrel
