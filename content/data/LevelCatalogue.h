#pragma once
// The level's catalogue records (buildings with their level tables, the player and the hires),
// read from content/catalogue/ into game/state's catalogue types.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/state/catalogue/BuildingItem.h"
#include "game/state/catalogue/Currency.h"
#include "game/state/catalogue/PlayerItem.h"
#include "game/state/catalogue/WorkerItem.h"
#include "game/state/managers/GameSettings.h"

namespace Game::Content {

struct LevelCatalogue {
    std::vector<std::shared_ptr<ZorvStudio::ArcadeIdleSystem::BuildingItem>> buildings;
    std::shared_ptr<ZorvStudio::ArcadeIdleSystem::PlayerItem> player;
    std::vector<std::shared_ptr<ZorvStudio::ArcadeIdleSystem::WorkerItem>> workers;
    // Seconds a hire left alone stays awake, by worker id, for the hires that doze (the manager).
    std::map<std::string, float> lazyTimes;
    // The game's tuning asset: zone delays, the chef's turning and waiting times.
    std::shared_ptr<ZorvStudio::ArcadeIdleSystem::GameSettings> settings;

    std::shared_ptr<ZorvStudio::ArcadeIdleSystem::BuildingItem> Building(const std::string& id) const;
    std::shared_ptr<ZorvStudio::ArcadeIdleSystem::WorkerItem> Worker(const std::string& id) const;

    // Every price in `money`, the wallet's currency, once the wallet exists.
    void PriceIn(const std::shared_ptr<ZorvStudio::ArcadeIdleSystem::Currency>& money) const;

    // The catalogue, or nothing with one error line logged (naming the file and the field).
    static std::optional<LevelCatalogue> Load(const std::string& file, std::string* error = nullptr);
};

}  // namespace Game::Content
