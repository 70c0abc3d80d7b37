/*
 * Fixes BaseEvent's payload to int32_t; registration and raising are inherited unchanged.
 */
#pragma once
#include <cstdint>

#include "framework/core/events/BaseEvent.h"

namespace ZorvStudio {

class IntEvent final : public BaseEvent<int32_t> {};

}  // namespace ZorvStudio
