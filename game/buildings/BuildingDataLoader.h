#pragma once
// The rules that turn a building's saved record and the remote level table into the record the
// building plays with: the level table rebuilt from the catalogue, the over-payment check and
// the remote overrides.
#include "game/state/catalogue/BuildingItem.h"
#include "game/state/catalogue/IdleRemotePropertyDictionary.h"
#include "game/state/catalogue/ZoneTimerGroup.h"
#include "game/state/saved/BuildingPersistData.h"

namespace Game::Scripts {

class BuildingDataLoader {
public:
    using Record = ZorvStudio::ArcadeIdleSystem::Data::BuildingPersistData;
    using Item = ZorvStudio::ArcadeIdleSystem::BuildingItem;

    // The catalogue's levels, keeping what was paid on the saved ones (capped below a lowered
    // price; a lowered advertisement count forgets the watched ones).
    static void RebuildLevels(Record& record, const Item& item);

    // True when the record now owes less than was paid (a lowered price): it counts as bought.
    static bool IsOverPaid(const Record& record) { return record.cost.amount < record.cost.paidAmount; }

    // What applying a remote table did.
    struct RemoteResult {
        bool applied = false;        // the whole table went through
        bool durationsSet = false;   // a Buy or Hire value set the four zone durations
        bool overPaid = false;       // an over-payment check after Buy or Hire unlocked the record
        bool newlyUnlocked = false;  // the record was locked and is unlocked now
    };

    // Applies the item's remote table to the record. `durations` and `useRemoteDurations` are the
    // building's configured zone durations and whether remote values are in force already. A
    // level below 1 stops the table (logged); what was applied before stays. A record saved as
    // unlocked is never locked again.
    static RemoteResult ApplyRemoteTable(Record& record, const Item& item,
                                         const ZorvStudio::RemoteConfigs::IdleRemotePropertyDictionary& table,
                                         ZorvStudio::ArcadeIdleSystem::ZoneTimerGroup& durations,
                                         bool& useRemoteDurations);
};

}  // namespace Game::Scripts
