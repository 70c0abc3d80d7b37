/*
 * Connects a float event to a response taking the same float, listening from enable until disable
 * or destruction.
 */
#pragma once
#include "engine/core/Event.h"
#include "framework/core/events/BaseEventListener.h"
#include "framework/core/events/FloatEvent.h"

namespace ZorvStudio {

using FloatResponseEvent = engine::Event<float>;

class FloatEventListener final : public BaseEventListener<float, FloatEvent, FloatResponseEvent> {};

}  // namespace ZorvStudio
