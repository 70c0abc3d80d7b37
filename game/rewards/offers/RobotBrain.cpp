/*
 * Drives a robot from target to target for a money offer, then home, where it is parked and the
 * offer is told. InitBrain ties the robot to its offer, badge timer and movement values and has to
 * come before StartBrain, which begins a run. CheckTaskCycle moves the run on by one step per call
 * according to robotTaskCycle: Target picks and follows destinations, StartPoint heads home, Idle
 * does nothing.
 */
#include "game/rewards/offers/RobotBrain.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/tween/TransformTweens.h"
#include "framework/ui/TimerElement.h"
#include "framework/ui/TimerUI.h"
#include "game/rewards/offers/MoneyVacuumer.h"

namespace Game::Scripts {

namespace {

ZorvStudio::TimerElement* BadgeTimer(MoneyVacuumer* offer) {
    ZorvStudio::TimerUI* badge = offer ? offer->timerUI.Get() : nullptr;
    return badge ? badge->timerElement.Get() : nullptr;
}

}  // namespace

void RobotBrain::InitBrain(MoneyVacuumer* offer, float duration, float size, float moveSpeed) {
    _moneyVacuumer = offer;
    // A repeated init may bring another offer, so the old timer is left first; otherwise
    // AbortMission could be attached twice, or answer a timer that is no longer this robot's.
    if (auto* old = dynamic_cast<ZorvStudio::TimerElement*>(_timerSource.Get())) old->myOnTimerFinished.DetachAll(this);
    if (ZorvStudio::TimerElement* timer = BadgeTimer(offer)) {
        timer->myOnTimerFinished.Attach(this, &RobotBrain::AbortMission);
        _timerSource = timer;
    }
    _duration = duration;
    if (auto* t = trigger.Get()) t->SetRadius(size);
    if (auto* a = agent.Get()) a->SetSpeed(moveSpeed);
}

void RobotBrain::OnDestroy() {
    // The timer belongs to the offer's badge and may outlive the robot; a listener left on it
    // would call into a destroyed object.
    if (auto* timer = dynamic_cast<ZorvStudio::TimerElement*>(_timerSource.Get()))
        timer->myOnTimerFinished.DetachAll(this);
}

void RobotBrain::SetParts(bool state) {
    SetEnabled(state);
    if (auto* t = trigger.Get()) t->SetEnabled(state);
    if (auto* a = agent.Get()) a->SetEnabled(state);
}

void RobotBrain::SetWorkingAnimation(bool state) {
    if (auto* a = animator.Get()) a->SetBool(kIsWorking, state);
}

void RobotBrain::StartBrain(bool useTimer) {
    SetParts(true);
    // SetWorkingState skips a disabled agent, so a pause requested while the robot was parked
    // takes effect here, once SetParts has enabled the agent.
    if (auto* a = agent.Get()) a->SetIsStopped(_isWorkingDisabled);
    robotTaskCycle = RobotTaskCycle::Target;
    if (auto* destinations = robotDestinations.Get()) destinations->CheckAvailableTargets(true);
    FindRelatedTarget();
    SetWorkingAnimation(true);
    // Without the timer this call sets no time limit on the run.
    if (!useTimer) return;
    MoneyVacuumer* offer = _moneyVacuumer.Get();
    if (ZorvStudio::TimerUI* badge = offer ? offer->timerUI.Get() : nullptr) badge->StartTimer(_duration, false);
}

void RobotBrain::FindRelatedTarget() {
    RobotDestinations* destinations = robotDestinations.Get();
    if (!destinations) {
        if (!_warnedNoDestination)
            engine::Log::Warning("RobotBrain: no robot destinations are set; the robot stays where it is.");
        _warnedNoDestination = true;
        _destination = nullptr;
        return;
    }
    // The target being left is reported as visited before the next is requested, so that the
    // choice can take it into account.
    destinations->AddVisitedTarget(_destination.Get());
    _destination = destinations->GetAvailableTarget(*transform());
}

void RobotBrain::OnShow() {
    SetWorkingAnimation(false);
    gameObject()->SetActive(true);
}

void RobotBrain::DriveTo(engine::Transform& target) {
    if (auto* a = agent.Get(); a && a->enabled()) a->SetDestination(target.position());
}

void RobotBrain::CheckTaskCycle() {
    MoneyVacuumer* offer = _moneyVacuumer.Get();
    // The phase and destination are kept, so a paused robot carries on where it stopped once these
    // conditions hold again.
    if (_isWorkingDisabled || !offer || gameAreaLevel != offer->currentAreaLevel) return;
    switch (robotTaskCycle) {
        case RobotTaskCycle::Idle:
            return;
        case RobotTaskCycle::Target: {
            engine::Transform* target = _destination.Get();
            if (target && engine::Vector3::Distance(transform()->position(), target->position()) < stoppingDistance)
                FindRelatedTarget();
            // Read again because FindRelatedTarget may just have replaced it: on arrival the robot
            // heads for the next target in the same call, and with none left it gets no new order.
            if (engine::Transform* next = _destination.Get()) DriveTo(*next);
            return;
        }
        case RobotTaskCycle::StartPoint: {
            engine::Transform* home = startPoint.Get();
            if (!home) return;
            if (engine::Vector3::Distance(transform()->position(), home->position()) < stoppingDistance) {
                OnBrainInactive();
                return;
            }
            DriveTo(*home);
            return;
        }
    }
    // Each case above returns, so only a value outside the enum gets this far.
    throw std::out_of_range(
        engine::StrCat("robotTaskCycle: ", static_cast<int>(robotTaskCycle), " is not a RobotTaskCycle"));
}

void RobotBrain::OnBrainInactive() {
    gameObject()->SetActive(false);
    robotTaskCycle = RobotTaskCycle::Idle;
    if (RobotDestinations* destinations = robotDestinations.Get()) {
        destinations->AddVisitedTarget(_destination.Get());
        destinations->CheckAvailableTargets(true);
    }
    _destination = nullptr;
    // The tween's callback runs after this method has returned, so it holds a Ref and checks that
    // the offer still exists.
    engine::Ref<MoneyVacuumer> offer = _moneyVacuumer;
    if (engine::Transform* home = startPoint.Get()) {
        // Parented before the tweens start, so local zero is the home point itself and both tweens
        // end there.
        transform()->SetParent(home, true);
        engine::DOLocalMove(*transform(), engine::Vector3::zero, kParkDuration);
        engine::DOLocalRotate(*transform(), engine::Vector3::zero, kParkDuration).OnComplete([offer] {
            if (MoneyVacuumer* o = offer.Get()) o->SetActivity(false, true, false);
        });
    }
    SetParts(false);
    SetWorkingAnimation(false);
    // Told at once, while the close waits for the rotation tween to finish. Without a home point
    // no tween runs, and this call is the offer's only notice.
    if (MoneyVacuumer* o = offer.Get()) o->OnBrainInactive();
}

void RobotBrain::SetWorkingState(bool state) {
    // CheckTaskCycle reads this flag, so a pause holds back new orders while the line below halts
    // the movement under way.
    _isWorkingDisabled = !state;
    if (auto* a = agent.Get(); a && a->enabled()) a->SetIsStopped(!state);
}

}  // namespace Game::Scripts
