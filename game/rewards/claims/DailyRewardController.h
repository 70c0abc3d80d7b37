#pragma once
// The daily calendar. One day can be claimed each time the stored date has passed; the date then
// moves the remote number of hours ahead of the claim. A day without a reward is only stamped;
// any other opens the claim panel 0.7 s after the press and is granted from there. After the
// last tile the cycle starts again at day 1. A HUD badge says whether a claim is due.
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "framework/ui/AnimatedButton.h"
#include "game/rewards/claims/DailyReward.h"
#include "game/rewards/claims/RewardController.h"
#include "game/rewards/claims/StampController.h"

namespace Game::Scripts {

class DailyRewardController : public RewardController {
public:
    using DailyRewardObject = ZorvStudio::RemoteConfigs::DailyRewardObject;

    static constexpr std::string_view FreeKey = "isFreeRewardUsed";
    static constexpr float kClaimPanelDelay = 0.7f;
    static constexpr float kBadgeCheck = 1.0f;

    // ---- scene fields
    std::vector<engine::Ref<DailyReward>> dailyRewards;  // the tile of day d at d-1
    engine::Ref<StampController> stampController;
    engine::Ref<engine::GameObject> readyObject;    // HUD badge: a claim is due
    engine::Ref<engine::GameObject> readyObject2;   // shown while the countdown runs
    engine::Ref<engine::TextMeshProUGUI> iconText;  // the HUD entry's text
    engine::Ref<ZorvStudio::AnimatedButton> claimButton;
    bool closeLock = false;
    bool useHourFormat = true;

    // ---- bound in the scene
    virtual void Open();
    virtual void Close();
    void OnClaimButtonClicked();
    void OnClaimPanelButtonClicked(const engine::Vector3& tweenPosition) override;

    void ClaimCurrentReward(const engine::Vector3& position, bool useStamp);
    void SetButtonParams();

    const DailyRewardObject& currentDailyReward() const { return _currentDailyReward; }

    void Start() override;
    void Update() override;

private:
    DailyReward* Tile(int day) const;
    // The claimed count, a count at or past the tile count restarting the cycle (logged).
    int ClaimedCount();
    void CheckBadge();
    engine::Routine Countdown(engine::SystemTime date);
    engine::Routine ClaimPanelRoutine();

    std::map<int, engine::Ref<DailyReward>> _dailyRewardsDic;
    engine::Coroutine _countdown;
    bool _isClaiming = false;  // the 0.7 s before the claim panel opens
    float _checkTimer = 0.0f;
    DailyRewardObject _currentDailyReward;
};

}  // namespace Game::Scripts
