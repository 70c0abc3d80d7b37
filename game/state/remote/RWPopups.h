#pragma once
// The ticket price of a world offer (an entry of "rewarded_ticket_costs").
#include <optional>
#include <vector>

#include "engine/storage/Json.h"

namespace ZorvStudio::RemoteConfigs {

struct RWPopups {
    std::optional<int> amount;         // "amount"
    std::vector<int> amountsByLevels;  // "amounts_by_levels"; not read by the game

    bool operator==(const RWPopups&) const = default;
};

void from_json(const engine::Json& json, RWPopups& value);
void to_json(engine::Json& json, const RWPopups& value);

}  // namespace ZorvStudio::RemoteConfigs
