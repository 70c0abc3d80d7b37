#pragma once
// One level of the money bag offer ("money_bag_data"), on the timing and prices every world
// offer record shares.
#include "engine/storage/Json.h"

namespace ZorvStudio::RemoteConfigs {

struct RewardData {
    int showDelay = 120;    // "show_delay"
    int fadeDuration = 30;  // "fade_duration"
    int diamondAmount = 0;  // "diamond_amount"
    int ticketAmount = 1;   // "ticket_amount"

    bool operator==(const RewardData&) const = default;
};

struct MoneyBagData : RewardData {
    int amount = 40;         // "amount"
    int value = 10;          // "value"
    bool useOldBag = false;  // "use_old_bag"
    int reducedValue = 0;    // "reduced_value"

    bool operator==(const MoneyBagData&) const = default;
};

void from_json(const engine::Json& json, RewardData& value);
void to_json(engine::Json& json, const RewardData& value);
void from_json(const engine::Json& json, MoneyBagData& value);
void to_json(engine::Json& json, const MoneyBagData& value);

}  // namespace ZorvStudio::RemoteConfigs
