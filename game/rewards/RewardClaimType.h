#pragma once

namespace Game::Scripts {

// How a full wait zone claims an offer: through its popup, or at once.
enum class RewardClaimType { Popup = 0, OnZoneComplete = 1 };

}  // namespace Game::Scripts
