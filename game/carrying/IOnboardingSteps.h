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
    // The stack's tutorial steps. Until the onboarding has them: no step runs (-1), nothing is kept.
    // The first-tutorial step now running.
    virtual int tutorialCount() const { return -1; }
    // The first item any stack received; the follower made at step 4.
    virtual engine::Transform* firstPizza() const { return nullptr; }
    virtual void SetFirstPizza(engine::Transform*) {}
    virtual engine::Transform* firstDough() const { return nullptr; }
    virtual void SetFirstDough(engine::Transform*) {}
    virtual void StartRelatedTutorial(int, bool, bool) {}
    // The first café customer left its queue for a seat.
    virtual void OnCafeQueueDone() {}
};

}  // namespace ZorvStudio::ArcadeIdleSystem
