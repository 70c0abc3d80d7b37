/*
 * Holds one reference to each registered follower, drops those whose follower is destroyed, and
 * advances the rest from a copy of the list, since handlers may add or remove followers during the
 * walk.
 */
#include "engine/splines/SplineFollowerSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/splines/SplineFollower.h"

namespace engine {

void SplineFollowerSystem::Run(FrameStage) {
    std::erase_if(_followers, [](const Ref<SplineFollower>& r) { return !r; });
    _walk = _followers;
    const float dt = Time::deltaTime();
    for (const Ref<SplineFollower>& ref : _walk) {
        SplineFollower* follower = ref.Get();
        // One disabled by an earlier follower's handler this frame stays where it is.
        if (follower && follower->isActiveAndEnabled()) follower->Advance(dt);
    }
    _walk.clear();
}

void SplineFollowerSystem::Add(SplineFollower& follower) {
    Ref<SplineFollower> ref(&follower);
    // Adding a follower twice leaves one entry, so it is not moved twice in a frame.
    if (std::find(_followers.begin(), _followers.end(), ref) == _followers.end()) _followers.push_back(ref);
}

void SplineFollowerSystem::Remove(SplineFollower& follower) {
    Ref<SplineFollower> ref(&follower);
    std::erase(_followers, ref);
}

}  // namespace engine
