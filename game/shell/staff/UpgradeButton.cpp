/*
 * Sends one state to the button and its sprites together, so that look and use stay in step.
 */
#include "game/shell/staff/UpgradeButton.h"

namespace Game::Scripts {

void UpgradeButton::SetActivity(bool state) {
    if (auto* b = group.button.Get()) b->SetInteractable(state);
    group.Apply(state);
    for (const auto& g : groups) g.Apply(state);
}

void UpgradeButton::SetText(const std::string& text) {
    if (auto* t = group.text.Get()) t->SetText(text);
}

bool UpgradeButton::IsActive() const {
    // With no button assigned the result is false.
    const engine::Button* b = group.button.Get();
    return b && b->interactable();
}

}  // namespace Game::Scripts
