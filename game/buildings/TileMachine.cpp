/*
 * Adds a scrolling belt texture to the crafter's own update, only in the Working state.
 */
#include "game/buildings/TileMachine.h"

#include "engine/core/Time.h"

namespace Game::Scripts {

void TileMachine::Update() {
    Crafter::Update();
    if (CurrentState() != State::Working) return;
    engine::Renderer* belt = tileRenderer.Get();
    engine::Material* material = belt ? belt->material() : nullptr;
    if (!material) return;
    engine::Vector2 offset = material->mainTextureOffset();
    // The offset follows total time and is not accumulated: at speed 5 and 2 s it is 10. Only y is
    // replaced.
    material->SetMainTextureOffset({offset.x, engine::Time::time() * offsetSpeed});
}

}  // namespace Game::Scripts
