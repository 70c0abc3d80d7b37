#pragma once
// The game's advertisement bracket around one rewarded advertisement: the game pauses, the answer
// comes once, the game resumes before the answer is handled. Without an advertisement manager
// the bracket closes at once and the answer is "not watched", so the game is never left paused.
#include <functional>
#include <string_view>

namespace Game::Scripts {

// `onAnswer(watched)` runs after OnAdEnded; OnAdWatched has run when watched is true.
void ShowRewardedAd(std::string_view who, std::function<void(bool watched)> onAnswer);
bool IsRewardedAdReady();

}  // namespace Game::Scripts
