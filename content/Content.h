#pragma once
// Our designer data: the scenes the game can load and which one boots.
#include <string>

namespace engine {
class Engine;
}

namespace Game::Content {

// Registers every scene builder with the engine.
void RegisterScenes(engine::Engine& engine);
// The scene the executable loads first.
std::string FirstSceneName();

}  // namespace Game::Content
