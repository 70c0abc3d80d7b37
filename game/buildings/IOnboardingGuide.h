#pragma once

namespace engine {
class Transform;
}  // namespace engine

namespace Game::Scripts {

// The onboarding's guidance that buildings and offers ask for: camera shows, arrows and targets.
// The onboarding component implements it beside its stack steps and its end event.
class IOnboardingGuide {
public:
    virtual ~IOnboardingGuide() = default;
    // A short camera show of a zone just completed.
    virtual void ZoneCompleteShort(engine::Transform* target) = 0;
    // The camera tour over several targets, by its index.
    virtual void ShowMultipleTargets(int index) = 0;
    // The machine line's hooks.
    virtual void UpdateShiftingItems() = 0;
    // The largest line-length index over the onboarding's machines.
    virtual int GetHighestIndex() = 0;
    virtual void AddTarget(engine::Transform* target, float distance, float cameraDuration, bool state,
                           bool isRealTutorialStep) = 0;
    virtual void SetArrowsActivity(bool player, bool zone, engine::Transform* lookTarget) = 0;
    virtual void SetAllArrowsActivity(bool state) = 0;
    virtual void SetTempTutorial(bool state, engine::Transform* target) = 0;
};

}  // namespace Game::Scripts
