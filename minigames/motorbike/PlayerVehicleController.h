#pragma once
// The player's motorbike. It rides the level's road by itself; holding the screen accelerates it
// and releasing brakes it, after a run-up to the tutorial point. It picks up what it touches,
// serves road customers, crashes with a ragdoll rider and is set back, and at the end point hands
// its counts to the manager.
//
// Sections: lifecycle; input; speed per frame; contacts; crash; end point; rider.
#include <map>
#include <vector>

#include "engine/animation/AudioSource.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/routines/Routine.h"
#include "game/characters/looks/ModelType.h"
#include "game/characters/player/PlayerBrain.h"
#include "minigames/motorbike/MotorCollectable.h"
#include "minigames/motorbike/RagdollGroup.h"
#include "minigames/motorbike/StackNodeController.h"
#include "minigames/motorbike/VehicleController.h"

namespace Game::Scripts {

class VehicleStorage;
class TapController;

class PlayerVehicleController : public VehicleController {
public:
    engine::Event<> onPlayerCrashed;
    engine::Event<> onPlayerGoBack;
    engine::Event<> onPlayerRecovered;
    engine::Ref<engine::Transform> collectPoint;
    engine::Ref<VehicleStorage> vehicleStorage;
    engine::Ref<MotorMiniGameManager> motorMiniGameManager;
    engine::Ref<StackNodeController> stackNodeController;
    engine::Ref<engine::AudioSource> source;
    engine::Ref<engine::ParticleSystem> particle;
    std::vector<RagdollGroup> ragdollGroups;
    std::vector<engine::Ref<engine::Renderer>> renderers;
    std::vector<engine::Ref<RagdollController>> otherRagdollControllers;
    float hapticFrequency = 0.05f;
    float hapticFrequency2 = 0.07f;
    float amplitude = 0.22f;
    float pitchMultiplier = 1.0f;
    float minimumPitchValue = 0.2f;

    // ---- lifecycle
    void OnEnable() override;
    void OnDisable() override;
    void InitItem(MotorMiniGameManager& manager) override;
    void ResetItem() override;
    void OnMiniGameStarted() override;
    void Update() override;
    void LateUpdate() override;
    // The ride closed.
    void OnClosed();

    // ---- input
    void OnTouched();
    void OnTouchReleased();
    void SetStatus(bool state) { hasControl = state; }
    void SetShaking(bool state);

    // ---- speed
    void GetVehicleStates() override;
    void IncreaseSpeed();
    void DecreaseSpeed();
    void UpdateSound();
    void OnTutorialPointReached() override;

    // ---- contacts, crash, end
    void OnTriggerEnter(engine::Collider& other) override;
    void CrashVehicle() override;
    void OnCrashBack() {}
    void OnEndReached();

    // ---- rider
    void SetRagdoll(bool state);
    // Authoring aid: every renderer under the motorbike.
    void GetChildRenderers();

    bool isEndReached() const { return _isEndReached; }
    bool inCrash() const { return _inCrash; }
    RagdollController* currentRagdoll() const { return _ragdollController.Get(); }

private:
    void SetExhaustAndHaptics(bool state);
    void CollectDiamond(MotorCollectable& diamond);
    void SetRenderers(bool state);
    void Listen(bool on);
    bool ModeOpen() const;
    engine::Routine RecoverRoutine();

    std::map<ModelType, engine::Ref<RagdollController>> _ragdollDic;
    engine::Ref<RagdollController> _ragdollController;
    engine::Ref<PlayerBrain> _brain;
    engine::Ref<TapController> _listenedTap;
    engine::Coroutine _recovery;
    float _hapticTimer = 0.0f;
    float _crashClock = 0.0f;  // what the crash timer tweens; it only measures time
    bool _isEndReached = false;
    bool _inCrash = false;
    int _motorLevelItemIndex = 20;
};

}  // namespace Game::Scripts
