#pragma once
// Which level scenes are played: the sorted list in order, then random picks.
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/events/BaseSettings.h"

namespace Game::Scripts::Managers {

enum class GameType { Idle = 0, Runner = 1, Others = 2 };
// The member names are the shell scenes' names.
enum class DefaultScene { Initialize = 0, Splash = 1, GameUI = 2 };

std::string_view GameTypeName(GameType type);

struct LevelOrders {
    std::vector<std::string> defaults;
    std::vector<std::string> randoms;

    std::string ToString() const;
};

class LevelSettings : public ZorvStudio::BaseSettings<LevelSettings> {
public:
    static constexpr std::string_view kAssetName = "LevelSettings";

    int totalLevelCount = 0;
    std::string remoteLevelOrdersKey = "level_orders";
    GameType gameType = GameType::Runner;
    std::string idleFolder = "Assets/_Game/Scenes/Idle";
    std::string runnerFolder = "Assets/_Game/Scenes/Runner";
    std::string othersFolder = "Assets/_Game/Scenes/Others";
    std::vector<std::string> sortedLevels;
    std::vector<std::string> randomLevels;
    std::vector<std::string> allLevelSceneNames;

    // "Initialize", "Splash", "GameUI".
    static const std::vector<std::string>& DefaultSceneNames();
    std::string LevelScenesFolder() const;
    void SortLevelsIfRemoteConfigExist() {}
};

}  // namespace Game::Scripts::Managers
