#pragma once
// The first level's tutorial: the OnBoarding controller with the targets, step texts and tour
// groups the level file's "tutorial" block names, and its banner, arrows and cameras.
namespace engine {
class Transform;
}

namespace Game::Content {
struct LevelTutorial;
}

namespace Game::Content::Onboarding {

// Builds into the level scene being built, after the placements and before the root wakes. A level
// without a tutorial block gets the controller with no targets and no texts.
void BuildLevelOnboarding(engine::Transform* levelRoot, const LevelTutorial* tutorial);

}  // namespace Game::Content::Onboarding
