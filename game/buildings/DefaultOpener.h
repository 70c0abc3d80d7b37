#pragma once
// The opener placed on buildings.
#include "game/buildings/BaseOpener.h"

namespace Game::Scripts {

class DefaultOpener : public BaseOpener {};

}  // namespace Game::Scripts
