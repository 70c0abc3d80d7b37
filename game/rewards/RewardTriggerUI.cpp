/*
 * Switches an offer's canvases and its countdown object and text, skipping a reference that yields
 * nothing. SetFadeObjectAndText redirects the later fade calls to another object and label, and
 * leaves the previous pair as it stands.
 */
#include "game/rewards/RewardTriggerUI.h"

namespace Game::Scripts {

void RewardTriggerUI::SetCanvas(bool state) {
    for (const auto& canvas : canvases)
        if (engine::Canvas* c = canvas.Get()) c->SetEnabled(state);
}

void RewardTriggerUI::SetFadeObject(bool state) {
    if (engine::GameObject* go = fadeObject.Get()) go->SetActive(state);
}

void RewardTriggerUI::SetCurrentFadeObject(bool state) { SetFadeObject(state); }

void RewardTriggerUI::SetFadeText(const std::string& text) {
    if (engine::TextMeshProUGUI* t = fadeText.Get()) t->SetText(text);
}

void RewardTriggerUI::SetFadeObjectAndText(engine::GameObject* object, engine::TextMeshProUGUI* text) {
    fadeObject = object;
    fadeText = text;
}

}  // namespace Game::Scripts
