#pragma once
// What the app-version checker offers for one version ("app_version_group").
#include <string>

#include "engine/storage/Json.h"
#include "game/state/remote/UpdateType.h"

namespace ZorvStudio::RemoteConfigs {

struct AppVersionGroup {
    UpdateType updateType = UpdateType::None;  // "update_type"
    std::string message;                       // "message"
    std::string imageUrl;                      // "image_url"

    bool operator==(const AppVersionGroup&) const = default;
};

void from_json(const engine::Json& json, AppVersionGroup& value);
void to_json(engine::Json& json, const AppVersionGroup& value);

}  // namespace ZorvStudio::RemoteConfigs
