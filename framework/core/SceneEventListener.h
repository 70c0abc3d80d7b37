/*
 * Binds BaseEventListener to SceneEvent and a response event, both carrying engine::Scene, and
 * adds no behaviour.
 */
#pragma once
#include "engine/core/Event.h"
#include "framework/core/BaseEventListener.h"
#include "framework/core/SceneEvent.h"

namespace ZorvStudio {

using SceneResponseEvent = engine::Event<engine::Scene>;

class SceneEventListener final : public BaseEventListener<engine::Scene, SceneEvent, SceneResponseEvent> {};

}  // namespace ZorvStudio
