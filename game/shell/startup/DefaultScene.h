#pragma once
// The fixed scenes of start-up; the member names are the scene names.
#include <string_view>

namespace Game::Scripts {

enum class DefaultScene { Initialize = 0, Splash = 1, GameUI = 2 };

constexpr std::string_view DefaultSceneName(DefaultScene scene) {
    switch (scene) {
        case DefaultScene::Initialize: return "Initialize";
        case DefaultScene::Splash: return "Splash";
        case DefaultScene::GameUI: return "GameUI";
    }
    return {};
}

}  // namespace Game::Scripts
