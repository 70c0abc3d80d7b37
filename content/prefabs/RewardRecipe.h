#pragma once
// The level's world offers: the reward manager with its points, and the parts every offer stands on.
#include "content/data/LevelLayout.h"

namespace engine {
class Transform;
}

namespace Game::Scripts {
class RewardItem;
}

namespace Game::Content::Prefabs {

// The reward manager of a "Rewards" placement with its point groups, linked as the managers' seam
// when the level wakes.
void Rewards(const Placement& p, engine::Transform* parent);

// Builds under the offer's object what every offer shows: its model, wait zone, item camera and
// particles, and in the level's reward canvas its popup (rewarded, ticket and free buttons, the
// free one hidden until an offer turns it on) and its timer badge. The popup's buttons are bound,
// and the offer is registered with the level's reward manager.
void OfferParts(Scripts::RewardItem& offer);

}  // namespace Game::Content::Prefabs
