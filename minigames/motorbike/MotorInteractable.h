#pragma once
// A level item the motorbike meets on the road: a trigger while it waits, a thrown body after a crash.
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/splines/SplineFollower.h"
#include "minigames/motorbike/MotorLevelItem.h"

namespace Game::Scripts {

class MotorInteractable : public MotorLevelItem {
public:
    int amount = 1;  // a pickup's value or a customer's demand
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Collider> col;
    engine::Ref<engine::SplineFollower> splineController;
    bool isInteracted = false;

    void InitItem(MotorMiniGameManager& manager) override;
    void ResetItem() override;
    void SetCrashed(engine::Vector3 force, bool setCrash);
    void OnInteracted() { isInteracted = true; }
    bool CanInteract() const { return !isInteracted; }
};

}  // namespace Game::Scripts
