/*
 * Puts one rewarded advertisement between the game manager's start and end calls and passes the
 * result to the caller's callback.
 */
#include "game/shell/staff/RewardedAd.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "game/state/ads/AdsManager.h"
#include "game/state/managers/GameManager.h"

namespace Game::Scripts {

void ShowRewardedAd(std::string_view who, std::function<void(bool watched)> onAnswer) {
    if (auto* game = Managers::GameManager::Instance()) game->OnAdStarted();
    Managers::AdsManager* ads = Managers::AdsManager::Instance();
    auto answer = [onAnswer = std::move(onAnswer)](bool watched) {
        // Looked up again rather than captured, because the answer may arrive much later than the
        // request.
        if (auto* game = Managers::GameManager::Instance()) {
            game->OnAdEnded();
            if (watched) game->OnAdWatched();
        }
        if (onAnswer) onAnswer(watched);
    };
    if (!ads) {
        engine::Log::Error(engine::StrCat(who, ": no advertisement manager; the advertisement is skipped."));
        // Uses the same lambda as a real answer, so OnAdStarted gets its OnAdEnded; the caller's
        // callback runs before this function returns.
        answer(false);
        return;
    }
    ads->DisplayRewardedAd(std::move(answer));
}

bool IsRewardedAdReady() {
    const Managers::AdsManager* ads = Managers::AdsManager::Instance();
    return ads && ads->IsRewardedAdsReady();
}

}  // namespace Game::Scripts
