/*
 * Gives BaseEvent<engine::Scene> a distinct type without adding behaviour.
 */
#pragma once
#include "engine/core/Scene.h"
#include "framework/core/BaseEvent.h"

namespace ZorvStudio {

class SceneEvent final : public BaseEvent<engine::Scene> {};

}  // namespace ZorvStudio
