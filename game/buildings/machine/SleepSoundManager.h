#pragma once
// The level's snoring: while the manager sleeps (and, before the café opens, while any chef
// sleeps) "sleep" plays every `soundRange` seconds; silent while a full-screen sub-mode is open.
#include <vector>
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routines/MonoBehaviour.h"
#include "game/characters/ISleepSoundManager.h"
#include "game/characters/staff/AIManagerBrain.h"

namespace Game::Scripts {

class SleepSoundManager : public engine::MonoBehaviour, public ISleepSoundManager {
public:
    static constexpr const char* kSleepSound = "sleep";

    engine::Ref<AIManagerBrain> aiManagerBrain;
    float soundRange = 1.0f;
    bool isDisabled = false;

    void SetAiManagerBrain(AIManagerBrain* brain) override { aiManagerBrain = brain; }
    void SetCafeUnlocked() override { _isCafeUnlocked = true; }
    bool IsComplexItemEnabled() const { return _isComplexItemEnabled; }
    void CheckComplexItems();
    bool IsManagerSleeping() const;
    void CheckState(bool state);

    void Start() override;
    void Update() override;

private:
    bool AnyChefSleeping() const;

    bool _isComplexItemEnabled = false;
    float _timer = 0.0f;
    bool _isCafeUnlocked = false;
};

}  // namespace Game::Scripts
