#pragma once
// The interface hub: the level's panels (switched on the level's events), the currency floaters
// and counters the game flies rewards to, the money counter's shake, and the switch of the level's
// canvases. Every panel's listener is this.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/events/Singleton.h"
#include "framework/ui/TutorialPanel.h"
#include "framework/ui/UiServices.h"
#include "game/carrying/ICurrencyMenu.h"
#include "game/carrying/IEditorPanel.h"
#include "game/carrying/money/CurrencyFloater.h"
#include "game/shell/hud/CurrencyUIController.h"
#include "game/shell/menus/GamePanel.h"
#include "game/shell/menus/IAPUI.h"
#include "game/shell/menus/LevelFailedPanel.h"
#include "game/shell/menus/LevelSucceededPanel.h"
#include "game/shell/menus/SettingsPanel.h"
#include "game/state/managers/IMenuManager.h"

namespace Game::Scripts {

class MenuManager : public ZorvStudio::Singleton<MenuManager>,
                    public Managers::IMenuManager,
                    public ZorvStudio::ArcadeIdleSystem::ICurrencyMenu,
                    public IGamePanel,
                    public ILevelFailedPanel,
                    public ILevelSucceededPanel,
                    public ISettingsPanel,
                    public ZorvStudio::ITutorialPanel,
                    public ZorvStudio::ILevelTextPanels,
                    public ZorvStudio::ICurrentLevel {
public:
    using Currency = ZorvStudio::ArcadeIdleSystem::Currency;
    using CurrencyFloater = ZorvStudio::ArcadeIdleSystem::CurrencyFloater;
    static constexpr std::string_view kObjectName = "MenuManager";

    engine::Ref<SettingsPanel> settingsPanel;
    engine::Ref<LevelFailedPanel> levelFailedPanel;
    engine::Ref<LevelSucceededPanel> levelSucceededPanel;
    engine::Ref<ZorvStudio::TutorialPanel> tutorialPanel;
    engine::Ref<ZorvStudio::Panel> editorPanel;  // the developer panel; its values through carrying's IEditorPanel
    engine::Ref<IAPUI> iapui;                    // registers itself at its start
    engine::Ref<engine::RectTransform> moneyCanvasRect;                        // parent of flying currency
    std::vector<engine::Ref<engine::Canvas>> canvases;                         // switched by SetActiveCanvases
    engine::Ref<CurrencyUIController> currencyUIController;                    // set by the controller
    engine::Ref<CurrencyFloater> moneyFloater, diamondFloater, ticketFloater;  // set by the shop

    void RegisterInstance() override;
    // Becomes the listener of its panels and the interface layer's level-text panels.
    void Start() override;
    void OnDestroy() override;

    GamePanel* gamePanel() const { return _gamePanel.Get(); }

    // The current level's events, bound in the scene.
    void OnLevelLoad();
    void OnLevelStart();
    void OnLevelSuccess();
    void OnLevelFail();
    void OnLevelFinished() {}

    // IGamePanel, ILevelFailedPanel, ILevelSucceededPanel
    void GamePanelSettingsButtonTapped(GamePanel& panel) override;
    void GamePanelEditorButtonTapped(GamePanel& panel) override;
    void GamePanelReplayButtonTapped(GamePanel& panel) override;
    void LevelFailedPanelTryAgainButtonTapped(LevelFailedPanel& panel) override;
    void LevelSucceededPanelNextButtonTapped(LevelSucceededPanel& panel) override;
    void LevelSucceededPanelReplayButtonTapped();
    // ISettingsPanel
    void SettingsPanelCloseButtonTapped(SettingsPanel& panel) override;
    // The developer panel's buttons.
    void EditorPanelLoadLevelButtonTapped(int levelIndex);
    void EditorPanelCloseButtonTapped();

    // ILevelTextPanels
    void UpdateGamePanelLevelIndex(const std::string& text, int index) override;
    void UpdateLevelFailedText(const std::string& text) override;
    void UpdateLevelSucceededText(const std::string& text) override;

    // ICurrentLevel: the level's sub-modes' enter events, its displayed number, the player's brain.
    std::vector<engine::Event<>*> SubModeEnterEvents() override;
    int DisplayLevelIndex() const override;
    engine::CameraBrain* mainBrain() override;

    void SetCurrencyFloaters(CurrencyFloater* money, CurrencyFloater* diamond, CurrencyFloater* ticket);
    IAPShop* iapShop() const;

    // IMenuManager
    void SetActiveCanvases(bool state) override;
    void ShakeMoney() override;

    // ICurrencyMenu
    CurrencyFloater* GetCurrencyFloater(const std::shared_ptr<Currency>& currency) override;
    engine::RectTransform* moneyCanvas() const override { return moneyCanvasRect.Get(); }
    engine::Transform* moneyIcon() const override;
    engine::Transform* diamondIcon() const override;
    engine::Transform* ticketIcon() const override;
    bool InitTicketCounter(const std::shared_ptr<Currency>& currency) override;

private:
    void HideAllPanels();

    engine::Ref<GamePanel> _gamePanel;  // the loaded level's HUD
};

}  // namespace Game::Scripts
