/*
 * Each switch looks up the PersistManager instance anew and tests it for null before reading, so
 * callers need neither hold the manager nor check for it.
 */
#include "game/state/saved/SavedSwitches.h"

#include "game/state/saved/PersistManager.h"

namespace Game::Scripts::Managers {

bool SoundSwitchOn() {
    PersistManager* prefs = PersistManager::Instance();
    return prefs && prefs->soundsEnabled();
}

bool MusicSwitchOn() {
    PersistManager* prefs = PersistManager::Instance();
    return prefs && prefs->musicEnabled();
}

bool HapticsSwitchOn() {
    PersistManager* prefs = PersistManager::Instance();
    return prefs && prefs->hapticsEnabled();
}

}  // namespace Game::Scripts::Managers
