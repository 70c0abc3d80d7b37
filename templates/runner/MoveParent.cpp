/*
 * Finds the follower once at start, sets its speed and holds it; while the level runs, Update
 * releases it and draws the rig towards it. A failed search leaves both refs unset, and Update
 * then does nothing.
 */
#include "templates/runner/MoveParent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "game/state/managers/GameSettings.h"
#include "templates/runner/RunnerLevel.h"

namespace Game::Scripts::Runner {

void MoveParent::Start() {
    engine::GameObject* follower = engine::GameObject::FindWithTag(kFollowerTag);
    engine::SplineFollower* controller = follower ? follower->GetComponent<engine::SplineFollower>() : nullptr;
    if (!controller) {
        engine::Log::Error(
            "MoveParent: no object tagged \"Follower\" with a SplineFollower; tag the path's follower. "
            "The rig stays where it is.");
        return;
    }
    _followingObject = follower->transform();
    _followingController = controller;
    // Read once here, whereas relativeFollowDelay is read again in each running frame.
    controller->followSpeed = ZorvStudio::ArcadeIdleSystem::GameSettings::Current().followerSpeed;
    controller->follow = false;
}

void MoveParent::Update() {
    engine::SplineFollower* controller = _followingController.Get();
    engine::Transform* followed = _followingObject.Get();
    if (!controller || !followed || !RunnerLevel::IsRunning()) return;
    controller->follow = true;
    const float fraction =
        engine::Mathf::Clamp01(ZorvStudio::ArcadeIdleSystem::GameSettings::Current().relativeFollowDelay);
    // Each frame closes a fraction of the remaining gap: 0.25 of a gap of 8 moves 2. Both
    // positions are local, so they line up only if both parents share the same space.
    transform()->SetLocalPosition(
        engine::Vector3::Lerp(transform()->localPosition(), followed->localPosition(), fraction));
    transform()->SetRotation(followed->rotation());
}

}  // namespace Game::Scripts::Runner
