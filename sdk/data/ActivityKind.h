/*
 * Names the kinds of activity an event payload can carry; EventPayload keeps the kind as text made
 * by ToSnakeCaseString, not as this enum.
 */
#pragma once
#include "engine/storage/EnumNames.h"

namespace Vestrel {

// Sent as the snake-case name.
enum class ActivityKind { Install = 0, Session = 1, Event = 2, AttUpdate = 3, AdImpression = 4 };
ZS_JSON_ENUM(ActivityKind, {ActivityKind::Install, "Install"}, {ActivityKind::Session, "Session"},
             {ActivityKind::Event, "Event"}, {ActivityKind::AttUpdate, "AttUpdate"},
             {ActivityKind::AdImpression, "AdImpression"})

}  // namespace Vestrel
