#pragma once
// The still preview figure of the costume screen: a player brain that never moves, never loads
// stats and never touches stacks; the screen drives it through SetModel.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/characters/player/PlayerBrain.h"

namespace Game::Scripts {

namespace Managers {
class ComplexItem;
}

class FakePlayerController : public PlayerBrain {
public:
    engine::Ref<engine::GameObject> model;
    engine::Ref<Managers::ComplexItem> complexItem;
    engine::Ref<engine::Transform> fakeTransform;  // the popup turns it
    bool isActive = false;

    void Start() override {}
    void Update() override {}
    void FixedUpdate() override {}
    void LateUpdate() override {}
    void UpdateStackers() override {}
    void SetStackerPositions(engine::Transform*, engine::Transform*) override {}
    void SetCurrentVehicleType() override {}

    // Shows or hides the model, enters or leaves the sub-mode and switches its canvases.
    void SetActiveModels(bool state);
};

}  // namespace Game::Scripts
