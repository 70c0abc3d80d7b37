/*
 * Fills a calendar tile from the remote entry of its day and from the number of days claimed so
 * far. The entry is fetched by InitData, or by the first reward() call if that comes earlier, and
 * kept until InitData runs again. InitVisuals reads the count afresh, so it must be repeated when
 * the count changes.
 */
#include "game/rewards/claims/DailyReward.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/saved/PersistManager.h"

namespace Game::Scripts {

using ZorvStudio::RemoteConfigs::RewardType;

DailyReward::DailyRewardObject DailyReward::RemoteReward(int day) {
    const auto& days = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().dailyRewards;
    const DailyRewardObject* entry = days.Find(day);
    if (!entry) return {};
    // A copy, so the replacement below leaves the shared configuration unchanged.
    DailyRewardObject reward = *entry;
    // The vehicle offer is withdrawn for the whole level: its kinds give a super worker instead.
    switch (reward.rewardType) {
        case RewardType::Hoverboard:
        case RewardType::Thor:
        case RewardType::Boots:
        case RewardType::Vehicle:
            reward.rewardType = RewardType::SuperWorker;
            break;
        default:
            break;
    }
    return reward;
}

void DailyReward::InitData() {
    // Once _reward is filled, a repeated InitData no longer reports the missing day.
    if (!ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().dailyRewards.Find(day) && !_reward)
        engine::Log::Error(engine::StrCat("DailyReward ", gameObject()->name(), ": \"daily_rewards\" has no day ", day,
                                          "; it counts as a day without a reward."));
    _reward = RemoteReward(day);
}

const DailyReward::DailyRewardObject& DailyReward::reward() {
    if (!_reward) InitData();
    return *_reward;
}

void DailyReward::InitVisuals() {
    Managers::PersistManager* persist = Managers::PersistManager::Instance();
    // With 3 days claimed, tiles 1 to 3 are achieved and tile 4 is not; without persistent data
    // none is.
    const bool achieved = persist && day <= persist->claimedRewardCount();
    for (auto& lock : achievedLocks)
        if (lock) lock->SetActive(achieved);
    for (auto& lock : unachievedLocks)
        if (lock) lock->SetActive(!achieved);
    const DailyRewardObject& r = reward();
    if (valueText) valueText->SetText(std::to_string(r.value));
    if (dayText) dayText->SetText(engine::StrCat("DAY ", day));
}

}  // namespace Game::Scripts
