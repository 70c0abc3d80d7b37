/*
 * Looks the state up in the current engine at each call and keeps no pointer of its own.
 */
#include "game/shell/map/MapRunState.h"

#include "engine/core/Engine.h"

namespace Game::Scripts {

MapRunState* MapRunState::Current() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->GetSubsystem<MapRunState>() : nullptr;
}

}  // namespace Game::Scripts
