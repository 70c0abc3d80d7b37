#pragma once
// The first level's tutorial: the OnBoarding controller with its targets (found by the placed
// objects' names), step texts, banner, arrows, cameras and tour groups.
namespace engine {
class Transform;
}

namespace Game::Content::Onboarding {

// Builds into the level scene being built, after the placements and before the root wakes.
void BuildLevelOnboarding(engine::Transform* levelRoot);

}  // namespace Game::Content::Onboarding
