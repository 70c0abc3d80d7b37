#pragma once
// One reward as remote tables describe it: {"type", "value", "item_level"}. Daily rewards and
// shake cards are rewards and add nothing.
#include "engine/storage/Json.h"
#include "game/state/remote/RewardType.h"

namespace ZorvStudio::RemoteConfigs {

struct RewardObject {
    RewardType rewardType = RewardType::None;  // "type"
    int value = 0;                             // "value"
    int itemLevel = 0;                         // "item_level": picture shown on the claim panel

    bool operator==(const RewardObject&) const = default;
};

struct DailyRewardObject : RewardObject {};
struct ShakeRewardObject : RewardObject {};

void from_json(const engine::Json& json, RewardObject& value);
void to_json(engine::Json& json, const RewardObject& value);
inline void from_json(const engine::Json& json, DailyRewardObject& value) {
    from_json(json, static_cast<RewardObject&>(value));
}
inline void to_json(engine::Json& json, const DailyRewardObject& value) {
    to_json(json, static_cast<const RewardObject&>(value));
}
inline void from_json(const engine::Json& json, ShakeRewardObject& value) {
    from_json(json, static_cast<RewardObject&>(value));
}
inline void to_json(engine::Json& json, const ShakeRewardObject& value) {
    to_json(json, static_cast<const RewardObject&>(value));
}

}  // namespace ZorvStudio::RemoteConfigs
