#pragma once
// A traffic vehicle: it loops its own side road at the level's traffic speed and wears another
// look each lap. Hit by the motorbike, it stands for a while and its whole road stops with it.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/routines/Routine.h"
#include "minigames/motorbike/VehicleController.h"
#include "minigames/motorbike/WayController.h"

namespace Game::Scripts {

class AIVehicleController : public VehicleController {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> vehicleRenderers;  // the looks it may wear
    engine::Ref<engine::MeshRenderer> currentRenderer;
    std::vector<engine::Ref<engine::GameObject>> particleObjects;  // trails, hidden over a lap's turn

    void Awake() override;
    void Start() override;
    void OnMiniGameStarted() override;
    // Throws std::invalid_argument naming "vehicleStatus" for a status outside the enumeration.
    void GetVehicleStates() override;
    void CrashVehicle() override;

    void StopVehicle();
    void SpeedIncreaseVehicle();
    void ChangeRenderer();
    // One lap done: the follower's end event.
    void OnEndReached();

    WayController* wayController() const { return _wayController.Get(); }

private:
    engine::Routine FollowAfter(float seconds);
    engine::Routine ShowParticlesNextFrame();

    engine::Ref<WayController> _wayController;
    engine::Coroutine _follow;
    float _crashClock = 0.0f;  // what the crash timer tweens; it only measures time
};

}  // namespace Game::Scripts
