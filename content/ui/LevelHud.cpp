/*
 * Builds the interface that belongs to one level and ties it to the managers of "GameUI".
 * BuildLevelHud makes the overlay panel, forwards the level's events to the MenuManager, and adds
 * a progress bar in the world that is fed by the level's buildings. BuildHireHelpers is a separate
 * entry that makes the two timed hire buttons and hands their controller to the level's reward
 * managers. Objects of other scenes are found by a search at build time, so "GameUI" and the staff
 * rows have to exist first; a missing menu, counter or row is logged and the rest is still built.
 */
#include "content/ui/LevelHud.h"

#include <memory>
#include <string>

#include "content/ui/GameUi.h"
#include "content/ui/HudLayout.h"
#include "content/ui/RewardScreens.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiPalette.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "framework/core/events/ObjectEventListener.h"
#include "framework/core/events/VoidEventListener.h"
#include "framework/ui/TimerElement.h"
#include "framework/ui/TimerUI.h"
#include "game/rewards/manager/RewardManager.h"
#include "game/rewards/offers/HireHelperController.h"
#include "game/rewards/offers/HireHelperReward.h"
#include "game/shell/hud/CurrencyUI.h"
#include "game/shell/menus/GamePanel.h"
#include "game/shell/menus/LevelProgressBar.h"
#include "game/shell/menus/MenuManager.h"
#include "game/shell/progress/BuildingManager.h"
#include "game/shell/progress/ProgressBarController.h"
#include "game/shell/shop/IAPShop.h"
#include "game/shell/staff/CharacterUpgradeView.h"
#include "game/state/managers/Level.h"
#include "game/state/wallet/IdleEvents.h"

