/*
 * Brings a freshly loaded level into play and moves it on at the first touch. The before-success
 * and before-fail handlers pass straight to the level manager, which sets the final state and
 * raises the end events.
 */
#include "game/state/managers/Level.h"

#include "game/state/managers/GameManager.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/managers/ManagerSeams.h"
#include "game/state/managers/SoundManager.h"

namespace Game::Scripts::Managers {

void Level::Start() {
    state = State::NotLoaded;
    if (GameManager* gm = GameManager::Instance()) {
        gm->playerRefs = playerRefs;
        gm->ResumeGame();
    }
    if (IMenuManager* menu = ManagerSeams::MenuManager()) menu->SetActiveCanvases(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->SetBackgroundMusic(MusicType::Default, false, 0.4f);
    // Set before the event, so a listener of onLevelLoad sees Loaded and a first touch from then
    // on is accepted.
    state = State::Loaded;
    LevelEvents::Raise(levelEvents.onLevelLoad);
}

void Level::OnFirstTouch() {
    if (state != State::Loaded) return;
    state = State::Started;
    LevelEvents::Raise(levelEvents.onLevelStart);
}

void Level::OnLevelBeforeSuccess() {
    if (LevelManager* manager = LevelManager::Instance()) manager->SuccessCurrentLevel();
}

void Level::OnLevelBeforeFail() {
    if (LevelManager* manager = LevelManager::Instance()) manager->FailCurrentLevel();
}

}  // namespace Game::Scripts::Managers
