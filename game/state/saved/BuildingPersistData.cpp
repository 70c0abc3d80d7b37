/*
 * Builds a building's saved state from its catalogue item and moves it up through its levels. The
 * constructor copies the starting values and the level table; UpgradeLevel later reads that copied
 * table, not the catalogue.
 */
#include "game/state/saved/BuildingPersistData.h"

#include <climits>

#include "game/state/WalletCalls.h"

namespace ZorvStudio::ArcadeIdleSystem::Data {

BuildingPersistData::BuildingPersistData(bool available, bool unlocked, std::shared_ptr<BuildingItem> item)
    : PersistData(item), available(available), unlocked(unlocked) {
    // Without an item the record keeps its default values and an empty level table.
    if (!item) return;
    id = item->id;
    cost = item->cost;
    inputCapacity = item->inputCapacity;
    outputCapacity = item->outputCapacity;
    produceDuration = item->produceDuration;
    for (const auto& entry : item->upgrades) {
        if (!entry) continue;
        // A new object per entry keeps later edits of the saved table out of the catalogue's
        // entries.
        auto copy = std::make_shared<BuildingLevelUpgrade>();
        copy->cost = entry->cost;
        copy->inputCapacity = entry->inputCapacity;
        copy->outputCapacity = entry->outputCapacity;
        copy->produceDuration = entry->produceDuration;
        upgrades.push_back(std::move(copy));
    }
}

void BuildingPersistData::UpgradeLevel(engine::Behaviour* building) {
    // A level read from a file may already be the largest int: it stays there.
    if (currentLevel < INT_MAX) ++currentLevel;
    // Looked up after the increment: going from level 0 to 1 reads entry 0.
    if (auto current = CurrentUpgrade()) {
        inputCapacity = current->inputCapacity;
        outputCapacity = current->outputCapacity;
        produceDuration = current->produceDuration;
    }
    TellWalletBuildingLevelUpgrade(building);
}

}  // namespace ZorvStudio::ArcadeIdleSystem::Data