namespace Game::Content::Ui {

namespace {

using namespace Game::Scripts;
namespace Idle = ZorvStudio::ArcadeIdleSystem;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

using namespace Palette::Hud;

// The level numbers take a tenth of the width at each end, and the track runs between them from
// 0.12 to 0.88.
LevelProgressBar* BuildLevelBar(engine::Transform* parent) {
    engine::RectTransform* area = Rect("LevelProgressBar", parent, HudLayout::kLevelBar.min, HudLayout::kLevelBar.max);
    auto* bar = area->gameObject()->AddComponent<LevelProgressBar>();
    bar->currentLevelIndexText = Label("CurrentLevel", area, {0.0f, 0.0f}, {0.1f, 1.0f}, "1", 40.0f);
    bar->nextLevelIndexText = Label("NextLevel", area, {0.9f, 0.0f}, {1.0f, 1.0f}, "2", 40.0f);
    engine::Image* track = Box("LevelBarTrack", area, {0.12f, 0.2f}, {0.88f, 0.8f}, Color(0.2f, 0.2f, 0.25f, 1.0f));
    engine::Image* fill =
        Box("LevelBarFill", track->transform(), Vector2::zero, Vector2::one, Color(0.35f, 0.8f, 0.3f, 1.0f));
    // The slider sits on the track and is given the fill's rectangle to drive. The fill is
    // stretched over the track, so a full bar is the track's whole width.
    auto* slider = track->gameObject()->AddComponent<engine::Slider>();
    slider->SetFillRect(static_cast<engine::RectTransform*>(fill->transform()));
    bar->slider = slider;
    return bar;
}

GamePanel* BuildGamePanel(engine::RectTransform* canvas) {
    engine::RectTransform* root = Rect("GamePanel", canvas, Vector2::zero, Vector2::one);
    GameObject* go = root->gameObject();
    auto* panel = go->AddComponent<GamePanel>();
    engine::Ref<GamePanel> ref(panel);
    engine::Button* settings =
        TapBox("SettingsButton", root, HudLayout::kSettings.min, HudLayout::kSettings.max, kButtonColor, "II", 44.0f);
    settings->onClick.Attach([ref] {
        if (GamePanel* p = ref.Get()) p->SettingsButtonTapped();
    });
    panel->settingsButton = settings->gameObject();
    engine::Button* editor = TapBox("EditorButton", root, HudLayout::kEditor.min, HudLayout::kEditor.max,
                                    Color(0.5f, 0.5f, 0.55f, 1.0f), "D", 40.0f);
    editor->onClick.Attach([ref] {
        if (GamePanel* p = ref.Get()) p->EditorButtonTapped();
    });
    panel->editorButton = editor->gameObject();
    panel->levelIndexText =
        Label("LevelText", root, HudLayout::kLevelText.min, HudLayout::kLevelText.max, "LEVEL", 56.0f);
    panel->levelProgressBar = BuildLevelBar(root);

    // The wallet's counters are the ones along the top of "GameUI", where flying currency lands; the
    // HUD's money counter is that one, so no currency is shown twice.
    IAPShop* shop = engine::FindObjectOfType<IAPShop>();
    // The counter is borrowed from the shop, not made here. With no shop loaded, or a shop without
    // a money counter, the panel gets null and the other HUD elements are still built.
    CurrencyUI* counter = shop ? shop->moneyUI.Get() : nullptr;
    if (!counter) engine::Log::Warning("Level HUD: no shop counters are loaded; the HUD shows no money counter");
    panel->currencyUI = counter;
    // The shake opener and the daily entry, linked to their screens in "GameUI".
    BuildRewardHud(root);
    return panel;
}

// The menu manager lives in "GameUI"; each level's events reach it through listeners of this scene.
void BindLevelEvents(Managers::Level& level, engine::Transform* parent) {
    // A reference, so events created below are stored in the level itself and not in a copy.
    Managers::LevelEvents& events = level.levelEvents;
    // Fills just the empty slots, so an event that is already assigned keeps its existing
    // listeners. This has to come before the bind calls: a listener copies the shared pointer, and
    // one bound to an empty slot would stay without an event even if the slot were filled later.
    for (auto* event : {&events.onLevelLoad, &events.onLevelUnload, &events.onLevelStart, &events.onLevelSuccess,
                        &events.onLevelBeforeSuccess, &events.onLevelFail, &events.onLevelBeforeFail,
                        &events.onLevelFinished, &events.onFirstOnboardingDone})
        if (!*event) *event = std::make_shared<ZorvStudio::VoidEvent>();
    // Looked up once, so a manager loaded later is not picked up. Without one the listeners are
    // still made, and their handlers do nothing.
    engine::Ref<MenuManager> menu(engine::FindObjectOfType<MenuManager>());
    if (!menu) engine::Log::Warning("Level HUD: no MenuManager is loaded; the level's panels stay as built");
    // Hung under the level, so the listeners are destroyed with it.
    GameObject* bindings = GameObject::Create("LevelEventBindings", parent);
    auto bind = [&](const std::shared_ptr<ZorvStudio::VoidEvent>& event, void (MenuManager::*handler)()) {
        auto* listener = bindings->AddComponent<ZorvStudio::VoidEventListener>();
        listener->gameEvent = event;
        // Copies the Ref and the member pointer, because this closure outlives the function while
        // `bind` itself holds references to locals.
        listener->eventResponse.Attach([menu, handler](ZorvStudio::Void) {
            if (MenuManager* m = menu.Get()) (m->*handler)();
        });
    };
    // Five of the nine events are forwarded to the menu. The other four exist for whoever raises
    // or hears them but get no listener here.
    bind(events.onLevelLoad, &MenuManager::OnLevelLoad);
    bind(events.onLevelStart, &MenuManager::OnLevelStart);
    bind(events.onLevelSuccess, &MenuManager::OnLevelSuccess);
    bind(events.onLevelFail, &MenuManager::OnLevelFail);
    bind(events.onLevelFinished, &MenuManager::OnLevelFinished);
}

// The bar over the level that fills with the unlocked buildings' points.
void BuildProgress(engine::Transform* levelRoot) {
    GameObject* holder = GameObject::Create("LevelProgress", levelRoot);
    // Asleep until the last step, so the bar controller and the BuildingManager start with their
    // links and the building list complete.
    holder->SetActive(false);
    GameObject* canvasObject =
        GameObject::CreateWith<engine::RectTransform>("LevelProgressCanvas", holder->transform());
    canvasObject->SetLayer(kUiLayer);
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    // Found by its exact name under the level root. If it is renamed or absent, the canvas is
    // simply given no camera and the bar is still built.
    engine::Transform* cameraObject = levelRoot->Find("Main Camera");
    if (engine::Camera* camera = cameraObject ? cameraObject->gameObject()->GetComponent<engine::Camera>() : nullptr)
        canvas->SetWorldCamera(camera);
    auto* group = canvasObject->AddComponent<engine::CanvasGroup>();
    auto* bar = holder->AddComponent<ProgressBarController>();
    bar->panel = canvasObject;
    bar->canvasGroup = group;
    // The first child is placed over the anchor: a world rectangle 6 by 0.9 units, turned to the camera.
    engine::RectTransform* frame = Rect("LevelProgressFrame", canvasObject->transform(), {0.5f, 0.5f}, {0.5f, 0.5f});
    frame->SetSizeDelta(Vector2(600.0f, 90.0f));
    frame->SetLocalScale(engine::Vector3(0.01f, 0.01f, 0.01f));
    // The tilt is set once and not updated here, so it has to suit the pitch of the level's
    // camera.
    frame->SetEulerAngles(engine::Vector3(48.0f, 0.0f, 0.0f));
    Box("LevelProgressBack", frame, Vector2::zero, Vector2::one, Color(0.1f, 0.1f, 0.14f, 0.85f));
    engine::Image* fill =
        Box("LevelProgressFill", frame, {0.02f, 0.15f}, {0.98f, 0.85f}, Color(0.35f, 0.8f, 0.3f, 1.0f));
    // Unlike the HUD's level bar, this one keeps its rectangle at full size and shows a share of
    // the image, cut from one side.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar->fillImage = fill;
    bar->ratioText = Label("LevelProgressText", frame, Vector2::zero, Vector2::one, "0 / 100", 56.0f);
    // What the bar counts: a star and its name.
    Box("LevelProgressIcon", frame, {-0.16f, -0.1f}, {-0.02f, 1.1f}, Color(1.0f, 0.8f, 0.2f, 1.0f));
    // Anchors outside 0 to 1 place things beyond the frame. The icon ends 12 units to its left
    // (0.02 of 600), and this label takes the 63 units above it (0.7 of 90).
    Label("LevelProgressLabel", frame, {0.0f, 1.0f}, {1.0f, 1.7f}, "LEVEL PROGRESS", 40.0f);
    // The anchor is a sibling of the canvas, not its child; otherwise moving the bar onto the
    // anchor would move the anchor as well.
    GameObject* anchor = GameObject::Create("LevelProgressAnchor", holder->transform());
    anchor->transform()->SetPosition(engine::Vector3(0.0f, 4.0f, 10.0f));
    bar->targetTransform = anchor->transform();

    auto* points = holder->AddComponent<BuildingManager>();
    points->progressBarController = bar;
    // The `true` includes sleeping buildings, so one that is not yet active in the level is still
    // counted. Null items are dropped before the building joins the list.
    for (Building* building : levelRoot->gameObject()->GetComponentsInChildren<Building>(true)) {
        building->RemoveNullItems();
        points->buildings.emplace_back(building);
    }
    // The events object and its unlock event must both exist by now. If either is missing no
    // listener is made, and unlocks do not reach the BuildingManager by this route.
    if (auto* wallet = engine::FindObjectOfType<Idle::IdleEvents>(); wallet && wallet->onBuildingUnlock) {
        auto* listener = holder->AddComponent<ZorvStudio::ObjectEventListener>();
        listener->gameEvent = wallet->onBuildingUnlock;
        engine::Ref<BuildingManager> ref(points);
        // The event carries a general object, so the manager receives a base pointer, which is
        // null if the object is already gone.
        listener->eventResponse.Attach([ref](engine::Ref<engine::Object> unlocked) {
            if (BuildingManager* m = ref.Get()) m->OnBuildingUnlocked(unlocked.Get());
        });
    }
    holder->SetActive(true);
}

}  // namespace

void BuildLevelHud(engine::Transform* levelRoot) {
    // Looks on the root itself, so a Level placed on a child does not count.
    auto* level = levelRoot->gameObject()->GetComponent<Managers::Level>();
    if (!level) {
        engine::Log::Error(
            engine::StrCat("Level HUD: ", levelRoot->gameObject()->name(), " has no Level; no HUD is built"));
        return;
    }
    level->gamePanel = BuildGamePanel(OverlayCanvas("HudCanvas", kHudCanvasOrder));
    BindLevelEvents(*level, levelRoot);
    BuildProgress(levelRoot);
}

// ---- hire-helper buttons

namespace {

// The staff row that hires one more of `character`.
CharacterUpgradeView* HireRow(const std::string& character) {
    // Sleeping rows are searched too, since the staff screen may be closed at this point. The item
    // is tested before its id is read, the first match wins, and no match gives null.
    for (auto* view : engine::FindObjectsOfType<CharacterUpgradeView>(true))
        if (view->upgradeType == Idle::CharacterLevelUpgradeType::Count && view->characterItem &&
            view->characterItem->id == character)
            return view;
    return nullptr;
}

// A button that slides in from the left edge under the offers' badges, with its time left.
HireHelperReward* HireButton(const std::string& name, Managers::RoomType room, const std::string& character,
                             engine::RectTransform* canvas) {
    engine::RectTransform* root = Rect(name, canvas, HudLayout::kHireHelper.min, HudLayout::kHireHelper.max);
    // Asleep while the reward, badge and timer are linked to one another, then woken at the end.
    root->gameObject()->SetActive(false);
    auto* button = root->gameObject()->AddComponent<HireHelperReward>();
    button->roomType = room;
    auto* badge = root->gameObject()->AddComponent<ZorvStudio::TimerUI>();
    engine::Button* tap =
        TapBox("Content", root, Vector2::zero, Vector2::one, Color(0.25f, 0.7f, 0.3f, 1.0f), "", 30.0f);
    // The badge slides the tap box and not the root, so the button and the two texts inside it
    // move as one.
    badge->content = static_cast<engine::RectTransform*>(tap->transform());
    Label("Title", tap->transform(), {0.05f, 0.45f}, {0.95f, 0.95f}, "+1 HELPER (AD)", 30.0f);
    badge->timeText = Label("Time", tap->transform(), {0.05f, 0.05f}, {0.95f, 0.45f}, "", 26.0f);
    // Far enough left to hide the whole button. Its right edge stands at 0.3 of the canvas width,
    // so 400 units clear a canvas up to about 1333 units wide; a wider one would need a larger
    // offset.
    badge->hidePosition = Vector2(-400.0f, 0.0f);
    badge->timerElement = root->gameObject()->AddComponent<ZorvStudio::TimerElement>();
    button->timerUI = badge;
    // The reward and its badge share one timer, so the time shown is the time the offer really
    // has.
    button->timerElement = badge->timerElement;
    button->clickButton = tap;
    button->charUpgradeView = HireRow(character);
    if (!button->charUpgradeView)
        engine::Log::Error(
            engine::StrCat("Level HUD: no staff row hires \"", character, "\"; its hire-helper button never shows"));
    root->gameObject()->SetActive(true);
    return button;
}

}  // namespace

void BuildHireHelpers(engine::Transform* levelRoot) {
    engine::RectTransform* canvas = OverlayCanvas("HireHelperCanvas", kHudButtonCanvasOrder);
    // Woken with the level, after both buttons exist.
    GameObject* go = GameObject::Create("HireHelperController", levelRoot);
    // Also keeps the controller asleep until the reward managers below have been given it.
    go->SetActive(false);
    auto* controller = go->AddComponent<HireHelperController>();
    // The ids must equal a staff row's characterItem id exactly, or HireRow returns null. Both
    // buttons use one canvas and one place, so they would overlap if shown together.
    controller->factoryHelper = HireButton("FactoryHireHelper", Managers::RoomType::Factory, "machine_worker", canvas);
    controller->cafeHelper = HireButton("CafeHireHelper", Managers::RoomType::Cafe, "cafe_worker", canvas);
    // Managers that are still asleep are included, so one that wakes later already has its
    // controller.
    for (auto* manager : levelRoot->gameObject()->GetComponentsInChildren<RewardManager>(true))
        manager->hireHelperController = controller;
    go->SetActive(true);
}

}  // namespace Game::Content::Ui
