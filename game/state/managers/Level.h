#pragma once
// The root component of a level scene: the level's state, its event assets and the links to
// the level's scene objects through which the rest of the game reaches them.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routines/MonoBehaviour.h"
#include "framework/core/events/VoidEvent.h"

namespace Game::Scripts::Managers {

class ComplexItem;

struct LevelEvents {
    std::shared_ptr<ZorvStudio::VoidEvent> onLevelLoad;
    std::shared_ptr<ZorvStudio::VoidEvent> onLevelUnload;
    std::shared_ptr<ZorvStudio::VoidEvent> onLevelStart;
    std::shared_ptr<ZorvStudio::VoidEvent> onLevelSuccess;
    std::shared_ptr<ZorvStudio::VoidEvent> onLevelBeforeSuccess;
    std::shared_ptr<ZorvStudio::VoidEvent> onLevelFail;
    std::shared_ptr<ZorvStudio::VoidEvent> onLevelBeforeFail;
    std::shared_ptr<ZorvStudio::VoidEvent> onLevelFinished;
    std::shared_ptr<ZorvStudio::VoidEvent> onFirstOnboardingDone;

    // An unset asset raises nothing.
    static void Raise(const std::shared_ptr<ZorvStudio::VoidEvent>& event) {
        if (event) event->Raise();
    }
};

class Level : public engine::MonoBehaviour {
public:
    enum class State {
        NotLoaded = 0,
        Loaded = 1,
        Started = 2,
        BeforeSuccess = 3,
        Succeed = 4,
        BeforeFail = 5,
        Failed = 6
    };

    LevelEvents levelEvents;
    bool hasLevelBeforeSuccess = true;
    bool hasLevelBeforeFail = true;
    State state = State::NotLoaded;
    engine::Ref<engine::Behaviour> raycastController;  // IRaycastController
    engine::Ref<engine::Behaviour> gamePanel;
    engine::Ref<engine::Behaviour> playerRefs;  // IPlayerRefs
    engine::Ref<engine::Behaviour> cafeCustomerManager;
    engine::Ref<engine::Behaviour> motorMiniGameManager;
    engine::Ref<ComplexItem> complexItem;  // the main sub-mode gate
    engine::Ref<engine::Behaviour> sleepSoundManager;

    bool IsFinished() const { return state >= State::BeforeSuccess && state <= State::Failed; }

    // Hands the player over, resumes time, shows the menus, plays the default music, then Loaded.
    void Start() override;
    // The input manager's first touch: Loaded -> Started only.
    void OnFirstTouch();
    void OnLevelBeforeSuccess();
    void OnLevelBeforeFail();
    // The buildings' custom-data hook is empty, so this changes nothing.
    void Custom() {}
};

}  // namespace Game::Scripts::Managers
