/*
 * Dresses the player in switchable costumes and builds the screen that picks one, both from the
 * same costume list. DressPlayer moves the player's own meshes into a Chef group and adds the
 * others beside it, and MakePreview builds a second set in front of the camera. BuildCostumeScreen
 * then creates the controller, hands it the fade screen, popup, buttons and sprites, and gives it
 * to the player's brain. The wardrobe, the preview and both canvases are switched off while they
 * are wired, so their components wake complete. Without a player it logs an error and builds
 * nothing.
 */
#include "content/ui/CostumeScreen.h"

#include "content/models/ModelLibrary.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/ui/GameUi.h"
#include "content/ui/HudLayout.h"
#include "content/ui/SubModeGate.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiPalette.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/rendering/Mesh.h"
#include "engine/core/rendering/MeshFilter.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/FadeScreen.h"
#include "framework/ui/Popup.h"
#include "game/characters/player/FakePlayerController.h"
#include "game/characters/player/ModelChanger.h"
#include "game/characters/player/PlayerBrain.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/shell/costume/ModelSelectController.h"
#include "game/shell/shop/IapController.h"
#include "game/state/managers/ComplexItem.h"
#include "game/state/managers/Level.h"

namespace Game::Content::Ui {

namespace {

using namespace Game::Scripts;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr int kCostumeCanvasOrder = 13;
// Higher than the costume canvas, so the black image covers the popup and its cards as well.
constexpr int kFadeCanvasOrder = 25;
constexpr float kPreviewDistance = 7.0f;
// The order here is the order of the cards and of the preview's groups. The card layout has room
// for five: a sixth would start at 0.01 + 0.2 * 5 = 1.01, past the list's right edge.
constexpr ModelType kCostumes[] = {ModelType::Chef, ModelType::Alien, ModelType::Woman, ModelType::Stickman,
                                   ModelType::Witch};

// Describes the figure made of primitives, where `width` is the body's x and z scale. The cards
// use the two colours even where the figure itself is a library model.
struct CostumeLook {
    Color body;
    Color hat;
    float width;
};

using namespace Palette::Costumes;

CostumeLook LookOf(ModelType model) {
    switch (model) {
        case ModelType::Alien:
            return {Color(0.35f, 0.85f, 0.3f, 1.0f), Color(0.2f, 0.6f, 0.2f, 1.0f), 0.8f};
        case ModelType::Woman:
            return {Color(0.95f, 0.45f, 0.65f, 1.0f), Color(0.95f, 0.8f, 0.3f, 1.0f), 0.75f};
        case ModelType::Stickman:
            return {Color(0.12f, 0.12f, 0.12f, 1.0f), Color(0.12f, 0.12f, 0.12f, 1.0f), 0.35f};
        case ModelType::Witch:
            return {Color(0.55f, 0.2f, 0.8f, 1.0f), Color(0.15f, 0.1f, 0.2f, 1.0f), 0.8f};
        // Chef ends here, and so would a type with no case of its own.
        default:
            return {Color::white, Color::white, 0.8f};
    }
}

GameObject* Primitive(const std::string& name, engine::Transform* parent, engine::PrimitiveShape shape, Vector3 at,
                      Vector3 scale, Color color) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Primitive(shape);
    go->AddComponent<engine::MeshRenderer>()->color = color;
    return go;
}

// A body and a hat in the costume's colours under a group object of that costume's name.
GameObject* CostumeObject(ModelType model, engine::Transform* parent) {
    const std::string name(ModelTypeName(model));
    GameObject* group = GameObject::Create(name, parent);
    // The costume's model where the level's model library has one.
    if (Game::Content::Models::ModelLibrary::Shared().Build(name, group)) return group;
    const CostumeLook look = LookOf(model);
    Primitive(name + "Body", group->transform(), engine::PrimitiveShape::Capsule, Vector3::zero,
              {look.width, 0.5f, look.width}, look.body);
    Primitive(name + "Hat", group->transform(), engine::PrimitiveShape::Cylinder, {0.0f, 0.6f, 0.0f},
              {0.5f, model == ModelType::Witch ? 0.4f : 0.15f, 0.5f}, look.hat);
    return group;
}

// Each group gets one item per vehicle, None included, with just its type set. The objects list
// holds only the costume's root, which carries the whole figure with it.
ModelGroup GroupFor(ModelType model, GameObject* object) {
    ModelGroup group;
    group.modelType = model;
    group.modelTransform = object->transform();
    group.objects = {object};
    for (VehicleType vehicle : {VehicleType::None, VehicleType::Hoverboard, VehicleType::Thor, VehicleType::Boots}) {
        VehicleItem item;
        item.vehicleType = vehicle;
        group.vehicleItems.push_back(item);
    }
    return group;
}

// The chef's own look becomes the Chef costume; the other costumes are added beside it. They hang
// where the looks are, under the model the belt's ride lifts.
ModelChanger* DressPlayer(PlayerBrain& brain) {
    engine::Transform* body = brain.parentTransform ? brain.parentTransform.Get() : brain.transform();
    GameObject* wardrobe = GameObject::Create("Costumes", body);
    wardrobe->SetActive(false);
    auto* changer = wardrobe->AddComponent<ModelChanger>();
    GameObject* chef = GameObject::Create("Chef", wardrobe->transform());
    std::vector<engine::Transform*> looks;
    // Collected first and moved after, because moving a child out shortens the list that GetChild
    // indexes. With looks at 0 and 1, moving the first at once would bring the second to index 0
    // while the loop goes on to 1, and it would be missed. Only direct children with a
    // MeshRenderer of their own count, so the wardrobe created above stays out.
    for (int i = 0; i < body->childCount(); ++i) {
        engine::Transform* child = body->GetChild(i);
        if (child->gameObject()->GetComponent<engine::MeshRenderer>()) looks.push_back(child);
    }
    for (engine::Transform* look : looks) look->SetParent(chef->transform(), false);
    changer->modelGroups.push_back(GroupFor(ModelType::Chef, chef));
    // Chef is already in as the first group and stays active; the others join switched off, so the
    // player starts in the chef's look alone.
    for (ModelType model : kCostumes)
        if (model != ModelType::Chef) {
            GameObject* costume = CostumeObject(model, wardrobe->transform());
            costume->SetActive(false);
            changer->modelGroups.push_back(GroupFor(model, costume));
        }
    wardrobe->SetActive(true);
    brain.modelChanger = changer;
    return changer;
}

// The still figure the popup turns, in front of the camera, hidden until the popup opens.
FakePlayerController* MakePreview(engine::Camera* camera, engine::Transform* parent) {
    // Held by the camera, which follows the chef and the tutorial's shows, so the preview stays in view.
    GameObject* go = GameObject::Create("CostumePreview", camera ? camera->transform() : parent);
    go->SetActive(false);
    if (camera) {
        const engine::Transform* eye = camera->transform();
        // An eye at (0, 10, 0) looking along (0, -0.6, 0.8) puts the figure 7 units on, at (0,
        // 5.8, 5.6). As a child of the camera it keeps that offset when the camera moves. The
        // rotation is set in world terms, so a camera that is tilted now does not tilt the figure.
        go->transform()->SetPosition(eye->position() + eye->forward() * kPreviewDistance);
        go->transform()->SetRotation(engine::Quaternion::identity);
    }
    auto* preview = go->AddComponent<FakePlayerController>();
    // Three nested objects with separate jobs: the model is shown and hidden, the object inside it
    // turns, and the wardrobe inside that switches costumes, so a change to one leaves the others
    // as they are.
    GameObject* model = GameObject::Create("PreviewModel", go->transform());
    GameObject* turning = GameObject::Create("PreviewTurn", model->transform());
    turning->transform()->SetLocalScale({1.2f, 1.2f, 1.2f});
    GameObject* wardrobe = GameObject::Create("PreviewCostumes", turning->transform());
    auto* changer = wardrobe->AddComponent<ModelChanger>();
    // Inside the loop `model` is the costume type and hides the GameObject of that name; after the
    // loop it means the object again.
    for (ModelType model : kCostumes) {
        GameObject* costume = CostumeObject(model, wardrobe->transform());
        costume->SetActive(model == ModelType::Chef);
        changer->modelGroups.push_back(GroupFor(model, costume));
    }
    model->SetActive(false);
    preview->model = model;
    preview->fakeTransform = turning->transform();
    preview->modelChanger = changer;
    go->SetActive(true);
    return preview;
}

ZorvStudio::FadeScreen* MakeFadeScreen() {
    engine::RectTransform* canvas = OverlayCanvas("FadeCanvas", kFadeCanvasOrder);
    engine::Image* image = Box("FadeImage", canvas, Vector2::zero, Vector2::one, Color(0.0f, 0.0f, 0.0f, 0.0f));
    // The image spans the screen even while fully transparent, so it must let taps through to the
    // canvases below.
    image->SetRaycastTarget(false);
    GameObject* go = canvas->gameObject();
    go->SetActive(false);
    auto* fade = go->AddComponent<ZorvStudio::FadeScreen>();
    fade->dontDestroy = false;
    fade->fadeImage = image;
    go->SetActive(true);
    return fade;
}

ModelChangeItem* CostumeButton(ModelType model, int index, engine::Transform* list) {
    const std::string name(ModelTypeName(model));
    // Anchors are fractions of the list: index 0 spans 0.01 to 0.19 and index 4 spans 0.81 to
    // 0.99, with a gap of 0.02 between cards.
    const float left = 0.01f + 0.2f * static_cast<float>(index);
    const CostumeLook look = LookOf(model);
    // A card: the costume's picture (its body and hat colours) over its name, on the card's own colour,
    // so a white costume shows too.
    engine::Button* button = TapBox(name + "Button", list, {left, 0.05f}, {left + 0.18f, 0.95f}, kCardColor);
    GameObject* go = button->gameObject();
    Box(name + "PictureBody", go->transform(), {0.3f, 0.34f}, {0.7f, 0.72f}, look.body)->SetRaycastTarget(false);
    Box(name + "PictureHat", go->transform(), {0.24f, 0.72f}, {0.76f, 0.86f}, look.hat)->SetRaycastTarget(false);
    auto* item = go->AddComponent<ModelChangeItem>();
    item->modelType = model;
    item->button = button;
    item->activeObject = Label(name + "Name", go->transform(), {0.0f, 0.0f}, {1.0f, 0.3f}, name, 24.0f)->gameObject();
    item->selectedObject =
        Box(name + "Selected", go->transform(), {0.0f, 0.92f}, {1.0f, 1.0f}, Color(1.0f, 0.85f, 0.2f, 1.0f))
            ->gameObject();
    item->lockedObject =
        Label(name + "Locked", go->transform(), {0.0f, 0.35f}, {1.0f, 0.65f}, "TRY", 26.0f)->gameObject();
    item->disableObject =
        Box(name + "Dim", go->transform(), Vector2::zero, Vector2::one, Color(0.0f, 0.0f, 0.0f, 0.35f))->gameObject();
    // The dim box covers the whole card; like the two picture boxes it is kept out of raycasts, so
    // that a tap meets the card's own image.
    static_cast<engine::Image*>(item->disableObject->GetComponent<engine::Image>())->SetRaycastTarget(false);
    return item;
}

// The game's view is orthographic; the costume popup turns it perspective while it is open. A
// perspective level camera becomes orthographic here, framing at the floor what it framed there.
void MakeOrthographic(engine::Camera& camera) {
    if (camera.orthographic()) return;
    // The floor is taken as y = 0: an eye at height 10 with forward.y = -0.5 meets it after 10 /
    // 0.5 = 20 units. A view that is level or looks up has no such point ahead, and a nearly level
    // one has it very far off, so for these the eye's distance from the world's origin is used.
    const engine::Transform* eye = camera.transform();
    const float down = -eye->forward().y;
    const float distance = down > 0.01f ? eye->position().y / down : eye->position().magnitude();
    // This is half the height a perspective view shows at that distance: 20 units at a field of
    // view of 60 degrees give 20 * tan(30), about 11.5. The field of view is in degrees and is
    // halved before the conversion.
    camera.SetOrthographicSize(distance * std::tan(camera.fieldOfView() * 0.5f * engine::Mathf::Deg2Rad));
    camera.SetOrthographic(true);
}

}  // namespace

