#pragma once

namespace engine {
class Transform;
}  // namespace engine

namespace ZorvStudio::ArcadeIdleSystem {

// The onboarding's steps as storages and carried stacks drive them.
class IOnboardingSteps {
public:
    virtual ~IOnboardingSteps() = default;
    virtual void OnCafeTutorialPizzaTakeDone() = 0;
    virtual void OnCafePartyPizzaTakeDone() = 0;
    virtual void StartHrUpgradeTutorial() = 0;
    virtual void OnDeskTakeDone() = 0;
    virtual void OnPartyTakeDone() = 0;
    // The first-tutorial step now running; -1 when none runs.
    virtual int tutorialCount() const = 0;
    // The first item any stack received; the follower made at step 4.
    virtual engine::Transform* firstPizza() const = 0;
    virtual void SetFirstPizza(engine::Transform*) = 0;
    virtual engine::Transform* firstDough() const = 0;
    virtual void SetFirstDough(engine::Transform*) = 0;
    virtual void StartRelatedTutorial(int, bool, bool) = 0;
    // The first café customer left its queue for a seat.
    virtual void OnCafeQueueDone() = 0;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
