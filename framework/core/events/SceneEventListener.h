/*
 * Connects a scene event to a response taking the same scene, listening from enable until disable
 * or destruction.
 */
#pragma once
#include "engine/core/Event.h"
#include "framework/core/events/BaseEventListener.h"
#include "framework/core/events/SceneEvent.h"

namespace ZorvStudio {

using SceneResponseEvent = engine::Event<engine::Scene>;

class SceneEventListener final : public BaseEventListener<engine::Scene, SceneEvent, SceneResponseEvent> {};

}  // namespace ZorvStudio
