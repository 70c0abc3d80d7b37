/*
 * Maps a reward's three fields to and from their JSON members. Writing puts out all three,
 * defaults included; the daily and shake overloads forward here, so a change reaches them too.
 */
#include "game/state/remote/RewardObject.h"

#include "game/state/remote/RemoteRecordRead.h"

namespace ZorvStudio::RemoteConfigs {

void from_json(const engine::Json& json, RewardObject& value) {
    RequireObject(json, "RewardObject");
    ReadMember(json, "type", value.rewardType);
    ReadMember(json, "value", value.value);
    ReadMember(json, "item_level", value.itemLevel);
}

void to_json(engine::Json& json, const RewardObject& value) {
    json = engine::Json::object();
    json["type"] = value.rewardType;
    json["value"] = value.value;
    json["item_level"] = value.itemLevel;
}

}  // namespace ZorvStudio::RemoteConfigs