void BuildCostumeScreen(engine::Transform* levelRoot) {
    // Passing true also searches objects that are switched off, which matters as the level has not
    // woken yet.
    auto* refs = levelRoot->gameObject()->GetComponentInChildren<PlayerRefs>(true);
    PlayerBrain* brain = refs ? refs->playerBrain.Get() : nullptr;
    if (!brain) {
        engine::Log::Error("Level1: no player to dress; the costume screen is left out");
        return;
    }
    DressPlayer(*brain);
    engine::Camera* camera = levelRoot->gameObject()->GetComponentInChildren<engine::Camera>(true);
    refs->fakePlayerController = MakePreview(camera, levelRoot);
    if (camera) MakeOrthographic(*camera);
    ZorvStudio::FadeScreen* fade = MakeFadeScreen();

    engine::RectTransform* canvas = OverlayCanvas("CostumeCanvas", kCostumeCanvasOrder);
    GameObject* root = canvas->gameObject();
    root->SetActive(false);
    auto* controller = root->AddComponent<ModelSelectController>();
    controller->fadeDelay = 0.2f;
    controller->fadeScreen = fade;
    // The skin button has a canvas of its own, so switching the costume root off and on leaves it
    // alone.
    engine::Button* skin =
        TapBox("SkinButton", OverlayCanvas("SkinButtonCanvas", kHudButtonCanvasOrder), HudLayout::kSkin.min,
               HudLayout::kSkin.max, Color(0.3f, 0.75f, 0.85f, 1.0f), "SKIN", 28.0f);
    controller->modelPopupButton = skin;
    // The preview is a sub-mode: it opens only when no other is open, and hides the level's screens.
    if (auto* level = levelRoot->gameObject()->GetComponent<Managers::Level>()) {
        // One gate on the preview's object serves both the preview and the controller, so the two
        // cannot disagree about whether the sub-mode is open. MakePreview must have run before
        // this.
        auto* gate = refs->fakePlayerController->gameObject()->AddComponent<Managers::ComplexItem>();
        JoinGate(*gate, *level, levelRoot);
        refs->fakePlayerController->complexItem = gate;
        controller->complexItem = gate;
    }
    controller->popupImage = skin->gameObject()->GetComponent<engine::Image>();
    controller->markObject =
        Box("NewMark", skin->transform(), {0.8f, 0.75f}, {1.0f, 1.0f}, Color(0.95f, 0.2f, 0.2f, 1.0f))->gameObject();

    engine::RectTransform* popupRect = Rect("CostumePopup", canvas, Vector2::zero, Vector2::one);
    auto* popup = popupRect->gameObject()->AddComponent<ZorvStudio::Popup>();
    engine::Image* content =
        Box("CostumeContent", popupRect, {0.02f, 0.03f}, {0.98f, 0.28f}, Color(0.16f, 0.18f, 0.26f, 1.0f));
    popup->popupContent = static_cast<engine::RectTransform*>(content->transform());
    content->gameObject()->SetActive(false);  // shown by the popup
    controller->popup = popup;
    controller->closeButton = TapBox("CostumeClose", content->transform(), {0.86f, 0.78f}, {0.99f, 0.98f},
                                     Color(0.85f, 0.3f, 0.3f, 1.0f), "X", 34.0f);
    engine::RectTransform* viewport = Rect("CostumeScroll", content->transform(), {0.02f, 0.05f}, {0.98f, 0.75f});
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetVertical(false);
    engine::RectTransform* list = Rect("CostumeList", viewport, Vector2::zero, Vector2::one);
    scroll->SetContent(list);
    scroll->SetViewport(viewport);
    controller->scrollRect = scroll;
    controller->contentRect = list;
    int index = 0;
    for (ModelType model : kCostumes) {
        // Cards and sprite groups are filled in the same pass, so an index means the same costume
        // in both lists.
        controller->modelChangeItems.emplace_back(CostumeButton(model, index++, list));
        controller->characterSpriteGroups.push_back(
            {model, engine::Sprite("costume_" + std::string(ModelTypeName(model)))});
    }
    // The controller is handed on before its root wakes. If there is no shop controller at this
    // moment, that link is simply not made.
    brain->modelSelectController = controller;
    if (auto* iap = IapController::Instance()) iap->modelSelectController = controller;
    root->SetActive(true);
}

}  // namespace Game::Content::Ui
