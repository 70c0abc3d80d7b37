#pragma once
// The vacuum-robot offer in the café: claimed, its robot drives the café's robot destinations for a
// while, collecting notes, and its time runs only while the player is in the robot's game area.
// It waits until the café works.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/characters/ICafeUnlockListener.h"
#include "game/rewards/RewardItem.h"
#include "game/rewards/offers/RobotBrain.h"

namespace Game::Scripts {

class MoneyVacuumer : public RewardItem, public ICafeUnlockListener {
public:
    engine::Ref<RobotBrain> robotBrain;
    engine::Ref<engine::GameObject> rewardTrigger;  // the claim trigger, hidden while the robot works
    engine::Ref<engine::Transform> snapPoint;
    float scale = 0.8f;
    GameAreaLevel currentAreaLevel = GameAreaLevel::Pizza;

    // Until the café works, the show timer is held back.
    MoneyVacuumer() { hasTimerEffect = true; }

    void OnBuildingUnlocked() override { hasTimerEffect = false; }
    // Without a claim (daily and shake rewards). Outside the robot's area the seconds wait in its
    // area's record and run when the player comes back.
    void EarnVacuumer(float seconds);
    void SetTimerEffect(bool state) { hasTimerEffect = state; }
    void OnBrainInactive();
    void SetTimerActivity(bool state) override;

protected:
    void Init() override;
    void OnAreaLevelChanged() override;
    void OnTimerDataFound(const ZorvStudio::TimerData& data) override;
    void SetRelatedLastPosition(ZorvStudio::TimerData&) override {}
    engine::Vector3 GetRelatedLastPosition() const override;
    void SetActiveStuff() override;
    void OnRewardComplete() override;

private:
    // Detached from the offer, active and driving its route from where it stands.
    void StartRobot(bool useTimer);
};

}  // namespace Game::Scripts
