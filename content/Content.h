#pragma once
// Our designer data: the scenes the game can load, the settings assets and which scene boots.
#include <string>

namespace engine {
class Engine;
}

namespace Game::Content {

// Registers every settings asset and scene builder with the engine.
void RegisterScenes(engine::Engine& engine);
// The scene the executable loads first; empty when the level data is broken.
std::string FirstSceneName();

}  // namespace Game::Content
