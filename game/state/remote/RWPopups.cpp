/*
 * Converts a ticket price to and from JSON, with the single amount optional.
 */
#include "game/state/remote/RWPopups.h"

#include "game/state/remote/RemoteRecordRead.h"

namespace ZorvStudio::RemoteConfigs {

void from_json(const engine::Json& json, RWPopups& value) {
    RequireObject(json, "RWPopups");
    ReadMember(json, "amount", value.amount);
    ReadMember(json, "amounts_by_levels", value.amountsByLevels);
}

void to_json(engine::Json& json, const RWPopups& value) {
    json = engine::Json::object();
    json["amount"] = OptionalJson(value.amount);
    // An empty list is written as an empty array, not left out.
    json["amounts_by_levels"] = value.amountsByLevels;
}

}  // namespace ZorvStudio::RemoteConfigs
