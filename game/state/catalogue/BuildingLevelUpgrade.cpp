/*
 * Builds one building level from a remote entry and tells whether its price is paid off. The cost
 * is taken from every entry, the value only for the three properties handled here.
 */
#include "game/state/catalogue/BuildingLevelUpgrade.h"

#include "game/state/catalogue/FloatToInt.h"

namespace ZorvStudio::ArcadeIdleSystem {

using RemoteConfigs::IdleRemotePropertyType;

BuildingLevelUpgrade::BuildingLevelUpgrade(IdleRemotePropertyType type, const RemoteConfigs::IdleRemoteItem& item,
                                           std::shared_ptr<Currency> currency)
    : cost(item.ToCost(std::move(currency))) {
    // Without a value the cost still stands and the fields keep their defaults.
    if (!item.value) return;
    if (type == IdleRemotePropertyType::ProduceDuration) {
        produceDuration = *item.value;
    } else if (type == IdleRemotePropertyType::OutputCapacity) {
        // 12.9 gives 12; NaN or a value outside int leaves 0.
        TryTruncateToInt(*item.value, outputCapacity, "remote building outputCapacity");
    } else if (type == IdleRemotePropertyType::InputCapacity) {
        TryTruncateToInt(*item.value, inputCapacity, "remote building inputCapacity");
    }
}

bool BuildingLevelUpgrade::IsCompleted() const {
    // With 100 asked and 40 paid, 60 remains, so the level is open; a price of 0 is complete at
    // once.
    if (cost.costType == CostType::Currency) return cost.RemainingAmount() <= 0;
    if (cost.costType == CostType::Rewarded) return cost.RemainingRewardAmount() <= 0;
    return false;
}

}  // namespace ZorvStudio::ArcadeIdleSystem
