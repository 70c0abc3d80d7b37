/*
 * Reads and writes a group's weight and card sets, and supplies the room names that let
 * RemoteTable use RoomType as a key. Parse and Format share one name list, so a room that can be
 * written can be read back.
 */
#include "game/state/remote/ShakeRewardGroup.h"

#include <stdexcept>

#include "game/state/remote/RemoteRecordRead.h"

namespace ZorvStudio::RemoteConfigs {

using Game::Scripts::Managers::RoomType;

namespace {
// Built on the first call and then shared by reference, so later lookups do not rebuild it.
const engine::EnumNames<RoomType>& RoomNames() {
    static const engine::EnumNames<RoomType> names{{RoomType::Factory, "factory"},
                                                   {RoomType::Cafe, "cafe"},
                                                   {RoomType::DFactory, "d_factory"},
                                                   {RoomType::DCafe, "d_cafe"}};
    return names;
}
}  // namespace

// An unknown name gives an empty optional, which RemoteTable's from_json turns into an exception.
std::optional<RoomType> TableKey<RoomType>::Parse(const std::string& text) { return RoomNames().Value(text); }

std::string TableKey<RoomType>::Format(RoomType key) {
    auto name = RoomNames().Name(key);
    if (!name) throw std::invalid_argument("a room has no JSON name");
    return std::string(*name);
}

void from_json(const engine::Json& json, ShakeRewardGroup& value) {
    RequireObject(json, "ShakeRewardGroup");
    ReadMember(json, "ratio", value.ratio);
    ReadMember(json, "shake_reward_objects", value.container);
}

void to_json(engine::Json& json, const ShakeRewardGroup& value) {
    json = engine::Json::object();
    json["ratio"] = value.ratio;
    json["shake_reward_objects"] = value.container;
}

}  // namespace ZorvStudio::RemoteConfigs
