/*
 * Pairs each kind of reward with the text that stands for it in JSON, so records such as
 * RewardObject hold an enum value while their JSON holds a name.
 */
#pragma once
// What a reward, an offer or a shake card grants; remote tables name it by its JSON name.
#include "engine/storage/EnumNames.h"

namespace ZorvStudio::RemoteConfigs {

enum class RewardType {
    None = 0,
    Money = 1,
    FreeCash = 2,
    Diamond = 3,
    Ticket = 4,
    SuperWorker = 5,
    GoldPizza = 6,
    Hoverboard = 7,
    Thor = 8,
    Boots = 9,
    Vehicle = 10,
    Vacuumer = 11,
    PartyCustomer = 12,
    CafeReception = 13,
    VipFactory = 14,
    VipCafe = 15,
};

// Each of the sixteen values has one pair here. A new value needs a pair as well, and changing a
// text stops existing JSON that uses the old one from matching.
ZS_JSON_ENUM(RewardType, {RewardType::None, "none"}, {RewardType::Money, "money"}, {RewardType::FreeCash, "free_cash"},
             {RewardType::Diamond, "diamond"}, {RewardType::Ticket, "ticket"},
             {RewardType::SuperWorker, "super_worker"}, {RewardType::GoldPizza, "gold_pizza"},
             {RewardType::Hoverboard, "hoverboard"}, {RewardType::Thor, "thor"}, {RewardType::Boots, "boots"},
             {RewardType::Vehicle, "vehicle"}, {RewardType::Vacuumer, "vacuumer"},
             {RewardType::PartyCustomer, "party_customer"}, {RewardType::CafeReception, "cafe_reception"},
             {RewardType::VipFactory, "vip_factory"}, {RewardType::VipCafe, "vip_cafe"})

}  // namespace ZorvStudio::RemoteConfigs
