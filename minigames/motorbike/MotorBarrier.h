#pragma once
// An animated obstacle on the road: touching it crashes the motorbike, and it freezes until the
// rider has control again.
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "minigames/motorbike/MotorInteractable.h"

namespace Game::Scripts {

class PlayerVehicleController;

class MotorBarrier : public MotorInteractable {
public:
    engine::Ref<engine::Animator> animator;

    void InitItem(MotorMiniGameManager& manager) override;
    void OnMiniGameStarted() override;
    void OnPlayerInteract() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDisable() override;
    void OnPlayerRecovered();

private:
    void Listen(PlayerVehicleController* bike);

    engine::Ref<PlayerVehicleController> _listened;
    int _motorLevelItemIndex = 20;
};

}  // namespace Game::Scripts
