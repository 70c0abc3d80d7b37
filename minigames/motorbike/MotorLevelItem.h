#pragma once
// The base of everything that takes part in a ride: it remembers its pose and parent when the
// level initialises it and goes back to them on every reset.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/routines/MonoBehaviour.h"

namespace Game::Scripts {

class MotorMiniGameManager;

class MotorLevelItem : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> model;  // shown on reset
    engine::Ref<MotorMiniGameManager> manager;
    engine::Vector3 startPosition;
    engine::Vector3 startRotation;  // Euler degrees, each in 0..360

    virtual void InitItem(MotorMiniGameManager& manager);
    virtual void ResetItem();
    virtual void OnMiniGameStarted() { ResetItem(); }
    virtual void OnPlayerInteract() {}

    // A reset first when switching on.
    void SetItemActivity(bool state);

protected:
    engine::Ref<engine::Transform> _parent;
};

}  // namespace Game::Scripts
