/*
 * Assembles the game-wide interface in code and links its parts to the menu manager. BuildGameUi
 * sets the order: the manager's object sleeps while its panels, hint and money canvas are made,
 * then wakes, and the shop's counters and floaters follow. The helpers mostly share one pattern:
 * make an object asleep, add its component, fill the links, then wake it or leave it asleep for
 * its owner to show. Button handlers hold a Ref and look their target up at the moment of the tap,
 * so a target that is gone is skipped. The currencies come from IdleReferences, which has to be
 * loaded beforehand.
 */
#include "content/ui/GameUi.h"

#include <memory>
#include <string>

#include "content/ui/HudLayout.h"
#include "content/ui/MoveHint.h"
#include "content/ui/RewardScreens.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiPalette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineFollower.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/Popup.h"
#include "framework/ui/SwitchToggle.h"
#include "framework/ui/TutorialPanel.h"
#include "game/carrying/money/CurrencyFloater.h"
#include "game/carrying/money/FloaterCurrency.h"
#include "game/shell/hud/CurrencyUI.h"
#include "game/shell/hud/CurrencyUIController.h"
#include "game/shell/hud/TicketUI.h"
#include "game/shell/menus/IAPUI.h"
#include "game/shell/menus/LevelFailedPanel.h"
#include "game/shell/menus/LevelSucceededPanel.h"
#include "game/shell/menus/MenuManager.h"
#include "game/shell/menus/SettingsPanel.h"
#include "game/shell/shop/IAPShop.h"
#include "game/state/catalogue/IdleReferences.h"

