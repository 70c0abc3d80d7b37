/*
 * Assembles a level's map from two overlay canvases: a small one that holds the opener button, and
 * a full-screen one that starts disabled. BuildLevelMap takes the Level from the root object and
 * stops with an error log when there is none. It adds the MapController to an inactive object,
 * fills its fields as the widgets are made, and activates the object last. Popup bundles an area's
 * button, popup, close and action buttons into one group, and the controller receives both groups.
 */
#include "content/ui/MapScreen.h"

#include <string>

#include "content/ui/GameUi.h"
#include "content/ui/HudLayout.h"
#include "content/ui/SubModeGate.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiPalette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/Popup.h"
#include "game/shell/map/MapController.h"
#include "game/shell/progress/BuildingManager.h"
#include "game/state/managers/Level.h"

namespace Game::Content::Ui {

namespace {

using namespace Game::Scripts;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

using namespace Palette::Map;
constexpr int kMapButtonOrder = kHudButtonCanvasOrder;
// Two below the panel order: the motorbike popups take the slot one below the panels, and the ride
// canvas sits three below, under the map.
constexpr int kMapCanvasOrder = kPanelCanvasOrder - 2;

engine::Canvas* CanvasOf(engine::RectTransform* rect) { return rect->gameObject()->GetComponent<engine::Canvas>(); }

// A popup over the map: its box, a title, an action button and a close button.
ButtonPopupGroup Popup(const std::string& name, engine::Transform* parent, const std::string& title,
                       const std::string& action, engine::Button* opener) {
    // The root stays inactive while the component is added and filled in, so a component that
    // wakes on activation finds popupContent already set.
    ButtonPopupGroup group;
    GameObject* root = Rect(name, parent, Vector2::zero, Vector2::one)->gameObject();
    root->SetActive(false);
    auto* popup = root->AddComponent<ZorvStudio::Popup>();
    engine::Image* box = Box(name + "Box", root->transform(), {0.12f, 0.36f}, {0.88f, 0.64f}, kPopupBack);
    popup->popupContent = static_cast<engine::RectTransform*>(box->transform());
    Label(name + "Title", box->transform(), {0.05f, 0.78f}, {0.85f, 0.96f}, title, 56.0f);
    group.exitButton = TapBox(name + "Close", box->transform(), {0.86f, 0.8f}, {0.98f, 0.97f},
                              Color(0.85f, 0.25f, 0.2f, 1.0f), "X", 44.0f);
    group.inPopupButton =
        TapBox(name + "Action", box->transform(), {0.3f, 0.06f}, {0.7f, 0.26f}, kAreaButton, action, 44.0f);
    // The opener is the area's button on the map, outside the popup; the group only links to it.
    group.openerButton = opener;
    group.popup = popup;
    // Only the box is hidden. The root goes active, so the popup component is awake while its
    // content is shut.
    box->gameObject()->SetActive(false);
    root->SetActive(true);
    return group;
}

}  // namespace

void BuildLevelMap(engine::Transform* levelRoot) {
    auto* level = levelRoot->gameObject()->GetComponent<Managers::Level>();
    if (!level) {
        engine::Log::Error(engine::StrCat("Map: ", levelRoot->gameObject()->name(), " has no Level; no map is built"));
        return;
    }

    // The opener has a canvas of its own, so it is still drawn while the map canvas is disabled.
    engine::Canvas* buttonCanvas = CanvasOf(OverlayCanvas("MapButtonCanvas", kMapButtonOrder));
    engine::Button* opener = TapBox("MapButton", buttonCanvas->transform(), HudLayout::kMap.min, HudLayout::kMap.max,
                                    kAreaButton, "MAP", 44.0f);

    engine::Canvas* canvas = CanvasOf(OverlayCanvas("MapCanvas", kMapCanvasOrder));
    // The canvas component and its object are switched separately: the object is activated at the
    // end, yet the canvas stays disabled until something enables it through openCanvases.
    canvas->SetEnabled(false);
    GameObject* root = canvas->gameObject();
    root->SetActive(false);
    auto* map = root->AddComponent<MapController>();
    map->openCanvases = {canvas};
    map->openerButton = opener;
    JoinGate(*map, *level, levelRoot);
    // The search includes inactive children, and a level without a BuildingManager leaves this
    // null.
    map->buildingManager = levelRoot->gameObject()->GetComponentInChildren<BuildingManager>(true);
    map->leftRotation = engine::Vector3(0.0f, 0.0f, 6.0f);
    map->rightRotation = engine::Vector3(0.0f, 0.0f, -6.0f);

    engine::Image* land = Box("MapPanel", root->transform(), Vector2::zero, Vector2::one, kLand);
    GameObject* panel = land->gameObject();
    map->panel = panel;
    Label("MapTitle", panel->transform(), {0.14f, 0.94f}, {0.86f, 0.985f}, "MAP", 60.0f);
    map->exitButton = TapBox("MapExit", panel->transform(), {0.02f, 0.94f}, {0.12f, 0.985f},
                             Color(0.85f, 0.25f, 0.2f, 1.0f), "X", 52.0f);
    // The area buttons are children of the holder, so they move and scale with it; the title and
    // exit button stay on the panel.
    engine::RectTransform* holder = Rect("MapHolder", panel->transform(), {0.08f, 0.2f}, {0.92f, 0.85f});
    map->holder = holder;
    engine::Button* here = TapBox("AreaButton", holder, {0.08f, 0.55f}, {0.52f, 0.75f}, kAreaButton, "PIZZA", 52.0f);
    engine::Button* nextArea =
        TapBox("NextAreaButton", holder, {0.48f, 0.2f}, {0.92f, 0.4f}, kNextButton, "DONUT", 52.0f);

    engine::Image* backdrop =
        Box("MapBackdrop", panel->transform(), Vector2::zero, Vector2::one, Color(0, 0, 0, 0.35f));
    // The backdrop comes after the holder and covers the whole panel, so as a raycast target it
    // would take the taps meant for the area buttons below it. The popups are made later and lie
    // above it.
    backdrop->SetRaycastTarget(false);
    map->raycastBackground = backdrop;
    ButtonPopupGroup area = Popup("AreaPopup", panel->transform(), "YOUR AREA", "GO", here);
    area.gameAreaLevel = ZorvStudio::ArcadeIdleSystem::GameAreaLevel::Pizza;
    // The progress bar goes inside the popup's box, so it is shown and hidden with it.
    engine::Transform* areaBox = area.popup->popupContent.Get();
    engine::Image* track = Box("AreaBarTrack", areaBox, {0.08f, 0.4f}, {0.92f, 0.62f}, kBarTrack);
    engine::Image* fill = Box("AreaBarFill", track->transform(), Vector2::zero, Vector2::one, kBarFill);
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    map->fillImage = fill;
    map->ratioText = Label("AreaRatio", track->transform(), Vector2::zero, Vector2::one, "0 / 100", 48.0f);
    ButtonPopupGroup next = Popup("NextAreaPopup", panel->transform(), "COMING SOON", "OK", nextArea);
    next.gameAreaLevel = ZorvStudio::ArcadeIdleSystem::GameAreaLevel::Donut;
    map->buttonPopupGroups = {area, next};

    // The curtain: halves of the screen that slide in from the sides, over the map.
    engine::Image* left = Box("CurtainLeft", root->transform(), {0.0f, 0.0f}, {0.5f, 1.0f}, kCurtain);
    engine::Image* right = Box("CurtainRight", root->transform(), {0.5f, 0.0f}, {1.0f, 1.0f}, kCurtain);
    // The curtain halves hang on the root, not on the map panel, so hiding the panel does not hide
    // them.
    map->panelVariables = {{left->transform(), {}, {}}, {right->transform(), {}, {}}};
    root->SetActive(true);
}

}  // namespace Game::Content::Ui
