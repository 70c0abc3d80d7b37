/*
 * Fixes BaseEvent's payload to float; registration and raising are inherited unchanged.
 */
#pragma once
#include "framework/core/events/BaseEvent.h"

namespace ZorvStudio {

class FloatEvent final : public BaseEvent<float> {};

}  // namespace ZorvStudio
