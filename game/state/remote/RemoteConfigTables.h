/*
 * Fixes the key and entry type of each remote table through RemoteTable aliases, and declares the
 * functions that build default contents. Offers and notification messages have a table type but no
 * default function here.
 */
#pragma once
// The JSON tables of the remote record, and their built-in defaults.
#include <string>
#include <vector>

#include "game/state/remote/AppVersionGroup.h"
#include "game/state/remote/MoneyBagData.h"
#include "game/state/remote/MotorLevelData.h"
#include "game/state/remote/NotificationMessage.h"
#include "game/state/remote/OfferRemoteItem.h"
#include "game/state/remote/RWPopups.h"
#include "game/state/remote/RemoteTable.h"
#include "game/state/remote/RewardObject.h"
#include "game/state/remote/RewardType.h"
#include "game/state/remote/ShakeRewardGroup.h"
#include "game/state/remote/WorkerBuildingData.h"

namespace ZorvStudio::RemoteConfigs {

using RewardedTicketCosts = RemoteTable<RewardType, RWPopups>;
using MoneyBagTable = RemoteTable<int, MoneyBagData>;
using WorkerBuildingTable = RemoteTable<std::string, WorkerBuildingData>;
using ShopOfferTable = RemoteTable<std::string, OfferRemoteItem>;
using DailyRewardTable = RemoteTable<int, DailyRewardObject>;
using AppVersionTable = RemoteTable<std::string, AppVersionGroup>;
using MotorLevelTable = RemoteTable<int, MotorLevelData>;
// Channel id -> message number as text -> messages.
using NotificationMessageTable = RemoteTable<std::string, RemoteTable<std::string, std::vector<NotificationMessage>>>;

// Holds only the types that have a default cost, not every RewardType.
RewardedTicketCosts DefaultRewardedTicketCosts();
// Keyed by bag level, 1 to 3.
MoneyBagTable DefaultMoneyBagData();
// Holds a "default" row beside the named buildings.
WorkerBuildingTable DefaultWorkerBuildingData();
// Keyed by day, 1 to 6.
DailyRewardTable DefaultDailyRewards();
AppVersionTable DefaultAppVersions();
// Keyed by level, 1 to 7.
MotorLevelTable DefaultMotorMiniGameLevels();
// Has entries for the factory and the cafe only.
ShakeRewardDictionary DefaultShakeRewardDictionary();

}  // namespace ZorvStudio::RemoteConfigs
