/*
 * Converts the version offer to and from its JSON object, using the same three keys both ways.
 * Reading checks that the value is an object before any member is read; writing replaces whatever
 * the target held.
 */
#include "game/state/remote/AppVersionGroup.h"

#include "game/state/remote/RemoteRecordRead.h"

namespace ZorvStudio::RemoteConfigs {

void from_json(const engine::Json& json, AppVersionGroup& value) {
    RequireObject(json, "AppVersionGroup");
    ReadMember(json, "update_type", value.updateType);
    ReadMember(json, "message", value.message);
    ReadMember(json, "image_url", value.imageUrl);
}

void to_json(engine::Json& json, const AppVersionGroup& value) {
    json = engine::Json::object();
    json["update_type"] = value.updateType;
    json["message"] = value.message;
    json["image_url"] = value.imageUrl;
}

}  // namespace ZorvStudio::RemoteConfigs
