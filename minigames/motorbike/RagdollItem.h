#pragma once
// Marks a part of a ragdoll rig; it has no behaviour.
#include "engine/core/Behaviour.h"

namespace Game::Scripts {

class RagdollItem : public engine::Behaviour {};

}  // namespace Game::Scripts
