/*
 * Connects an int32_t event to a response taking the same number, listening from enable until
 * disable or destruction.
 */
#pragma once
#include <cstdint>

#include "engine/core/Event.h"
#include "framework/core/events/BaseEventListener.h"
#include "framework/core/events/IntEvent.h"

namespace ZorvStudio {

using IntResponseEvent = engine::Event<int32_t>;

class IntEventListener final : public BaseEventListener<int32_t, IntEvent, IntResponseEvent> {};

}  // namespace ZorvStudio
