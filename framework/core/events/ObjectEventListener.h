/*
 * Connects an object event to a response taking the same Ref; the three template arguments must
 * agree on that payload.
 */
#pragma once
#include "engine/core/Event.h"
#include "framework/core/events/BaseEventListener.h"
#include "framework/core/events/ObjectEvent.h"

namespace ZorvStudio {

using ObjectResponseEvent = engine::Event<engine::Ref<engine::Object>>;

class ObjectEventListener final
    : public BaseEventListener<engine::Ref<engine::Object>, ObjectEvent, ObjectResponseEvent> {};

}  // namespace ZorvStudio
