#pragma once
// A weighted group of shake-card sets, and the table of groups per room ("shakeRewardDictionary").
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/Json.h"
#include "game/state/catalogue/RoomType.h"
#include "game/state/remote/RemoteTable.h"
#include "game/state/remote/RewardObject.h"

namespace ZorvStudio::RemoteConfigs {

struct ShakeRewardGroup {
    ShakeRewardGroup() = default;
    ShakeRewardGroup(int ratio, std::vector<std::vector<ShakeRewardObject>> container)
        : ratio(ratio), container(std::move(container)) {}

    int ratio = 0;                                          // "ratio": weight of the group
    std::vector<std::vector<ShakeRewardObject>> container;  // "shake_reward_objects": card sets

    bool operator==(const ShakeRewardGroup&) const = default;
};

void from_json(const engine::Json& json, ShakeRewardGroup& value);
void to_json(engine::Json& json, const ShakeRewardGroup& value);

// Rooms by their JSON names: "factory", "cafe", "d_factory", "d_cafe".
template <>
struct TableKey<Game::Scripts::Managers::RoomType> {
    static std::optional<Game::Scripts::Managers::RoomType> Parse(const std::string& text);
    static std::string Format(Game::Scripts::Managers::RoomType key);
};

using ShakeRewardDictionary = RemoteTable<Game::Scripts::Managers::RoomType, std::vector<ShakeRewardGroup>>;

}  // namespace ZorvStudio::RemoteConfigs
