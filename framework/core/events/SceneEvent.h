/*
 * Fixes BaseEvent's payload to engine::Scene, handed to listeners by const reference.
 */
#pragma once
#include "engine/core/Scene.h"
#include "framework/core/events/BaseEvent.h"

namespace ZorvStudio {

class SceneEvent final : public BaseEvent<engine::Scene> {};

}  // namespace ZorvStudio
