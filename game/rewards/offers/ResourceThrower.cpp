/*
 * Sets up the pizza form of the goods offer from remote values and leaves it stocked but closed. A
 * claim throws the stock, gives a haptic signal and schedules the close for when the throw is
 * over.
 */
#include "game/rewards/offers/ResourceThrower.h"

#include <algorithm>

#include "game/characters/player/PlayerRefs.h"
#include "game/state/managers/FeedbackManager.h"
#include "game/state/remote/RemoteConfigData.h"

namespace Game::Scripts {

void ResourceThrower::Init() {
    RewardItem::Init();
    const auto& configs = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs();
    TrySetShowDelay(configs.rwPizzaShowDelay);
    // The fallback also keeps the amount above zero for the division below.
    amount = configs.rwPizzaAmount <= 0 ? 40 : configs.rwPizzaAmount;
    value = configs.rwPizzaValue;
    fadeDuration = configs.rwPizzaFadeDuration;
    reducedAmount = std::min(0, amount * value);
    if (PlayerRefs* refs = playerRefs()) playerBrain = refs->playerBrain;
    resourceIndex = 0;
    // Spaced as for the full amount, so fewer slots throw faster in total, not slower.
    density = spawnCompleteDuration / static_cast<float>(amount);
    // Must follow the density step. With 40 configured, 1.5 s and 20 slots, the spacing stays
    // 0.0375 s and the last pizza leaves after about 0.71 s.
    amount = std::min(amount, static_cast<int>(slots.size()));
    CreateResources();
    SetActivity(false, false, false);
}

void ResourceThrower::OnRewardComplete() {
    RewardItem::OnRewardComplete();
    ThrowResources();
    if (auto* feedback = Managers::FeedbackManager::Instance()) feedback->GenerateHaptic(Managers::HapticType::Success);
    CloseWithDelay(spawnCompleteDuration);
    // Lets CreateResources fill the slots again at the next opening.
    isReady = false;
}

}  // namespace Game::Scripts
