#pragma once
// The hired manager: walks to the first sleeping chef to wake it, and falls asleep itself after
// lazyTime without a player's touch until the player walks into it.
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/characters/brains/CharacterBrainBase.h"

namespace Game::Scripts {

class WorkerManager;

class AIManagerBrain : public CharacterBrainBase {
public:
    enum class Tasks { WalkChefCycle = 0, SleepCycle = 1 };
    static constexpr int Idle = engine::Animator::StringToHash("Idle");
    static constexpr int Sleep = engine::Animator::StringToHash("Sleep");

    float sleepTimer = 0.0f;
    float lazyTime = 10.0f;
    engine::Ref<engine::GameObject> slapHand;
    engine::Ref<engine::Animator> animator;  // gets "Sleep" and "Idle"
    engine::Ref<engine::ParticleSystem> sleepParticle;
    engine::Ref<engine::Transform> target;
    Tasks taskCycles = Tasks::WalkChefCycle;
    bool isSleeping = false;

    void InitProperties() override;
    void Logic() override;
    void SetCycleWalk();
    void CheckChefList();
    void OnCharacterLevelUpgrade(const CharacterItemPtr&) override {}
    void Movement() override;
    // Writes "Velocity" (the agent's speed + 0.5); true while still outside the stopping distance.
    bool IsDestinationReach();
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void CheckTask();
    // The player's touch.
    void WakeUp();
    // The sleeping chefs, the worker manager's own list; null without one.
    std::vector<engine::Ref<engine::Transform>>* ChefTransforms();
    engine::Transform* FirstChef();
    void SetSpeed(float speed);
    void SetSavedSpeed();
    void SetEmission(float rate);

    bool _oneTime = false;
    bool _timerCheck = false;
    engine::Ref<WorkerManager> _workerManager;
};

}  // namespace Game::Scripts
