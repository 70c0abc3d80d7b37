#pragma once
// Carries the runner's rig along the path: it trails the spline follower tagged "Follower", which
// waits until the level starts.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/splines/SplineFollower.h"

namespace Game::Scripts::Runner {

class MoveParent : public engine::Behaviour {
public:
    static constexpr const char* kFollowerTag = "Follower";

    engine::Ref<engine::Transform> _followingObject;
    engine::Ref<engine::SplineFollower> _followingController;
    float followingDelay = 0.0f;

    void Start() override;
    void Update() override;
};

}  // namespace Game::Scripts::Runner
