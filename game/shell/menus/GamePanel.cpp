/*
 * Passes the level HUD's button taps to a weakly held listener and writes the values it is given
 * into the labels and the bar. The developer button has two ways to the listener: a tap when the
 * tester status is already Permitted, or the debugger callback when it reports Permitted. Parts
 * left unset are skipped, so a scene may leave some out.
 */
#include "game/shell/menus/GamePanel.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "game/shell/ShellSeams.h"
#include "game/state/managers/FeedbackManager.h"

namespace Game::Scripts {

void GamePanel::SettingsButtonTapped() {
    if (IGamePanel* l = listener.Get()) l->GamePanelSettingsButtonTapped(*this);
    // Played even when no listener takes the tap.
    if (auto* feedback = Managers::FeedbackManager::Instance()) feedback->PlaySound();
}

void GamePanel::Start() {
    Panel::Start();
    ShowEditorButtonForPremium();
}

void GamePanel::OnEnable() {
    // Attached only while the panel is enabled, so a check that finishes while it is disabled does
    // not refresh the button.
    if (ShellSeams* seams = ShellSeams::Current())
        seams->onDebuggerCallbackFinish.Attach(this, &GamePanel::OnDebuggerCallbackFinish);
}

void GamePanel::OnDisable() {
    if (ShellSeams* seams = ShellSeams::Current())
        seams->onDebuggerCallbackFinish.Detach(this, &GamePanel::OnDebuggerCallbackFinish);
}

void GamePanel::ShowEditorButtonForPremium() {
    if (engine::GameObject* button = editorButton.Get()) button->SetActive(ShellSeams::IsPremiumUser());
}

void GamePanel::OnDebuggerCallbackFinish(TesterStatus status) {
    engine::Log::Info(engine::StrCat("OnRemoteDebuggerCallbackFinish ", TesterStatusName(status)));
    // Asked again because the answer may have changed since Start; the button follows the premium
    // state, not the status passed in.
    ShowEditorButtonForPremium();
    if (status == TesterStatus::Permitted)
        if (IGamePanel* l = listener.Get()) l->GamePanelEditorButtonTapped(*this);
}

void GamePanel::EditorButtonTapped() {
    const TesterStatus status = ShellSeams::Status();
    engine::Log::Info(engine::StrCat("RemoteDebugger status is ", TesterStatusName(status)));
    switch (status) {
        case TesterStatus::None:
            // Nothing is forwarded yet; OnDebuggerCallbackFinish does that once a check ends in
            // Permitted.
            ShellSeams::ShowPinUI();
            break;
        case TesterStatus::Permitted:
            if (IGamePanel* l = listener.Get()) l->GamePanelEditorButtonTapped(*this);
            break;
        case TesterStatus::NotPermitted:
            break;
    }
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
    // Writes the plain number, unlike CurrencyUI, which shows the compact form.
    if (auto* text = currencyText.Get()) text->SetText(engine::StrCat(value));
}

}  // namespace Game::Scripts
