/*
 * Finds the camera lookup that belongs to the current engine; without an engine Current gives
 * null, which callers must check.
 */
#include "framework/core/scene/CurrentLevelCamera.h"

#include "engine/core/Engine.h"

namespace ZorvStudio {

CurrentLevelCamera::CurrentLevelCamera(engine::Engine&) {}

CurrentLevelCamera* CurrentLevelCamera::Current() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->GetSubsystem<CurrentLevelCamera>() : nullptr;
}

}  // namespace ZorvStudio
