/*
 * Switches the menus as the level changes state and answers their buttons. RegisterInstance
 * publishes the manager to the shared seams and Start makes it the listener of its own panels; the
 * HUD panel belongs to the level, so OnLevelLoad takes it up afresh each time. Opening the
 * settings or the editor sets the time scale to 0, and their closing handlers restore it. Requests
 * to load or restart a level go to LevelManager. The free functions at the end reach the same
 * floaters, shop and counter controller through the current instance.
 */
#include "game/shell/menus/MenuManager.h"

#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "game/carrying/CarryingSeams.h"
#include "game/shell/MenuCalls.h"
#include "game/shell/hud/TicketUI.h"
#include "game/state/catalogue/IdleReferences.h"
#include "game/state/managers/ComplexItem.h"
#include "game/state/managers/GameManager.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/managers/ManagerSeams.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts {

using ZorvStudio::ArcadeIdleSystem::IdleInventory;
using ZorvStudio::ArcadeIdleSystem::IdleReferences;

namespace {
engine::Transform* IconOf(const engine::Ref<CurrencyUI>& counter) {
    CurrencyUI* ui = counter.Get();
    return ui ? ui->icon.Get() : nullptr;
}
}  // namespace

void MenuManager::RegisterInstance() {
    Singleton::RegisterInstance();
    // A manager that did not become the instance stops here, so the seams keep pointing at the one
    // that did.
    if (Instance() != this) return;
    if (Managers::ManagerSeams* seams = Managers::ManagerSeams::Current()) seams->menuManager = this;
    if (auto* seams = ZorvStudio::ArcadeIdleSystem::CarryingSeams::Current()) seams->currencyMenu = this;
}

// The HUD panel is left out because it is only known once a level has loaded; OnLevelLoad sets its
// listener.
void MenuManager::Start() {
    if (SettingsPanel* p = settingsPanel.Get()) p->listener = this;
    if (LevelFailedPanel* p = levelFailedPanel.Get()) p->listener = this;
    if (LevelSucceededPanel* p = levelSucceededPanel.Get()) p->listener = this;
    if (ZorvStudio::TutorialPanel* p = tutorialPanel.Get()) p->listener = this;
    if (ZorvStudio::UiServices* ui = ZorvStudio::UiServices::Current()) {
        ui->SetLevelTextPanels(this);
        ui->SetCurrentLevel(this);
    }
}

void MenuManager::OnDestroy() {
    // Start registers both interfaces together, so checking one is enough. If another manager has
    // taken the place meanwhile, its registration stays.
    if (ZorvStudio::UiServices* ui = ZorvStudio::UiServices::Current())
        if (ZorvStudio::UiServices::LevelTextPanels() == this) {
            ui->SetLevelTextPanels(nullptr);
            ui->SetCurrentLevel(nullptr);
        }
}

void MenuManager::HideAllPanels() {
    if (GamePanel* p = _gamePanel.Get()) p->Hide();
    if (LevelSucceededPanel* p = levelSucceededPanel.Get()) p->Hide();
    if (LevelFailedPanel* p = levelFailedPanel.Get()) p->Hide();
    if (ZorvStudio::TutorialPanel* p = tutorialPanel.Get()) p->Hide();
    if (ZorvStudio::Panel* p = editorPanel.Get()) p->Hide();
    if (SettingsPanel* p = settingsPanel.Get()) p->Hide();  // it waits for its popup
}

