/*
 * Gives BaseEvent<float> a distinct type without adding behaviour.
 */
#pragma once
#include "framework/core/BaseEvent.h"

namespace ZorvStudio {

class FloatEvent final : public BaseEvent<float> {};

}  // namespace ZorvStudio
