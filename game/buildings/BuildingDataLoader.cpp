/*
 * Brings a building's saved record into line with its catalogue definition and with a remote table
 * of prices and values. RebuildLevels replaces the record's level list from the catalogue and
 * carries over what was already paid. ApplyRemoteTable then overwrites prices, durations and
 * capacities in place, and can mark the record unlocked. Both work on the caller's record and pair
 * levels by list position, so level 1 is index 0.
 */
#include "game/buildings/BuildingDataLoader.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "game/state/catalogue/FloatToInt.h"

namespace Game::Scripts {

using ZorvStudio::ArcadeIdleSystem::BuildingLevelUpgrade;
using ZorvStudio::ArcadeIdleSystem::CostType;
using ZorvStudio::ArcadeIdleSystem::TryTruncateToInt;
using ZorvStudio::RemoteConfigs::IdleRemoteItem;
using ZorvStudio::RemoteConfigs::IdleRemotePropertyType;

void BuildingDataLoader::RebuildLevels(Record& record, const Item& item) {
    // Payments are copied out before the list is cleared; a null level counts as 0 paid so that
    // later positions still match.
    std::vector<std::pair<int, int>> paid;
    for (const auto& level : record.upgrades)
        paid.emplace_back(level ? level->cost.paidAmount : 0, level ? level->cost.paidRewardAmount : 0);
    record.upgrades.clear();
    for (size_t i = 0; i < item.upgrades.size(); ++i) {
        const auto& def = item.upgrades[i];
        auto level = std::make_shared<BuildingLevelUpgrade>();
        // A null definition still yields a default level, which keeps the record's indexes equal
        // to the catalogue's.
        if (def) {
            level->cost.costType = def->cost.costType;
            level->cost.currency = def->cost.currency;
            level->cost.amount = def->cost.amount;
            level->cost.rewardAmount = def->cost.rewardAmount;
            level->produceDuration = def->produceDuration;
            level->inputCapacity = def->inputCapacity;
            level->outputCapacity = def->outputCapacity;
        }
        level->cost.isFibonacciIncrement = false;
        if (i < paid.size()) {
            auto [paidAmount, paidReward] = paid[i];
            // A payment above the new price is cut to one below it, so the level still has to be
            // bought: 80 paid against a price of 50 becomes 49. A payment equal to the price
            // stays. Reward payments above the new amount restart at 0.
            level->cost.paidAmount = level->cost.amount < paidAmount ? level->cost.amount - 1 : paidAmount;
            level->cost.paidRewardAmount = level->cost.rewardAmount < paidReward ? 0 : paidReward;
        }
        record.upgrades.push_back(std::move(level));
    }
}

namespace {

// Sets the record's or a level's value of the property; other properties set nothing.
template <typename Target>
void ApplyValue(Target& target, IdleRemotePropertyType type, const IdleRemoteItem& item, const std::string& id) {
    if (!item.value) return;
    switch (type) {
        case IdleRemotePropertyType::ProduceDuration:
            target.produceDuration = *item.value;
            break;
        case IdleRemotePropertyType::OutputCapacity:
            TryTruncateToInt(*item.value, target.outputCapacity, "remote outputCapacity of " + id);
            break;
        case IdleRemotePropertyType::InputCapacity:
            TryTruncateToInt(*item.value, target.inputCapacity, "remote inputCapacity of " + id);
            break;
        default:
            break;
    }
}

void ApplyCost(ZorvStudio::ArcadeIdleSystem::Cost& cost, const IdleRemoteItem& item) {
    if (item.cost) cost.amount = *item.cost;
    if (item.costType) cost.costType = *item.costType;
    // Tests the row's own type, not the stored one: a row with cost 3 and Rewarded sets both
    // amounts to 3, while a row with cost 3 alone changes only the amount.
    if (item.costType == CostType::Rewarded && item.cost) cost.rewardAmount = *item.cost;
}

}  // namespace

BuildingDataLoader::RemoteResult BuildingDataLoader::ApplyRemoteTable(
    Record& record, const Item& item, const ZorvStudio::RemoteConfigs::IdleRemotePropertyDictionary& table,
    ZorvStudio::ArcadeIdleSystem::ZoneTimerGroup& durations, bool& useRemoteDurations) {
    RemoteResult result;
    const bool wasUnlocked = record.unlocked;
    int count = static_cast<int>(record.upgrades.size());
    for (const auto& [type, levels] : table) {
        if (type == IdleRemotePropertyType::Buy || type == IdleRemotePropertyType::Hire) {
            const IdleRemoteItem* first = levels.Find(1);
            // Buy and Hire use level 1 alone; their other levels are ignored.
            if (!first) continue;
            if (first->cost) record.cost.amount = *first->cost;
            if (first->costType) record.cost.costType = *first->costType;
            // The first value found sets all four durations; the flag then keeps later rows from
            // replacing them.
            if (first->value && !useRemoteDurations) {
                float v = *first->value;
                durations.zoneGroup.currencyDuration = durations.zoneGroup.rewardDuration = v;
                durations.upgradeGroup.currencyDuration = durations.upgradeGroup.rewardDuration = v;
                useRemoteDurations = true;
                result.durationsSet = true;
            }
            if (first->costType == CostType::Rewarded && first->cost) record.cost.rewardAmount = *first->cost;
            if (IsOverPaid(record)) {
                // Read before the flag below is set, otherwise it would be false here.
                result.overPaid = !record.unlocked;
                record.unlocked = true;
            }
            continue;
        }
        for (const auto& [levelNumber, levelItem] : levels) {
            // Stops the whole table, not just this row. Changes already made stay, but the closing
            // price check is skipped and applied is not set.
            if (levelNumber < 1) {
                engine::Log::Error(engine::StrCat("Remote table of building ", item.id, ": level ",
                                                  std::to_string(levelNumber),
                                                  " is below 1; the rest of the table is skipped."));
                result.newlyUnlocked = !wasUnlocked && record.unlocked;
                return result;
            }
            int index = levelNumber - 1;
            // With 2 levels stored, level 2 updates index 1 and level 3 is appended, making count
            // 3; a level 5 met then has index 4 and is dropped, so the list never gets gaps. Count
            // carries over to the next property, which updates the appended level.
            if (index < count) {
                auto& level = record.upgrades[static_cast<size_t>(index)];
                if (!level) level = std::make_shared<BuildingLevelUpgrade>();
                ApplyCost(level->cost, levelItem);
                ApplyValue(*level, type, levelItem, item.id);
            } else if (index == count) {
                record.upgrades.push_back(std::make_shared<BuildingLevelUpgrade>(type, levelItem, item.cost.currency));
                ++count;
            }
        }
        // The record holds its own copy of the current level's values, so they are refreshed along
        // with the list.
        if (const IdleRemoteItem* current = levels.Find(record.currentLevel))
            ApplyValue(record, type, *current, item.id);
    }
    // Runs whether or not the table had a price row. Setting paid to the price leaves neither debt
    // nor excess on the record.
    if (record.cost.RemainingAmount() < 1) {
        record.unlocked = true;
        record.cost.paidAmount = record.cost.amount;
    }
    result.newlyUnlocked = !wasUnlocked && record.unlocked;
    result.applied = true;
    return result;
}

}  // namespace Game::Scripts
