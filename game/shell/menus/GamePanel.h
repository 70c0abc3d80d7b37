#pragma once
// The HUD of a level scene: the settings and developer buttons, the level line, the level bar and
// the money counter. Its buttons forward to the listener, the menu manager.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/WeakInterface.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "framework/ui/Panel.h"
#include "game/shell/TesterStatus.h"
#include "game/shell/hud/CurrencyUI.h"
#include "game/shell/menus/LevelProgressBar.h"

namespace Game::Scripts {

class GamePanel;

class IGamePanel {
public:
    virtual ~IGamePanel() = default;
    virtual void GamePanelSettingsButtonTapped(GamePanel& panel) = 0;
    virtual void GamePanelEditorButtonTapped(GamePanel& panel) = 0;
    virtual void GamePanelReplayButtonTapped(GamePanel& panel) = 0;
};

class GamePanel : public ZorvStudio::Panel {
public:
    engine::Ref<engine::GameObject> settingsButton;
    engine::Ref<engine::TextMeshProUGUI> levelIndexText;
    engine::Ref<engine::TextMeshProUGUI> currencyText;
    engine::Ref<engine::GameObject> editorButton;
    engine::Ref<LevelProgressBar> levelProgressBar;
    engine::Ref<CurrencyUI> currencyUI;
    engine::WeakInterface<IGamePanel> listener;

    // The developer button shows for premium users only and follows the tester check.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void SettingsButtonTapped();
    void EditorButtonTapped();
    void ReplayButtonTapped();

    void UpdateLevelIndex(const std::string& displayingLevelText, int displayingLevelIndex);
    void UpdateProgressBar(float value);
    void DisplaySettingsButton(bool state);
    void UpdateCurrencyBar(int value);

private:
    void OnDebuggerCallbackFinish(TesterStatus status);
    void ShowEditorButtonForPremium();
};

}  // namespace Game::Scripts
