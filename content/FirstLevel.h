#pragma once
// The level the game plays: its settings asset (the level list) and its scene, built from the
// layout in content/levels/ and the records in content/catalogue/.
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace Game::Content {

inline constexpr std::string_view kFirstLevelScene = "Level1";

// The folder holding levels/ and catalogue/.
std::string ContentDataFolder();

// Reads the level's data and registers its scene; false (with one error line logged) when the
// data is missing or malformed, and the level is not registered.
bool RegisterFirstLevel(engine::Engine& engine, const std::string& dataFolder = ContentDataFolder());

}  // namespace Game::Content
