#pragma once
// Base of a saved record with a level table: T the level entry, U the catalogue item. The
// catalogue link is not saved.
#include <memory>
#include <string>
#include <utility>

#include "game/state/catalogue/LevelUpgrade.h"

namespace ZorvStudio::ArcadeIdleSystem::Data {

template <typename T, typename U>
class PersistData {
public:
    PersistData() = default;
    explicit PersistData(std::shared_ptr<U> item) : _idleItem(std::move(item)) {}
    virtual ~PersistData() = default;

    std::string id;
    int currentLevel = 0;
    LevelEntries<T> upgrades;

    const std::shared_ptr<U>& idleItem() const { return _idleItem; }
    void SetIdleItem(std::shared_ptr<U> item) { _idleItem = std::move(item); }

    bool IsMaxLevel() const { return IsMaxLevelOf(upgrades, currentLevel); }
    std::shared_ptr<T> CurrentUpgrade() const { return EntryAt(upgrades, currentLevel - 1LL); }
    std::shared_ptr<T> NextUpgrade() const { return EntryAt(upgrades, currentLevel); }

private:
    std::shared_ptr<U> _idleItem;
};

}  // namespace ZorvStudio::ArcadeIdleSystem::Data
