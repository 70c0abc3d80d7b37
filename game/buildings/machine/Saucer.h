#pragma once
// A sauce worker beside a machine's line. Left alone for `saucerLazyTime` seconds it falls
// asleep: its station stops adding (the machine's `sauces` entry), it snores and joins the
// worker manager's sleeping chefs. The player or the manager stepping in wakes it.
#include <vector>
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/routines/MonoBehaviour.h"

namespace Game::Scripts {

class Machine;

class Saucer : public engine::MonoBehaviour {
public:
    static constexpr int kIdle = engine::Animator::StringToHash("Idle");
    static constexpr int kSleep = engine::Animator::StringToHash("Sleep");
    static constexpr const char* kManagerTag = "ManagerWorker";

    engine::Ref<Machine> machine;
    engine::Ref<engine::GameObject> slapHand;
    engine::Ref<engine::GameObject> balloonObject;
    engine::Ref<engine::Behaviour> transformFollower;  // ITransformFollower
    engine::Ref<engine::Transform> handPoint;
    engine::Ref<engine::Animator> animator;
    bool isSleeping = false;
    bool isWorking = false;
    int saucerIndex = 0;
    float saucerTimer = 0.0f;
    float saucerLazyTime = 10.0f;
    engine::Ref<engine::ParticleSystem> sleepParticle;
    engine::Event<> onSleep;
    engine::Event<> onWakeUp;
    std::vector<engine::Ref<engine::Collider>> triggers;
    bool isTutorialDisabled = false;

    void WakeUp();
    void OnSleep();
    void OnPersistComplete();
    void ReadyTutorial();
    void OnSleepTutorial();
    void OnWakeUpTutorial();
    void ChangeEmission(float value);
    void OnBalloonAnimationStarted();
    void OnBalloonAnimationEnded();
    bool HasSomeoneInsideMe() const { return _hasPlayer || _hasManager; }
    bool hasTutorial() const { return _hasTutorial; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void SetTriggers(bool state);
    bool IsPlayer(const engine::Collider& other) const;

    int _playerLayerIndex = -1;
    bool _hasPlayer = false;
    bool _hasManager = false;
    bool _hasTutorial = false;
};

}  // namespace Game::Scripts