// The order matters: the new level's panel is taken up first, so HideAllPanels acts on it and not
// on the previous level's, and only then are the HUD and the tutorial panel displayed.
void MenuManager::OnLevelLoad() {
    Managers::LevelManager* levels = Managers::LevelManager::Instance();
    Managers::Level* level = levels ? levels->CurrentLevel() : nullptr;
    // A level without a panel, or with one that is not a GamePanel, leaves this null, and the
    // level then runs without a HUD.
    _gamePanel = level ? dynamic_cast<GamePanel*>(level->gamePanel.Get()) : nullptr;
    HideAllPanels();
    GamePanel* panel = _gamePanel.Get();
    if (panel) {
        panel->listener = this;
        panel->UpdateProgressBar(0.05f);
        panel->Display();
    }
    if (ZorvStudio::TutorialPanel* p = tutorialPanel.Get()) p->Display();
    // A panel can only have come from a level manager, so the fallback 0 is never written to the
    // HUD. Index 4 gives the text "LEVEL 4" and the number 4.
    const int index = levels ? levels->DisplayLevelIndex() : 0;
    if (panel) panel->UpdateLevelIndex(engine::StrCat("LEVEL ", index), index);
}

void MenuManager::OnLevelStart() {
    if (ZorvStudio::TutorialPanel* p = tutorialPanel.Get()) p->Hide();
}

// Everything is hidden first, the HUD included, so the result panel does not share the screen with
// it. OnLevelFail does the same.
void MenuManager::OnLevelSuccess() {
    HideAllPanels();
    if (LevelSucceededPanel* p = levelSucceededPanel.Get()) p->Display();
}

void MenuManager::OnLevelFail() {
    HideAllPanels();
    if (LevelFailedPanel* p = levelFailedPanel.Get()) p->Display();
}

namespace {
// Both the settings and the editor freeze the game by setting scale 0, so each way out of them has
// to pass through here. Without a game manager the scale goes back to 1.
void RestoreDefaultTimeScale() {
    auto* game = Managers::GameManager::Instance();
    engine::Time::SetTimeScale(game ? game->DefaultTimeScale() : 1.0f);
}
}  // namespace

// Freezes the game and hides the settings button, which comes back in
// SettingsPanelCloseButtonTapped. The tutorial panel hidden here returns there only if the level
// has not started.
void MenuManager::GamePanelSettingsButtonTapped(GamePanel& panel) {
    engine::Time::SetTimeScale(0.0f);
    panel.DisplaySettingsButton(false);
    if (ZorvStudio::TutorialPanel* p = tutorialPanel.Get()) p->Hide();
    if (SettingsPanel* p = settingsPanel.Get()) p->Display();
}

void MenuManager::SettingsPanelCloseButtonTapped(SettingsPanel& panel) {
    // SettingsPanel's Hide has an empty body; the panel goes inactive later, when its popup
    // reports that it has hidden.
    panel.Hide();
    RestoreDefaultTimeScale();
    if (GamePanel* p = _gamePanel.Get()) p->DisplaySettingsButton(true);
    Managers::LevelManager* levels = Managers::LevelManager::Instance();
    Managers::Level* level = levels ? levels->CurrentLevel() : nullptr;
    // OnLevelStart hides the tutorial panel for good, so it may return only in the two states
    // before the start. With no level it stays hidden.
    const bool notStarted =
        level && (level->state == Managers::Level::State::NotLoaded || level->state == Managers::Level::State::Loaded);
    if (ZorvStudio::TutorialPanel* p = tutorialPanel.Get(); p && notStarted) p->Display();
}

void MenuManager::GamePanelEditorButtonTapped(GamePanel&) {
    engine::Time::SetTimeScale(0.0f);
    ZorvStudio::Panel* panel = editorPanel.Get();
    if (!panel) return;
    panel->Display();
    // Only a panel that also implements IEditorPanel has fields to fill; another kind is just
    // displayed.
    if (auto* values = dynamic_cast<ZorvStudio::ArcadeIdleSystem::IEditorPanel*>(panel)) values->SetEditorPanelValues();
}

void MenuManager::EditorPanelCloseButtonTapped() {
    if (ZorvStudio::Panel* p = editorPanel.Get()) p->Hide();
    RestoreDefaultTimeScale();
}

