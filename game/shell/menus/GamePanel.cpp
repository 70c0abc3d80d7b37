#include "game/shell/menus/GamePanel.h"

#include "engine/core/Strings.h"
#include "game/state/managers/FeedbackManager.h"

namespace Game::Scripts {

void GamePanel::SettingsButtonTapped() {
    if (IGamePanel* l = listener.Get()) l->GamePanelSettingsButtonTapped(*this);
    if (auto* feedback = Managers::FeedbackManager::Instance()) feedback->PlaySound();
}

void GamePanel::ReplayButtonTapped() {
    if (IGamePanel* l = listener.Get()) l->GamePanelReplayButtonTapped(*this);
}

void GamePanel::UpdateLevelIndex(const std::string& displayingLevelText, int displayingLevelIndex) {
    if (auto* text = levelIndexText.Get()) text->SetText(displayingLevelText);
    if (LevelProgressBar* bar = levelProgressBar.Get()) bar->UpdateLevelIndex(displayingLevelIndex);
}

void GamePanel::UpdateProgressBar(float value) {
    if (LevelProgressBar* bar = levelProgressBar.Get()) bar->UpdateProgressBar(value);
}

void GamePanel::DisplaySettingsButton(bool state) {
    if (engine::GameObject* button = settingsButton.Get()) button->SetActive(state);
}

void GamePanel::UpdateCurrencyBar(int value) {
    if (auto* text = currencyText.Get()) text->SetText(engine::StrCat(value));
}

}  // namespace Game::Scripts
