#pragma once
// One costume button of the costume popup. Its four objects show whether the costume is owned,
// selected and clickable.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/characters/looks/ModelType.h"
#include "game/shell/costume/ModelChangeItemState.h"

namespace Game::Scripts {

class ModelSelectController;

class ModelChangeItem : public engine::Behaviour {
public:
    engine::Ref<ModelSelectController> modelSelectController;
    engine::Ref<engine::GameObject> lockedObject, selectedObject, activeObject, disableObject;
    engine::Ref<engine::Button> button;
    ModelType modelType = ModelType::Chef;
    ModelChangeItemState currentState = ModelChangeItemState::UnlockedDisabled;
    bool isPurchased = false;  // the costume is owned

    // Every costume but Stickman is owned.
    static bool IsOwned(ModelType type) { return type != ModelType::Stickman; }

    void OnButtonClicked();
    void SetStates(bool buttonState);
    // A state outside 0..3 throws std::out_of_range naming "state".
    void SetButtonParams(ModelChangeItemState state, bool isItemPurchased);
    void SetActiveObjects(bool isLocked, bool isSelected, bool isActive);
    void SetParamsIfLockedClicked(bool isLockedClicked);
    void OnShow();
    void OnClosed() {}

private:
    static void Show(const engine::Ref<engine::GameObject>& object, bool state) {
        if (auto* o = object.Get()) o->SetActive(state);
    }
};

}  // namespace Game::Scripts
