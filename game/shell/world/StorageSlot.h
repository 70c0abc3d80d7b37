#pragma once
// A marker placed in the scenes; it has no data and does nothing.
#include "engine/core/Behaviour.h"

namespace Game::Scripts {

class StorageSlot : public engine::Behaviour {};

}  // namespace Game::Scripts
