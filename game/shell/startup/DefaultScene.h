#pragma once
// The fixed scenes of start-up (the level settings' enumeration); the member names are the scene names.
#include <string_view>

#include "game/state/managers/LevelSettings.h"

namespace Game::Scripts {

using DefaultScene = Managers::DefaultScene;

constexpr std::string_view DefaultSceneName(DefaultScene scene) {
    switch (scene) {
        case DefaultScene::Initialize:
            return "Initialize";
        case DefaultScene::Splash:
            return "Splash";
        case DefaultScene::GameUI:
            return "GameUI";
    }
    return {};
}

}  // namespace Game::Scripts
