#pragma once
// Where the daily reward shows: in the world, in the interface, or both.
#include "engine/storage/EnumNames.h"

namespace ZorvStudio::RemoteConfigs {

enum class RewardShowingStates { World = 0, UI = 1, Both = 2 };

ZS_JSON_ENUM(RewardShowingStates, {RewardShowingStates::World, "world"}, {RewardShowingStates::UI, "ui"},
             {RewardShowingStates::Both, "both"})

}  // namespace ZorvStudio::RemoteConfigs