// The time scale is restored before the load, or the chosen level would begin frozen. The editor
// panel is not hidden here; HideAllPanels does that when OnLevelLoad runs.
void MenuManager::EditorPanelLoadLevelButtonTapped(int levelIndex) {
    RestoreDefaultTimeScale();
    if (auto* levels = Managers::LevelManager::Instance()) levels->LoadLevel(levelIndex);
}

// The HUD's replay, the failed panel's retry and the succeeded panel's replay all come down to the
// same restart.
void MenuManager::GamePanelReplayButtonTapped(GamePanel&) {
    if (auto* levels = Managers::LevelManager::Instance()) levels->RestartCurrentLevel();
}

void MenuManager::LevelFailedPanelTryAgainButtonTapped(LevelFailedPanel&) {
    if (auto* levels = Managers::LevelManager::Instance()) levels->RestartCurrentLevel();
}

void MenuManager::LevelSucceededPanelReplayButtonTapped() {
    if (auto* levels = Managers::LevelManager::Instance()) levels->RestartCurrentLevel();
}

void MenuManager::LevelSucceededPanelNextButtonTapped(LevelSucceededPanel&) {
    if (auto* levels = Managers::LevelManager::Instance()) levels->LoadNextLevel();
}

// Reaches the HUD panel taken up by the last OnLevelLoad; a text sent before that is dropped.
void MenuManager::UpdateGamePanelLevelIndex(const std::string& text, int index) {
    if (GamePanel* p = _gamePanel.Get()) p->UpdateLevelIndex(text, index);
}

void MenuManager::UpdateLevelFailedText(const std::string& text) {
    if (LevelFailedPanel* p = levelFailedPanel.Get()) p->UpdateLevelText(text);
}

void MenuManager::UpdateLevelSucceededText(const std::string& text) {
    if (LevelSucceededPanel* p = levelSucceededPanel.Get()) p->UpdateLevelText(text);
}

namespace {
Managers::Level* LoadedLevel() {
    Managers::LevelManager* levels = Managers::LevelManager::Instance();
    return levels ? levels->CurrentLevel() : nullptr;
}
}  // namespace

// Returns pointers to events that live inside the level's items, so the caller must not keep them
// past the life of those items. Without a level or a main item the list is empty.
std::vector<engine::Event<>*> MenuManager::SubModeEnterEvents() {
    std::vector<engine::Event<>*> events;
    Managers::Level* level = LoadedLevel();
    Managers::ComplexItem* main = level ? level->complexItem.Get() : nullptr;
    if (!main) return events;
    // Empty references are skipped, so a position in the result need not match the position in
    // otherComplexItems.
    for (const engine::Ref<Managers::ComplexItem>& item : main->otherComplexItems)
        if (Managers::ComplexItem* sub = item.Get()) events.push_back(&sub->onEnter);
    return events;
}

int MenuManager::DisplayLevelIndex() const {
    Managers::LevelManager* levels = Managers::LevelManager::Instance();
    return levels ? levels->DisplayLevelIndex() : 0;
}

// The level's player reference is reached through the IPlayerRefs interface; a missing level or
// another type gives null.
engine::CameraBrain* MenuManager::mainBrain() {
    Managers::Level* level = LoadedLevel();
    auto* refs = level ? dynamic_cast<Managers::IPlayerRefs*>(level->playerRefs.Get()) : nullptr;
    return refs ? refs->MainBrain() : nullptr;
}

void MenuManager::SetCurrencyFloaters(CurrencyFloater* money, CurrencyFloater* diamond, CurrencyFloater* ticket) {
    moneyFloater = money;
    diamondFloater = diamond;
    ticketFloater = ticket;
}

IAPShop* MenuManager::iapShop() const {
    IAPUI* ui = iapui.Get();
    return ui ? ui->iapShop.Get() : nullptr;
}

void MenuManager::SetActiveCanvases(bool state) {
    for (const engine::Ref<engine::Canvas>& canvas : canvases)
        if (engine::Canvas* c = canvas.Get()) c->SetEnabled(state);
}

