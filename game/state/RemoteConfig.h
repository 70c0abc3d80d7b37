#pragma once
// The record of remote settings. Holds the level tables the wallet and buildings merge.
#include "game/state/IdleRemoteItems.h"

namespace ZorvStudio::RemoteConfigs {

struct RemoteConfig {
    IdleRemoteItems buildings;
    IdleRemoteItems characters;
};

}  // namespace ZorvStudio::RemoteConfigs
