/*
 * Runs the calendar from two stored values: the claimed count, which makes count + 1 the next day,
 * and the date from which that day may be claimed. Start maps the tiles by day for the later
 * lookups. A press books the day at once, advancing count and date and so returning the button to
 * its countdown. The reward itself is kept in _currentDailyReward and paid out when the claim
 * panel calls OnClaimPanelButtonClicked.
 */
#include "game/rewards/claims/DailyRewardController.h"

#include <chrono>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/storage/SaveSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "game/rewards/claims/ClaimPanel.h"
#include "game/state/analytics/AnalyticsManager.h"
#include "game/state/catalogue/CostType.h"
#include "game/state/managers/GameManager.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/saved/PersistManager.h"

namespace Game::Scripts {

using Managers::PersistManager;
using ZorvStudio::RemoteConfigs::RewardType;

void DailyRewardController::Start() {
    // Of two tiles with the same day the later one stays, and the size of the map is the length of
    // the cycle used below.
    for (auto& tile : dailyRewards)
        if (tile) _dailyRewardsDic[tile->day] = tile;
    PersistManager* persist = PersistManager::Instance();
    engine::SaveStore& store = engine::SaveSystem::Store();
    // The very first start counts day 1 as claimed, without moving the date.
    if (persist && !store.Load<bool>(FreeKey, false)) {
        persist->SetClaimedRewardCount(persist->claimedRewardCount() + 1);
        store.Save<bool>(FreeKey, true);
    }
    // Called for its side effect: a stored count outside the cycle is put back to 0 already at
    // start.
    ClaimedCount();
    CheckBadge();
}

void DailyRewardController::Update() {
    _checkTimer += engine::Time::deltaTime();
    if (_checkTimer < kBadgeCheck) return;
    _checkTimer = 0.0f;
    CheckBadge();
}

void DailyRewardController::CheckBadge() {
    PersistManager* persist = PersistManager::Instance();
    if (readyObject && persist) readyObject->SetActive(engine::Clock::Now() >= persist->nextDailyRewardDate());
}

int DailyRewardController::ClaimedCount() {
    PersistManager* persist = PersistManager::Instance();
    if (!persist) return 0;
    const int count = persist->claimedRewardCount();
    // With 7 tiles the valid counts are 0 to 6; anything else restarts the cycle. An empty map
    // leaves the count alone, so a calendar without tiles does not wipe the saved progress.
    if (!_dailyRewardsDic.empty() && (count < 0 || count >= static_cast<int>(_dailyRewardsDic.size()))) {
        engine::Log::Warning(engine::StrCat("DailyRewardController: ", count, " days claimed of ",
                                            _dailyRewardsDic.size(), " tiles; the cycle restarts at day 1."));
        persist->SetClaimedRewardCount(0);
        return 0;
    }
    return count;
}

DailyReward* DailyRewardController::Tile(int day) const {
    auto it = _dailyRewardsDic.find(day);
    return it == _dailyRewardsDic.end() ? nullptr : it->second.Get();
}

// ---- panel

void DailyRewardController::Open() {
    if (panelFader) panelFader->SetFade(false, true);
    SetButtonParams();
    // After the last day the count is back at 0 while the tiles still look achieved; redrawing
    // them here shows the new cycle.
    for (auto& tile : dailyRewards)
        if (tile) tile->InitVisuals();
}

void DailyRewardController::Close() {
    // Holds back this route only; ClaimPanelRoutine fades the calendar out itself.
    if (closeLock) return;
    if (panelFader) panelFader->SetFade(true, true);
    if (_countdown) StopCoroutine(_countdown);
    _countdown = {};
}

void DailyRewardController::SetButtonParams() {
    PersistManager* persist = PersistManager::Instance();
    const engine::SystemTime date = persist ? persist->nextDailyRewardDate() : engine::SystemTime{};
    if (engine::Clock::Now() >= date) {
        if (claimButton) {
            claimButton->SetIsEnabled(true);
            claimButton->SetText("CLAIM");
        }
        if (iconText) iconText->SetText("CLAIM");
        if (readyObject2) readyObject2->SetActive(false);
        return;
    }
    if (claimButton) claimButton->SetIsEnabled(false);
    if (_countdown) StopCoroutine(_countdown);
    _countdown = {};
    if (isActiveAndEnabled()) _countdown = StartCoroutine(Countdown(date));
}

engine::Routine DailyRewardController::Countdown(engine::SystemTime date) {
    while (engine::Clock::Now() < date) {
        const std::string text = ClaimPanel::CountdownText(date - engine::Clock::Now(), useHourFormat);
        if (claimButton) claimButton->SetText(text);
        if (iconText) iconText->SetText(text);
        if (readyObject2) readyObject2->SetActive(true);
        co_await engine::WaitForSeconds(0.5f);
    }
    // Cleared first, so that SetButtonParams, finding a later stored date, starts a new countdown
    // without stopping the coroutine it is called from.
    _countdown = {};
    SetButtonParams();
}

// ---- claiming

void DailyRewardController::OnClaimButtonClicked() {
    // A second press while the first waits for its claim panel would count another day.
    if (_isClaiming) return;
    DailyReward* tile = Tile(ClaimedCount() + 1);
    if (!tile) {
        engine::Log::Error(
            engine::StrCat("DailyRewardController: no tile for day ", ClaimedCount() + 1, "; nothing was claimed."));
        return;
    }
    if (tile->reward().rewardType == RewardType::None) {
        ClaimCurrentReward(engine::Vector3::zero, true);
        return;
    }
    // Checked before anything is booked: the coroutine that opens the claim panel cannot run on an
    // inactive object, and the day would be used up without it.
    if (!isActiveAndEnabled()) return;
    StartCoroutine(ClaimPanelRoutine());
}

engine::Routine DailyRewardController::ClaimPanelRoutine() {
    // The assignment yields the member itself, so this guard sets _isClaiming and refers to it.
    // Its destructor clears the flag however the coroutine ends, also when the frame is destroyed
    // during the wait.
    struct Claiming {
        bool& flag;
        ~Claiming() { flag = false; }
    } claiming{_isClaiming = true};
    // Has to come first, since it fills the _currentDailyReward read on the next line.
    ClaimCurrentReward(engine::Vector3::zero, false);
    SetRelatedVariables(_currentDailyReward.rewardType, _currentDailyReward.value, _currentDailyReward.itemLevel);
    co_await engine::WaitForSeconds(kClaimPanelDelay);
    if (ClaimPanel* panel = claimPanel.Get()) panel->OpenClaimPopup();
    // Must stay in the frame of the opening above: the claim panel ignores popup activity from
    // that frame but would grant on a close in a later one.
    if (panelFader) panelFader->SetFade(true, true);
}

void DailyRewardController::ClaimCurrentReward(const engine::Vector3&, bool useStamp) {
    PersistManager* persist = PersistManager::Instance();
    if (!persist) return;
    const int day = ClaimedCount() + 1;
    DailyReward* tile = Tile(day);
    if (day - 1 < static_cast<int>(dailyRewards.size()))
        if (DailyReward* listed = dailyRewards[static_cast<size_t>(day - 1)].Get())
            engine::DOPunchScale(*listed->transform(), engine::Vector3(-0.15f, -0.15f, -0.15f), 0.2f, 1, 1.0f)
                .SetEase(engine::Ease::InOutQuad);
    if (useStamp && stampController && tile && tile->bg) stampController->PlayAnim(tile->bg->transform());
    // Count and date are stored before the button and tile refresh, because both read them back;
    // with the old date the button would offer the claim again.
    persist->SetClaimedRewardCount(day);
    const int hours = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().dailyRewardDuration;
    persist->SetNextDailyRewardDate(engine::Clock::Now() + std::chrono::hours(hours));
    SetButtonParams();
    if (tile) tile->InitVisuals();
    // With 7 tiles, day 7 is stored just long enough for its tile to turn achieved, then the count
    // returns to 0 and the next claim is day 1. After day 3 the count stays 3 and tile 4 is
    // redrawn.
    if (day >= static_cast<int>(_dailyRewardsDic.size()))
        persist->SetClaimedRewardCount(0);
    else if (DailyReward* next = Tile(day + 1))
        next->InitVisuals();
    // Kept for the claim panel's callback, because the stored count has already moved on by then.
    _currentDailyReward = tile ? tile->reward() : DailyRewardObject{};
    Managers::GameManager* game = Managers::GameManager::Existing();
    if (auto* analytics = Managers::AnalyticsManager::Instance())
        analytics->SendEvent(game ? game->currentRoom : Managers::RoomType::Factory, "dailyreward", "unlock",
                             ZorvStudio::ArcadeIdleSystem::CostType::Time, day);
}

void DailyRewardController::OnClaimPanelButtonClicked(const engine::Vector3& tweenPosition) {
    EarnDailyReward(_currentDailyReward, tweenPosition);
}

}  // namespace Game::Scripts
