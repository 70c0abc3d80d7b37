/*
 * Turns a costume button's ownership and clickability into its state and visible objects. A click
 * goes to ModelSelectController, which updates the whole row through SetParamsIfLockedClicked
 * before this button disables itself. SetStates derives the state from isPurchased, so that field
 * has to be right before it runs.
 */
#include "game/shell/costume/ModelChangeItem.h"

#include <stdexcept>
#include <string>

#include "game/shell/costume/ModelSelectController.h"
#include "game/state/analytics/AnalyticsNames.h"

namespace Game::Scripts {

void ModelChangeItem::OnButtonClicked() {
    // The controller reads currentState to tell a locked click from an owned one and may re-enable
    // this button, so SetStates(false) has to come after it.
    if (auto* controller = modelSelectController.Get()) controller->OnButtonClicked(this);
    SetStates(false);
}

void ModelChangeItem::SetStates(bool buttonState) {
    if (auto* b = button.Get()) b->SetInteractable(buttonState);
    if (isPurchased) {
        currentState = buttonState ? ModelChangeItemState::UnlockedAvailable : ModelChangeItemState::UnlockedDisabled;
        SetActiveObjects(false, !buttonState, true);
    } else {
        currentState = buttonState ? ModelChangeItemState::LockedAvailable : ModelChangeItemState::LockedDisabled;
        SetActiveObjects(true, false, false);
    }
}

void ModelChangeItem::SetButtonParams(ModelChangeItemState state, bool isItemPurchased) {
    const int value = static_cast<int>(state);
    if (value < 0 || value > 3)
        throw std::out_of_range("state: " + std::to_string(value) + " is not a ModelChangeItemState");
    currentState = state;
    isPurchased = isItemPurchased;
    // Ownership wins over the state passed in: LockedAvailable with isItemPurchased true ends as
    // UnlockedAvailable.
    SetStates(state == ModelChangeItemState::LockedAvailable || state == ModelChangeItemState::UnlockedAvailable);
}

void ModelChangeItem::SetActiveObjects(bool isLocked, bool isSelected, bool isActive) {
    Show(lockedObject, isLocked);
    Show(selectedObject, isSelected);
    Show(activeObject, isActive);
    Show(disableObject, !isActive);
}

void ModelChangeItem::SetParamsIfLockedClicked(bool isLockedClicked) {
    if (!isLockedClicked) {
        SetStates(true);
        return;
    }
    // Takes the selection mark off but leaves the button's interactability as it was.
    currentState = isPurchased ? ModelChangeItemState::UnlockedDisabled : ModelChangeItemState::LockedDisabled;
    SetActiveObjects(!isPurchased, false, isPurchased);
}

void ModelChangeItem::OnShow() {
    if (currentState != ModelChangeItemState::UnlockedAvailable) return;
    if (auto* controller = modelSelectController.Get())
        controller->SendEvent(Managers::AnalyticsNames::ToLower(ModelTypeName(modelType)), "unlock", std::nullopt,
                              Managers::EventOutcome::Show);
}

}  // namespace Game::Scripts
