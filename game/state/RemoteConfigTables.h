/*
 * Fixes the key and value types of each remote table over one shared template, and declares the
 * functions that build the default tables. The key type follows the table: whole numbers, text or
 * a reward type. Shop offers and notification messages have a table type here but no default
 * function.
 */
#pragma once
// The JSON tables of the remote record, and their built-in defaults.
#include <string>
#include <vector>

#include "game/state/AppVersionGroup.h"
#include "game/state/MoneyBagData.h"
#include "game/state/MotorLevelData.h"
#include "game/state/NotificationMessage.h"
#include "game/state/OfferRemoteItem.h"
#include "game/state/RWPopups.h"
#include "game/state/RemoteTable.h"
#include "game/state/RewardObject.h"
#include "game/state/RewardType.h"
#include "game/state/ShakeRewardGroup.h"
#include "game/state/WorkerBuildingData.h"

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

// Each of these functions returns its table by value, so a caller owns the result and can merge
// remote values into it.
RewardedTicketCosts DefaultRewardedTicketCosts();
MoneyBagTable DefaultMoneyBagData();
WorkerBuildingTable DefaultWorkerBuildingData();
DailyRewardTable DefaultDailyRewards();
AppVersionTable DefaultAppVersions();
MotorLevelTable DefaultMotorMiniGameLevels();
ShakeRewardDictionary DefaultShakeRewardDictionary();

}  // namespace ZorvStudio::RemoteConfigs
