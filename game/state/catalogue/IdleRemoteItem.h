#pragma once
// One level of a remote level table: {"cost": 100, "cost_type": "rewarded", "value": 12}, each
// member optional.
#include <memory>
#include <optional>
#include <string>

#include "engine/storage/Json.h"
#include "game/state/catalogue/Cost.h"

namespace ZorvStudio::RemoteConfigs {

struct IdleRemoteItem {
    std::optional<int> cost;
    std::optional<ArcadeIdleSystem::CostType> costType;
    std::optional<float> value;

    // Cost type as given (Both when absent), amount the remote cost (0 when absent), nothing paid;
    // a Rewarded cost also asks for that many advertisements.
    ArcadeIdleSystem::Cost ToCost(std::shared_ptr<ArcadeIdleSystem::Currency> currency) const;

    std::string ToString() const;

    bool operator==(const IdleRemoteItem&) const = default;
};

// Absent or null members stay absent; a member that does not fit throws.
void from_json(const engine::Json& json, IdleRemoteItem& item);
void to_json(engine::Json& json, const IdleRemoteItem& item);

}  // namespace ZorvStudio::RemoteConfigs
