#pragma once
// Holds a target for a top-view camera rig; it moves nothing itself.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game::Scripts::Runner {

class TopViewFollower : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
};

}  // namespace Game::Scripts::Runner
