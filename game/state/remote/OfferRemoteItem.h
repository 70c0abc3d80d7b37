#pragma once
// One shop offer ("shop_offers"); every member optional.
#include <optional>
#include <string>

#include "engine/storage/Json.h"
#include "game/state/remote/OfferCostType.h"
#include "game/state/remote/OfferValueType.h"

namespace ZorvStudio::RemoteConfigs {

// The contents of a bundle offer; the elite claim grants them.
struct Bundle {
    int money = 0;    // "money"
    int ticket = 0;   // "ticket"
    int diamond = 0;  // "diamond"

    bool operator==(const Bundle&) const = default;
};

struct OfferRemoteItem {
    std::string offerKey;                          // "offer_key"
    std::optional<int> cost;                       // "cost": diamonds, or the free kind's cooldown in hours
    std::optional<OfferCostType> offerCostType;    // "cost_type"
    std::optional<int> value;                      // "value"
    std::optional<OfferValueType> offerValueType;  // "value_type"
    int offerLevel = 0;                            // "offer_level": picture level, from 1
    std::optional<Bundle> bundle;                  // "bundle"

    bool operator==(const OfferRemoteItem&) const = default;
};

void from_json(const engine::Json& json, Bundle& value);
void to_json(engine::Json& json, const Bundle& value);
void from_json(const engine::Json& json, OfferRemoteItem& value);
void to_json(engine::Json& json, const OfferRemoteItem& value);

}  // namespace ZorvStudio::RemoteConfigs