void MenuManager::ShakeMoney() {
    if (CurrencyUIController* controller = currencyUIController.Get()) controller->ShakeMoney();
}

// Picks the floater by comparing pointers: only the very currency objects held by IdleReferences
// count as diamond or ticket. Anything else, a null currency or missing references included, gets
// the money floater.
MenuManager::CurrencyFloater* MenuManager::GetCurrencyFloater(const std::shared_ptr<Currency>& currency) {
    IdleInventory* wallet = IdleInventory::Instance();
    IdleReferences* refs = nullptr;
    // The reference assigned on the wallet wins; if it is empty, the component on the wallet's own
    // object is used.
    if (wallet) refs = wallet->idleReferences ? wallet->idleReferences.Get() : wallet->GetComponent<IdleReferences>();
    if (refs && currency) {
        if (currency == refs->diamondCurrency) return diamondFloater.Get();
        if (currency == refs->ticketCurrency) return ticketFloater.Get();
    }
    return moneyFloater.Get();
}

// The three icons are read from the shop's counters, so each is null until the IAPUI reference,
// its shop, the counter and the icon are all set.
engine::Transform* MenuManager::moneyIcon() const {
    IAPShop* shop = iapShop();
    return shop ? IconOf(shop->moneyUI) : nullptr;
}

engine::Transform* MenuManager::diamondIcon() const {
    IAPShop* shop = iapShop();
    return shop ? IconOf(shop->diamondUI) : nullptr;
}

engine::Transform* MenuManager::ticketIcon() const {
    IAPShop* shop = iapShop();
    return shop ? IconOf(shop->ticketUI) : nullptr;
}

// The result says whether the currency has a counter, not whether anything was initialised: a
// counter that is not a TicketUI also returns true.
bool MenuManager::InitTicketCounter(const std::shared_ptr<Currency>& currency) {
    CurrencyUIController* controller = currencyUIController.Get();
    CurrencyUI* counter = controller ? controller->CounterOf(currency) : nullptr;
    if (!counter) return false;
    if (auto* ticket = dynamic_cast<TicketUI*>(counter)) ticket->InitFirstTime();
    return true;
}

// ---- What the HUD counters and the shop ask of the menu manager

void SetMenuCurrencyUIController(CurrencyUIController* controller) {
    // Without a menu manager the controller is dropped, not kept for later.
    if (MenuManager* menu = MenuManager::Instance()) menu->currencyUIController = controller;
}

CurrencyUIController* MenuCurrencyUIController() {
    MenuManager* menu = MenuManager::Instance();
    return menu ? menu->currencyUIController.Get() : nullptr;
}

void SetMenuCurrencyFloaters(ZorvStudio::ArcadeIdleSystem::CurrencyFloater* money,
                             ZorvStudio::ArcadeIdleSystem::CurrencyFloater* diamond,
                             ZorvStudio::ArcadeIdleSystem::CurrencyFloater* ticket) {
    if (MenuManager* menu = MenuManager::Instance()) menu->SetCurrencyFloaters(money, diamond, ticket);
}

// Chooses by currency type, where GetCurrencyFloater compares currency objects. Money leaves the
// switch and shares the last return with any value outside the three cases.
ZorvStudio::ArcadeIdleSystem::CurrencyFloater* MenuCurrencyFloater(
    ZorvStudio::ArcadeIdleSystem::CurrencyType currency) {
    using ZorvStudio::ArcadeIdleSystem::CurrencyType;
    MenuManager* menu = MenuManager::Instance();
    if (!menu) return nullptr;
    switch (currency) {
        case CurrencyType::Diamond:
            return menu->diamondFloater.Get();
        case CurrencyType::Ticket:
            return menu->ticketFloater.Get();
        case CurrencyType::Money:
            break;
    }
    return menu->moneyFloater.Get();
}

IAPShop* MenuIapShop() {
    MenuManager* menu = MenuManager::Instance();
    return menu ? menu->iapShop() : nullptr;
}

}  // namespace Game::Scripts
