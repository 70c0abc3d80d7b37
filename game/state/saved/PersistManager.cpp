/*
 * Brings the preferences into memory once when the singleton registers, and writes the whole
 * record back after each change made through a setter.
 */
#include "game/state/saved/PersistManager.h"

#include "engine/core/GameObject.h"
#include "engine/storage/SaveSystem.h"
#include "game/state/GameStateHooks.h"
#include "game/state/ReadinessReport.h"

namespace Game::Scripts::Managers {

// The base call comes first because the check after it reads whether this object is to be
// destroyed; such an object neither loads nor reports. Loading precedes the report, so the splash
// hears of it only once the data is in place.
void PersistManager::RegisterInstance() {
    Singleton::RegisterInstance();
    if (gameObject()->destroyRequested() || _loaded) return;
    _loaded = true;
    LoadData();
    ZorvStudio::ArcadeIdleSystem::ReportReadiness(splash, kObjectName);
}

void PersistManager::SetMusicEnabled(bool value) {
    data.isMusicEnabled = value;
    ZorvStudio::ArcadeIdleSystem::GameStateHooks::EnableBackgroundMusic(value);
    SaveData();
}

void PersistManager::SetEnvironmentType(Game::Scripts::EnvironmentType value) {
    data.environmentType = static_cast<int>(value);
    SaveData();
}

// Looks up with find, so asking about an unknown channel adds no entry to the saved map.
int PersistManager::GetLastNotificationIndexBy(const std::string& channelId) const {
    auto it = data.lastNotificationMessageId.find(channelId);
    return it == data.lastNotificationMessageId.end() ? -1 : it->second;
}

void PersistManager::SetLastNotificationIndexBy(const std::string& channelId, int index) {
    data.lastNotificationMessageId[channelId] = index;
    SaveData();
}

void PersistManager::SaveData() { engine::SaveSystem::Store().Save(kDataKey, data, kDataKey); }

// Without a saved record, data keeps its initial values.
void PersistManager::LoadData() {
    engine::SaveStore& store = engine::SaveSystem::Store();
    if (store.KeyExists(kDataKey, kDataKey)) data = store.Load(kDataKey, kDataKey, data);
}

}  // namespace Game::Scripts::Managers
