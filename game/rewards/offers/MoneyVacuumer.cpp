/*
 * Lends the player a robot, either through a claim, which ends in OnRewardComplete, or through a
 * grant of seconds in EarnVacuumer. Both use StartRobot to cut the robot loose from the offer and
 * start its brain, and OnBrainInactive closes the offer again. Seconds granted while the player is
 * in another area are stored in rewardTimeDatas under the robot's area, and OnTimerDataFound sets
 * the parked robot going. hasTimerEffect is raised on each of these routes and lowered when the
 * brain goes inactive.
 */
#include "game/rewards/offers/MoneyVacuumer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/TimerElement.h"
#include "framework/ui/TimerUI.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/state/managers/GameManager.h"
#include "game/state/remote/RemoteConfigData.h"

namespace Game::Scripts {

void MoneyVacuumer::Init() {
    RewardItem::Init();
    InitTimerDictionary();
    _isTutorialFinished = true;  // the café's robot does not wait for the tutorial
    const auto& configs = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs();
    if (RobotBrain* robot = robotBrain.Get())
        robot->InitBrain(this, configs.rwMoneyVacuumerDuration, configs.rwMoneyVacuumerColliderSize,
                         configs.rwMoneyVacuumerSpeed);
    else
        engine::Log::Error(
            engine::StrCat("MoneyVacuumer ", gameObject()->name(), ": no robotBrain is set; a claim gives nothing."));
    TrySetShowDelay(configs.rwMoneyVacuumerShowDelay);
    fadeDuration = configs.rwMoneyVacuumerFadeDuration;
    // The cast drops the fraction: 45.7 seconds appear as 45 in the popup.
    SetPopupTimer(std::to_string(static_cast<int>(configs.rwMoneyVacuumerDuration)));
    if (Managers::GameManager* game = gameManager()) currentAreaLevel = game->currentAreaLevel;
    SetActivity(false, false, false);
}

// Opens the offer with the robot parked on the snap point. Without a robot only the base part
// runs, and the trigger is not switched on here.
void MoneyVacuumer::SetActiveStuff() {
    RewardItem::SetActiveStuff();
    RobotBrain* robot = robotBrain.Get();
    if (!robot) return;
    robot->OnShow();
    if (engine::GameObject* trigger = rewardTrigger.Get()) trigger->SetActive(true);
    if (engine::Transform* snap = snapPoint.Get()) {
        engine::Transform* t = robot->transform();
        // A tween still running on the robot would overwrite the pose set below, so it is ended
        // first.
        engine::Tweens::KillByTarget(t);
        t->SetParent(snap, false);
        t->SetLocalPosition(engine::Vector3::zero);
        t->SetLocalEulerAngles(engine::Vector3::zero);
        t->SetLocalScale(engine::Vector3::one * scale);
    }
}

// useTimer is true only for a claim. A grant starts the badge timer itself, and a robot resumed on
// the player's return works off the time stored for its area.
void MoneyVacuumer::StartRobot(bool useTimer) {
    RobotBrain* robot = robotBrain.Get();
    if (!robot) return;
    engine::Tweens::KillByTarget(robot->transform());
    // It drives on its own; the offer shrinking or moving leaves it be.
    robot->transform()->SetParent(nullptr, true);
    robot->gameObject()->SetActive(true);
    robot->StartBrain(useTimer);
}

void MoneyVacuumer::OnRewardComplete() {
    RewardItem::OnRewardComplete();
    if (engine::Transform* child = childTransform.Get()) engine::Tweens::KillByTarget(child);
    StartRobot(true);
    if (engine::GameObject* trigger = rewardTrigger.Get()) trigger->SetActive(false);
    hasTimerEffect = true;
}

void MoneyVacuumer::EarnVacuumer(float seconds) {
    RobotBrain* robot = robotBrain.Get();
    if (!robot) {
        engine::Log::Warning(
            engine::StrCat("MoneyVacuumer ", gameObject()->name(), ": no robot for a grant of ", seconds, " s."));
        return;
    }
    Managers::GameManager* game = gameManager();
    // Without a game manager, the area noted last stands in for the player's.
    const GameAreaLevel playerArea = game ? game->currentAreaLevel : currentAreaLevel;
    if (playerArea != robot->gameAreaLevel) {
        // The robot cannot work where the player is: its time waits for the player's return.
        ZorvStudio::TimerData& record = rewardTimeDatas[robot->gameAreaLevel];
        // Grants add up while a record is pending: 30 seconds waiting plus 20 more make 50. A
        // record that is not enabled starts afresh at 20, whatever duration it still holds.
        record.duration = record.isEnabled ? record.duration + seconds : seconds;
        record.isEnabled = true;
        hasTimerEffect = true;
        SetActivity(false, true, false);
        return;
    }
    StartRobot(false);
    if (engine::GameObject* trigger = rewardTrigger.Get()) trigger->SetActive(false);
    hasTimerEffect = true;
    if (ZorvStudio::TimerUI* badge = timerUI.Get()) badge->StartTimer(seconds, false);
    if (PlayerRefs* refs = playerRefs())
        if (engine::Transform* player = refs->playerTransform.Get()) {
            // The robot was parked at the offer, so it is brought to the player to start work
            // there. An enabled agent is warped to the same spot to keep it in step with the
            // transform.
            robot->transform()->SetPosition(player->position());
            if (auto* agent = robot->agent.Get(); agent && agent->enabled()) agent->Warp(player->position());
        }
    SetActivity(false, true, false);
}

void MoneyVacuumer::OnBrainInactive() {
    hasTimerEffect = false;
    SetActivity(false, true, false);
}

void MoneyVacuumer::OnAreaLevelChanged() {
    // Must come before the fetch, because OnTimerDataFound compares the robot's area with
    // currentAreaLevel; with the old area a parked robot would not set out.
    if (Managers::GameManager* game = gameManager()) currentAreaLevel = game->currentAreaLevel;
    FetchTimerData();
}

void MoneyVacuumer::OnTimerDataFound(const ZorvStudio::TimerData& data) {
    RewardItem::OnTimerDataFound(data);
    // Seconds granted while the player was away: the parked robot sets out now.
    RobotBrain* robot = robotBrain.Get();
    // The Idle test keeps a robot already at work from being started again, and the area test
    // keeps it parked until the player is back in its area.
    if (robot && robot->robotTaskCycle == RobotTaskCycle::Idle && robot->gameAreaLevel == currentAreaLevel)
        StartRobot(false);
}

// A working robot is detached and may be far from the offer, so its own position is used; the
// offer's position serves only when there is no robot.
engine::Vector3 MoneyVacuumer::GetRelatedLastPosition() const {
    RobotBrain* robot = robotBrain.Get();
    return robot ? robot->transform()->position() : transform()->position();
}

// Pauses and resumes the badge's timer and the robot together, so time does not run down while the
// robot stands still.
void MoneyVacuumer::SetTimerActivity(bool state) {
    if (ZorvStudio::TimerUI* badge = timerUI.Get()) SetTimerElementActivity(state, badge->timerElement.Get());
    if (RobotBrain* robot = robotBrain.Get()) robot->SetWorkingState(state);
}

}  // namespace Game::Scripts
