/*
 * Fixes BaseEvent's payload to an engine object reference; listeners receive that Ref.
 */
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/core/events/BaseEvent.h"

namespace ZorvStudio {

class ObjectEvent final : public BaseEvent<engine::Ref<engine::Object>> {};

}  // namespace ZorvStudio
