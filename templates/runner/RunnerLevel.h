#pragma once
// Whether the current level lets the runner pieces move: started and not finished.
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"

namespace Game::Scripts::Runner {

class RunnerLevel {
public:
    // The current level, or null when none is loaded.
    static Managers::Level* Current() {
        Managers::LevelManager* manager = Managers::LevelManager::Instance();
        return manager ? manager->CurrentLevel() : nullptr;
    }
    static bool IsRunning() {
        const Managers::Level* level = Current();
        return level && !level->IsFinished() && level->state == Managers::Level::State::Started;
    }
};

}  // namespace Game::Scripts::Runner
