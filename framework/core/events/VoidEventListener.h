/*
 * Fixes the generic listener's three type arguments for events that carry nothing; the behaviour
 * comes from the base.
 */
#pragma once
#include "engine/core/Event.h"
#include "framework/core/events/BaseEventListener.h"
#include "framework/core/events/VoidEvent.h"

namespace ZorvStudio {

using VoidResponseEvent = engine::Event<Void>;

class VoidEventListener final : public BaseEventListener<Void, VoidEvent, VoidResponseEvent> {};

}  // namespace ZorvStudio
