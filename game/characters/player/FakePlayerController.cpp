/*
 * Switches the preview figure as a unit: the model object, the isActive flag and, when a
 * complexItem is set, its sub-mode and canvases.
 */
#include "game/characters/player/FakePlayerController.h"

#include "engine/ui/Canvas.h"
#include "game/state/managers/ComplexItem.h"

namespace Game::Scripts {

void FakePlayerController::SetActiveModels(bool state) {
    if (auto* go = model.Get()) go->SetActive(state);
    isActive = state;
    if (auto* item = complexItem.Get()) {
        item->SetEnter(state);
        for (const auto& canvas : item->canvases)
            if (auto* c = canvas.Get()) c->SetEnabled(state);
    }
}

}  // namespace Game::Scripts