namespace Game::Content::Ui {

namespace {

using namespace Game::Scripts;
namespace Idle = ZorvStudio::ArcadeIdleSystem;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

using namespace Palette::Hud;

// A stretched child that starts inactive, so its links are in before it wakes.
GameObject* Sleeping(const std::string& name, engine::Transform* parent) {
    // Just a bare rectangle exists while the object is briefly awake. Callers add their components
    // after the SetActive, so none of those wakes before its links are in.
    GameObject* go = Rect(name, parent, Vector2::zero, Vector2::one)->gameObject();
    go->SetActive(false);
    return go;
}

// Takes a pointer to member so that the three currencies share one lookup. With no IdleReferences
// loaded the result is null, and the counter and its floater are then built around a null
// currency.
std::shared_ptr<Idle::Currency> Reference(std::shared_ptr<Idle::Currency> Idle::IdleReferences::*member) {
    auto* refs = engine::FindObjectOfType<Idle::IdleReferences>();
    return refs ? refs->*member : nullptr;
}

// The currencies' own looks: the counter's icon and the pieces that fly to it.
struct CurrencyLook {
    Color color;
    const char* glyph;
};
const CurrencyLook kMoneyLook{kMoneyColor, "$"};
const CurrencyLook kDiamondLook{kDiamondColor, "\u25C6"};
const CurrencyLook kTicketLook{kTicketColor, "T"};

// Builds a counter of type T with its icon at the left and its amount at the right. T must have
// the currency, groupRect, icon and text fields filled here. The counter is returned asleep, and
// the caller has to wake it after setting any further links of its own.
template <typename T>
T* Counter(const std::string& name, engine::Transform* parent, Vector2 min, Vector2 max, const CurrencyLook& look,
           std::shared_ptr<Idle::Currency> currency) {
    engine::Image* back = Box(name, parent, min, max, kCounterBack);
    GameObject* go = back->gameObject();
    go->SetActive(false);
    auto* counter = go->AddComponent<T>();
    counter->currency = std::move(currency);
    counter->groupRect = static_cast<engine::RectTransform*>(go->transform());
    counter->icon = Box(name + "Icon", go->transform(), {0.04f, 0.12f}, {0.28f, 0.88f}, look.color)->transform();
    // The glyph is a child of the icon, so it moves and scales along with it.
    Label(name + "Glyph", counter->icon.Get(), Vector2::zero, Vector2::one, look.glyph, 34.0f, kGlyphColor);
    counter->text = Label(name + "Text", go->transform(), {0.3f, 0.0f}, {0.98f, 1.0f}, "0", 44.0f);
    return counter;
}

// One flying piece: a small icon on a three-point path from where it was earned to its counter.
engine::Prefab FloaterPiece(const std::string& name, Color color, std::shared_ptr<Idle::Currency> currency) {
    // The lambda runs later, when a piece is made, and by then the arguments of this function are
    // gone. It therefore captures copies; the copied shared pointer still refers to the same
    // currency.
    return engine::Prefab(name, [name, color, currency](engine::Transform* parent) {
        engine::Image* image = Box(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, color);
        static_cast<engine::RectTransform*>(image->transform())->SetSizeDelta(Vector2(56.0f, 56.0f));
        GameObject* go = image->gameObject();
        auto* path = go->AddComponent<engine::Spline>();
        // The three points coincide for now, so the path has no length until they are moved apart.
        path->SetPoints({engine::Vector3::zero, engine::Vector3::zero, engine::Vector3::zero});
        auto* follower = go->AddComponent<engine::SplineFollower>();
        follower->SetSpline(path);
        // The piece follows the curve without turning along it, so its icon stays upright.
        follower->applyRotation = false;
        auto* piece = go->AddComponent<Idle::FloaterCurrency>();
        piece->splineController = follower;
        piece->currency = currency;
        piece->halfPointDistance = 120.0f;
        piece->firstSpeed = 1800.0f;
        piece->secondSpeed = 3000.0f;
        return go;
    });
}

Idle::CurrencyFloater* Floater(const std::string& name, engine::Transform* parent, Color color,
                               std::shared_ptr<Idle::Currency> currency) {
    GameObject* go = GameObject::Create(name, parent);
    auto* floater = go->AddComponent<Idle::CurrencyFloater>();
    // The template has to take its copy of the currency before the move below, which leaves the
    // parameter null. In the other order the pieces would carry no currency.
    floater->floaterCurrencyTemplate = FloaterPiece(name + "Piece", color, currency);
    floater->currency = std::move(currency);
    return floater;
}

// The shop's top bar: the three wallet counters and the floaters that fly currency onto them.
IAPShop* BuildShopCounters(MenuManager* menu) {
    engine::RectTransform* canvas = OverlayCanvas("ShopCanvas", kShopCanvasOrder);
    menu->canvases.emplace_back(canvas->gameObject()->GetComponent<engine::Canvas>());
    // Asleep until the counters, floaters and controller beneath it are all linked, so none of
    // them starts half set.
    GameObject* holder = Sleeping("IAPShop", canvas);
    auto* shop = holder->AddComponent<IAPShop>();
    auto* ui = holder->AddComponent<IAPUI>();
    ui->iapShop = shop;
    // The top row: one counter per currency (the shop screen puts its title beside them).
    engine::RectTransform* bar =
        Rect("ShopCounters", holder->transform(), HudLayout::kCounters.min, HudLayout::kCounters.max);
    // The three counters split the bar into 36, 30 and 30 percent of its width, with gaps of 2
    // percent between them.
    auto* money = Counter<CurrencyUI>("ShopMoney", bar, {0.0f, 0.0f}, {0.36f, 1.0f}, kMoneyLook,
                                      Reference(&Idle::IdleReferences::moneyCurrency));
    auto* diamond = Counter<CurrencyUI>("ShopDiamond", bar, {0.38f, 0.0f}, {0.68f, 1.0f}, kDiamondLook,
                                        Reference(&Idle::IdleReferences::diamondCurrency));
    auto* ticket = Counter<TicketUI>("ShopTicket", bar, {0.7f, 0.0f}, {1.0f, 1.0f}, kTicketLook,
                                     Reference(&Idle::IdleReferences::ticketCurrency));
    // The ticket counter has one link more than the other two. It is set while the counter still
    // sleeps.
    ticket->container = ticket->icon;
    shop->moneyUI = money;
    shop->diamondUI = diamond;
    shop->ticketUI = ticket;
    GameObject* floaters = GameObject::Create("Floaters", holder->transform());
    // Each floater takes the currency of its own counter, so the flying pieces and the number they
    // land on cannot stand for different ones.
    shop->moneyFloater = Floater("MoneyFloater", floaters->transform(), kMoneyLook.color, money->currency);
    shop->diamondFloater = Floater("DiamondFloater", floaters->transform(), kDiamondLook.color, diamond->currency);
    shop->ticketFloater = Floater("TicketFloater", floaters->transform(), kTicketLook.color, ticket->currency);

    GameObject* controllerObject = GameObject::Create("CurrencyUIController", holder->transform());
    auto* controller = controllerObject->AddComponent<CurrencyUIController>();
    controller->currencyUis = {money, diamond, ticket};
    controller->moneyCurrency = money->currency;
    menu->currencyUIController = controller;
    // The casts are needed because a braced list must have a single element type and the ticket
    // counter is a TicketUI. The holder is still asleep here, so the counters start with it on the
    // next step and not one by one.
    for (CurrencyUI* counter :
         {static_cast<CurrencyUI*>(money), static_cast<CurrencyUI*>(diamond), static_cast<CurrencyUI*>(ticket)})
        counter->gameObject()->SetActive(true);
    holder->SetActive(true);
    return shop;
}

// Builds a caption and a switch inside the given row. The handle and colours are set while the
// switch sleeps, and it is turned on at the end; it still waits for the settings panel above it to
// be woken.
ZorvStudio::SwitchToggle* Switch(const std::string& name, engine::Transform* row) {
    Label(name + "Label", row, {0.0f, 0.0f}, {0.6f, 1.0f}, name, 44.0f);
    engine::Image* back = Box(name + "Switch", row, {0.66f, 0.15f}, {0.96f, 0.85f}, Color(0.45f, 0.45f, 0.5f, 1.0f));
    GameObject* go = back->gameObject();
    go->SetActive(false);
    // The Toggle shares the object with the SwitchToggle because BuildSettings reaches it through
    // the knob to attach its handler.
    go->AddComponent<engine::Toggle>();
    engine::Image* handle = Box(name + "Handle", go->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, Color::white);
    auto* handleRect = static_cast<engine::RectTransform*>(handle->transform());
    handleRect->SetSizeDelta(Vector2(60.0f, 60.0f));
    handleRect->SetAnchoredPosition(Vector2(-40.0f, 0.0f));
    auto* knob = go->AddComponent<ZorvStudio::SwitchToggle>();
    knob->uiHandleRectTransform = handleRect;
    knob->backgroundActiveColor = Color(0.35f, 0.8f, 0.3f, 1.0f);
    knob->handleActiveColor = Color::white;
    go->SetActive(true);
    return knob;
}

// Puts a Popup and a SettingsPanel on one root and links the second to the first. Rows are placed
// in fractions of the box, not of the canvas: the sound row, 0.68 to 0.8 of a box spanning 0.3 to
// 0.72, lies at about 0.59 to 0.64 of the canvas height.
SettingsPanel* BuildSettings(engine::RectTransform* canvas) {
    GameObject* root = Sleeping("SettingsPanel", canvas);
    auto* popup = root->AddComponent<ZorvStudio::Popup>();
    // Fully clear as built, and made before the box so that the box is drawn over it.
    popup->overlay = Box("SettingsOverlay", root->transform(), Vector2::zero, Vector2::one, Color(0, 0, 0, 0));
    engine::Image* box = Box("SettingsBox", root->transform(), {0.1f, 0.3f}, {0.9f, 0.72f}, kPanelColor);
    popup->popupContent = static_cast<engine::RectTransform*>(box->transform());
    engine::Transform* content = box->transform();
    Label("SettingsTitle", content, {0.05f, 0.86f}, {0.8f, 0.98f}, "SETTINGS", 60.0f);
    engine::Button* close =
        TapBox("SettingsClose", content, {0.84f, 0.87f}, {0.97f, 0.98f}, Color(0.85f, 0.25f, 0.2f, 1.0f), "X");
    popup->closeButton = close;

    auto* panel = root->AddComponent<SettingsPanel>();
    panel->popup = popup;
    panel->audioToggle = Switch("Sound", Rect("SoundRow", content, {0.08f, 0.68f}, {0.92f, 0.8f}));
    panel->musicToggle = Switch("Music", Rect("MusicRow", content, {0.08f, 0.54f}, {0.92f, 0.66f}));
    panel->vibrationToggle = Switch("Vibration", Rect("VibrationRow", content, {0.08f, 0.4f}, {0.92f, 0.52f}));
    engine::Button* contact =
        TapBox("ContactUs", content, {0.08f, 0.24f}, {0.48f, 0.35f}, kButtonColor, "CONTACT", 36.0f);
    engine::Button* terms = TapBox("Terms", content, {0.52f, 0.24f}, {0.92f, 0.35f}, kButtonColor, "TERMS", 36.0f);
    engine::Button* privacy =
        TapBox("Privacy", content, {0.08f, 0.11f}, {0.92f, 0.22f}, kButtonColor, "PRIVACY", 36.0f);
    // The privacy button doubles as the panel's gdprButton; no separate one is made.
    panel->gdprButton = privacy->gameObject();
    panel->versionText = Label("Version", content, {0.05f, 0.01f}, {0.95f, 0.09f}, "", 30.0f);

    engine::Ref<SettingsPanel> ref(panel);
    close->onClick.Attach([ref] {
        if (SettingsPanel* p = ref.Get()) p->CloseButtonTapped();
    });
    contact->onClick.Attach([ref] {
        if (SettingsPanel* p = ref.Get()) p->ContactUsClick();
    });
    // The argument tells the two documents apart: TERMS passes 0 and PRIVACY passes 1. Swapping
    // the numbers would swap what the buttons open.
    terms->onClick.Attach([ref] {
        if (SettingsPanel* p = ref.Get()) p->PrivacyTermsClick(0);
    });
    privacy->onClick.Attach([ref] {
        if (SettingsPanel* p = ref.Get()) p->PrivacyTermsClick(1);
    });
    // The three switches share one handler. Each closure keeps its own toggleRef, made anew in
    // each pass, so the panel is told which switch changed. The new value is dropped, so the panel
    // has to read the state from the switch.
    for (ZorvStudio::SwitchToggle* knob :
         {panel->audioToggle.Get(), panel->musicToggle.Get(), panel->vibrationToggle.Get()}) {
        engine::Ref<ZorvStudio::SwitchToggle> toggleRef(knob);
        knob->GetComponent<engine::Toggle>()->onValueChanged.Attach([ref, toggleRef](bool) {
            if (SettingsPanel* p = ref.Get()) p->OnToggleSwitch(toggleRef.Get());
        });
    }
    // The box sleeps separately from the root, so waking the root alone does not show the
    // settings; the box has to be turned on too, through popupContent.
    popup->popupContent->gameObject()->SetActive(false);
    return panel;  // asleep until the menu displays it
}

// Builds an end-of-level panel of type T, which must have a levelText field, and returns it
// asleep. The buttons go back through the out-pointers because their handlers differ from panel to
// panel. `main` is written without a check and must not be null; a null `second` means that no
// second button is made, as on the failed panel.
template <typename T>
T* EndPanel(const std::string& name, engine::RectTransform* canvas, const std::string& title, Color color,
            engine::Button** main, const std::string& mainText, engine::Button** second,
            const std::string& secondText) {
    GameObject* root = Sleeping(name, canvas);
    Box(name + "Back", root->transform(), Vector2::zero, Vector2::one, Color(0, 0, 0, 0.6f));
    engine::Image* box = Box(name + "Box", root->transform(), {0.1f, 0.35f}, {0.9f, 0.65f}, color);
    auto* panel = root->AddComponent<T>();
    panel->levelText = Label(name + "Level", box->transform(), {0.05f, 0.72f}, {0.95f, 0.95f}, "LEVEL", 56.0f);
    Label(name + "Title", box->transform(), {0.05f, 0.45f}, {0.95f, 0.7f}, title, 72.0f);
    *main = TapBox(name + "Main", box->transform(), {0.1f, 0.08f}, {0.48f, 0.35f}, kButtonColor, mainText);
    if (second)
        *second = TapBox(name + "Second", box->transform(), {0.52f, 0.08f}, {0.9f, 0.35f}, kButtonColor, secondText);
    return panel;
}

}  // namespace

GameUiParts BuildGameUi() {
    GameObject* managerObject = GameObject::Create(std::string(MenuManager::kObjectName));
    // Keeps MenuManager and MoveHint from starting before the panels, the hint line and the money
    // canvas are assigned.
    managerObject->SetActive(false);
    auto* menu = managerObject->AddComponent<MenuManager>();

    engine::RectTransform* panels = OverlayCanvas("PanelCanvas", kPanelCanvasOrder);
    menu->settingsPanel = BuildSettings(panels);

    // Filled in by EndPanel before it returns, so it can be used right after the call.
    engine::Button* tryAgain = nullptr;
    auto* failed = EndPanel<LevelFailedPanel>("LevelFailedPanel", panels, "FAILED", Color(0.6f, 0.2f, 0.2f, 1.0f),
                                              &tryAgain, "TRY AGAIN", nullptr, "");
    engine::Button* next = nullptr;
    engine::Button* replay = nullptr;
    auto* succeeded = EndPanel<LevelSucceededPanel>("LevelSucceededPanel", panels, "COMPLETED",
                                                    Color(0.2f, 0.55f, 0.25f, 1.0f), &next, "NEXT", &replay, "REPLAY");
    engine::Ref<LevelFailedPanel> failedRef(failed);
    tryAgain->onClick.Attach([failedRef] {
        if (LevelFailedPanel* p = failedRef.Get()) p->TryAgainButtonTapped();
    });
    engine::Ref<LevelSucceededPanel> succeededRef(succeeded);
    next->onClick.Attach([succeededRef] {
        if (LevelSucceededPanel* p = succeededRef.Get()) p->NextButtonTapped();
    });
    engine::Ref<MenuManager> menuRef(menu);
    // Replay goes to the menu manager, while NEXT and TRY AGAIN go to their own panels, so this
    // handler captures a different Ref.
    replay->onClick.Attach([menuRef] {
        if (MenuManager* m = menuRef.Get()) m->LevelSucceededPanelReplayButtonTapped();
    });
    menu->levelFailedPanel = failed;
    menu->levelSucceededPanel = succeeded;

    GameObject* hint = Sleeping("TutorialPanel", panels);
    engine::TextMeshProUGUI* hintLine =
        Label("TutorialHint", hint->transform(), {0.1f, 0.2f}, {0.9f, 0.28f}, "HOLD AND DRAG TO MOVE", 52.0f);
    hintLine->SetRaycastTarget(false);  // read, never tapped: the chef under it still counts as in sight
    menu->tutorialPanel = hint->AddComponent<ZorvStudio::TutorialPanel>();
    // On the menu's object, which stays awake while the panel sleeps.
    auto* moveHint = managerObject->AddComponent<MoveHint>();
    moveHint->text = hintLine->gameObject();

    // Its order of 30 is above the panels' 20 and the shop's 15, so currency crossing this canvas
    // is drawn over both.
    menu->moneyCanvasRect = OverlayCanvas("MoneyCanvas", kMoneyCanvasOrder);
    managerObject->SetActive(true);
    // Runs after the manager has woken. The shop canvas and the currency controller therefore join
    // a menu that is already awake, and code in its wake-up cannot count on them.
    IAPShop* shop = BuildShopCounters(menu);
    // The same holds here: MoveHint is awake before it has a shop, so it cannot use this link in
    // its wake-up.
    moveHint->shop = shop;
    BuildRewardScreens();
    return GameUiParts{menu, shop};
}

}  // namespace Game::Content::Ui
