#pragma once
// The runner scene's touch: the first finger down starts the level, as the game's input manager
// does, and each move of it swipes the relative follower sideways by its screen movement.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/state/managers/Level.h"
#include "templates/runner/RelativeFollower.h"

namespace Game::Content::Prefabs {

class RunnerSwipe : public engine::Behaviour {
public:
    engine::Ref<Scripts::Managers::Level> level;
    engine::Ref<Scripts::Runner::RelativeFollower> follower;

    void Update() override;
};

}  // namespace Game::Content::Prefabs
