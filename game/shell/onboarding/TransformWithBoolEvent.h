#pragma once
// The show-request event asset of the tutorial and its listener component: the payload is the
// target and whether the arrows show.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/core/events/BaseEvent.h"
#include "framework/core/events/BaseEventListener.h"

namespace Game::Scripts {

struct TransformWithBool {
    engine::Ref<engine::Transform> inside;
    bool state = true;
};

class TransformWithBoolEvent final : public ZorvStudio::BaseEvent<TransformWithBool> {};

using TransformWithBoolResponseEvent = engine::Event<TransformWithBool>;
class TransformWithBoolEventListener final
    : public ZorvStudio::BaseEventListener<TransformWithBool, TransformWithBoolEvent, TransformWithBoolResponseEvent> {
};

}  // namespace Game::Scripts
