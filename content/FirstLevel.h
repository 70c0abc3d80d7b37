#pragma once
// The level the game plays: its settings asset (the level list) and its scene.
#include <string_view>

namespace engine {
class Engine;
}

namespace Game::Content {

inline constexpr std::string_view kFirstLevelScene = "Level1";

void RegisterFirstLevel(engine::Engine& engine);

}  // namespace Game::Content
