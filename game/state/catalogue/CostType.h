#pragma once
// How a price is paid. The numbers are fixed: remote tables and saves carry them.
#include "engine/storage/EnumNames.h"

namespace ZorvStudio::ArcadeIdleSystem {

enum class CostType {
    Currency = 0,
    Rewarded = 1,  // watched rewarded advertisements
    Both = 2,
    Iap = 3,  // named only: no price rule of its own (CanBuy treats it as money)
    Free = 4,
    Diamond = 5,
    Time = 6,
    Ticket = 7,
    Other = 8,
    Fail = 9,
};

ZS_JSON_ENUM(CostType, {CostType::Currency, "currency"}, {CostType::Rewarded, "rewarded"}, {CostType::Both, "both"},
             {CostType::Iap, "iap"}, {CostType::Free, "free"}, {CostType::Diamond, "diamond"}, {CostType::Time, "time"},
             {CostType::Ticket, "ticket"}, {CostType::Other, "other"}, {CostType::Fail, "fail"})

}  // namespace ZorvStudio::ArcadeIdleSystem
