#pragma once
#include "game/carrying/storages/Storage.h"

namespace ZorvStudio::ArcadeIdleSystem {

// A storage characters collect from.
class OutputStorage : public Storage {};

}  // namespace ZorvStudio::ArcadeIdleSystem
