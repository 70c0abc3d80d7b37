#pragma once

namespace Game::Scripts {

class AIManagerBrain;

// The level's snoring sound of sleeping chefs.
class ISleepSoundManager {
public:
    virtual ~ISleepSoundManager() = default;
    virtual void SetAiManagerBrain(AIManagerBrain* brain) = 0;
    // The café opened: sleeping chefs no longer snore, only the manager.
    virtual void SetCafeUnlocked() = 0;
};

}  // namespace Game::Scripts
