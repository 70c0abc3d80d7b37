/*
 * Records the calls that game code makes on the onboarding so a test can read them back
 * afterwards. Step calls append text to `steps`, and most guidance calls build a line and pass it
 * to Write, which appends it to whichever vector `journal` points at. Finished cafe queues and
 * shifting updates are only counted. Queries answer from public fields, so a test scripts them by
 * setting a field before the code under test asks. Nothing here raises `tutorialFinished`; a test
 * does that itself.
 */
#pragma once
// The onboarding for tests, in its three roles: the stack steps (each call written to `steps`),
// the buildings' guidance (each call written to `*journal`, the fake's own `guidance` unless a
// test points it at a journal it shares with other fakes) and the end-of-tutorial event.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/buildings/IOnboardingGuide.h"
#include "game/carrying/IOnboardingSteps.h"
#include "game/characters/IOnboardingEvents.h"

namespace game_testing {

class FakeOnboarding : public engine::Behaviour,
                       public ZorvStudio::ArcadeIdleSystem::IOnboardingSteps,
                       public Game::Scripts::IOnboardingGuide,
                       public Game::Scripts::IOnboardingEvents {
public:
    std::vector<std::string> steps;
    std::vector<std::string> guidance;
    // A borrowed pointer: a shared journal must outlive the guidance calls, and null switches the
    // recording off. While it points elsewhere, Write adds nothing to `guidance`.
    std::vector<std::string>* journal = &guidance;
    int step = 0;  // what tutorialCount answers
    // Counted apart from `steps`, so a check of the exact step list is not disturbed by these
    // calls.
    int cafeQueueDone = 0;
    int shiftCalls = 0;
    engine::Ref<engine::Transform> pizza;
    engine::Ref<engine::Transform> dough;
    engine::Event<> tutorialFinished;

    // Steps
    void OnCafeTutorialPizzaTakeDone() override { steps.push_back("OnCafeTutorialPizzaTakeDone"); }
    void OnCafePartyPizzaTakeDone() override { steps.push_back("OnCafePartyPizzaTakeDone"); }
    void StartHrUpgradeTutorial() override { steps.push_back("StartHrUpgradeTutorial"); }
    void OnDeskTakeDone() override { steps.push_back("OnDeskTakeDone"); }
    void OnPartyTakeDone() override { steps.push_back("OnPartyTakeDone"); }
    int tutorialCount() const override { return step; }
    engine::Transform* firstPizza() const override { return pizza.Get(); }
    void SetFirstPizza(engine::Transform* item) override { pizza = item; }
    engine::Transform* firstDough() const override { return dough.Get(); }
    void SetFirstDough(engine::Transform* follower) override { dough = follower; }
    void StartRelatedTutorial(int i, bool useCompleted, bool getNextOne) override {
        // Both flags are written as digits after the index: index 2 with true and false gives
        // "StartRelatedTutorial 2 1 0".
        steps.push_back("StartRelatedTutorial " + std::to_string(i) + (useCompleted ? " 1" : " 0") +
                        (getNextOne ? " 1" : " 0"));
    }
    void OnCafeQueueDone() override { ++cafeQueueDone; }

    // Guidance
    void ZoneCompleteShort(engine::Transform* target) override { Write("zone complete " + Name(target)); }
    void ShowMultipleTargets(int index) override { Write("tour " + std::to_string(index)); }
    void UpdateShiftingItems() override { ++shiftCalls; }
    int GetHighestIndex() override { return 0; }
    void AddTarget(engine::Transform* target, float distance, float cameraDuration, bool state,
                   bool isRealTutorialStep) override {
        // std::to_string prints floats with six decimals, and the two flags stand together without
        // a space. For a target "Oven" with 1.5, 2, true and false the line is "target Oven
        // 1.500000 2.000000 10", which expectations must match exactly.
        Write("target " + Name(target) + " " + std::to_string(distance) + " " + std::to_string(cameraDuration) + " " +
              std::to_string(state) + std::to_string(isRealTutorialStep));
    }
    void SetArrowsActivity(bool player, bool zone, engine::Transform* lookTarget) override {
        // Each true flag adds its word with a trailing space, so player alone with no look target
        // reads "arrows player none".
        Write(std::string("arrows ") + (player ? "player " : "") + (zone ? "zone " : "") + Name(lookTarget));
    }
    void SetAllArrowsActivity(bool state) override { Write("all arrows " + std::to_string(state)); }
    void SetTempTutorial(bool state, engine::Transform* target) override {
        Write("temp " + std::to_string(state) + " " + Name(target));
    }

    // Events
    engine::Event<>& onTutorialFinished() override { return tutorialFinished; }

    // Null becomes "none", so calls without a target can still be recorded.
    static std::string Name(engine::Transform* t) { return t ? t->gameObject()->name() : "none"; }

private:
    void Write(std::string line) {
        if (journal) journal->push_back(std::move(line));
    }
};

}  // namespace game_testing
