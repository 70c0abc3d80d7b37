#pragma once
// Our designer data: the scenes the game can load, the settings assets and which scene boots.
#include <string>

namespace engine {
class Engine;
}

namespace Game::Content {

// Registers every settings asset and scene builder with the engine. The level data is read from
// `dataFolder` (the folder holding levels/ and catalogue/); empty means the game's own.
void RegisterScenes(engine::Engine& engine, const std::string& dataFolder = {});
// The scene the executable loads first; empty when the level data is broken.
std::string FirstSceneName();

}  // namespace Game::Content
