#pragma once
// How strongly a newer app version is offered.
#include "engine/storage/EnumNames.h"

namespace ZorvStudio::RemoteConfigs {

enum class UpdateType { None = 0, Soft = 1, Hard = 2, Hidden = 3 };

ZS_JSON_ENUM(UpdateType, {UpdateType::None, "none"}, {UpdateType::Soft, "soft"}, {UpdateType::Hard, "hard"},
             {UpdateType::Hidden, "hidden"})

}  // namespace ZorvStudio::RemoteConfigs
