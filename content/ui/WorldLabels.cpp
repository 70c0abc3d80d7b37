/*
 * Builds small world-space canvases under gameplay objects and hands their parts to the components
 * that drive them. Each public method follows one path: WorldCanvas makes the scaled canvas, the
 * Ui builders fill it in fractions of its size, Untappable turns off its taps, and the pointers go
 * into the zone, stacker, stack or courier. Untappable has to come after the last child is added,
 * because it reaches only graphics that already exist.
 */
#include "content/ui/WorldLabels.h"

#include <string>

#include "content/models/FaceCamera.h"
#include "content/ui/UiBuild.h"
#include "engine/ui/Canvas.h"

namespace Game::Content::Models {

namespace {

using engine::Color;
using engine::Vector2;

// A world canvas of `width` x `height` canvas units under `parent`; nothing on it takes taps.
engine::RectTransform* WorldCanvas(const std::string& name, engine::Transform* parent, float width, float height) {
    // Ui::Rect is not used here because this size is in canvas units, not fractions of a parent.
    // Scaled by kUnit, 160 x 90 units become 1.6 x 0.9 metres under an unscaled parent.
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    go->SetLayer(Ui::kUiLayer);
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->SetSizeDelta({width, height});
    rect->SetLocalScale({WorldLabels::kUnit, WorldLabels::kUnit, WorldLabels::kUnit});
    go->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
    return rect;
}

// World labels are to be read, never tapped: a tap on them must still move the chef.
void Untappable(engine::GameObject* root) {
    // The true argument includes inactive children. Parts such as the reward text, the lock and
    // the request bubbles are already hidden by now, and would otherwise take taps once shown.
    for (engine::Graphic* graphic : root->GetComponentsInChildren<engine::Graphic>(true))
        graphic->SetRaycastTarget(false);
}

}  // namespace

void WorldLabels::ZonePanel(ZorvStudio::ArcadeIdleSystem::DropZone& zone, const engine::Vector3& size) {
    // Dividing by kUnit cancels the canvas's scale: a pad 2 metres wide gives 200 units, which is
    // 2 metres again. The canvas's height comes from z because it will lie flat; y is not used.
    engine::RectTransform* canvas =
        WorldCanvas(zone.gameObject()->name() + "Panel", zone.transform(), size.x / kUnit, size.z / kUnit);
    // Flat on the pad, just above it, its top towards the far side.
    canvas->SetLocalPosition({0.0f, 0.03f, 0.0f});
    // A quarter turn about x points the canvas's up along the zone's z axis, matching the height
    // taken from size.z.
    canvas->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    engine::Transform* root = canvas;
    auto* background = Ui::Box("Background", root, {0.0f, 0.0f}, {1.0f, 1.0f}, Color(0.1f, 0.2f, 0.4f, 0.45f));
    // The fill comes after the background, so it is drawn over it, and covers the whole pad. The
    // fill amount counts only for the Filled type; at 0 nothing shows, and at 0.5 half the pad's
    // depth is covered.
    auto* fill = Ui::Box("Fill", root, {0.0f, 0.0f}, {1.0f, 1.0f}, Color(0.35f, 0.9f, 0.45f, 0.75f));
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Vertical);
    fill->SetFillAmount(0.0f);
    engine::GameObject* currency = Ui::Rect("Currency", root, {0.0f, 0.2f}, {1.0f, 0.62f})->gameObject();
    auto* icon = Ui::Box("Icon", currency->transform(), {0.08f, 0.1f}, {0.3f, 0.9f}, Color(0.35f, 0.8f, 0.4f, 1.0f));
    auto* cost = Ui::Label("Cost", currency->transform(), {0.3f, 0.0f}, {1.0f, 1.0f}, "", 70.0f);
    // The reward takes the same band as the currency, 0.2 to 0.62, so the two should not show
    // together; the panel starts with the price. The lock likewise sits in the upgrade text's band
    // and starts hidden.
    engine::GameObject* reward = Ui::Rect("Reward", root, {0.0f, 0.2f}, {1.0f, 0.62f})->gameObject();
    auto* rewardText = Ui::Label("RewardText", reward->transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, "", 60.0f);
    reward->SetActive(false);
    auto* upgrade = Ui::Label("Upgrade", root, {0.0f, 0.66f}, {1.0f, 0.95f}, "", 34.0f);
    auto* lock = Ui::Box("Lock", root, {0.4f, 0.66f}, {0.6f, 0.95f}, Color(0.25f, 0.25f, 0.3f, 1.0f));
    lock->gameObject()->SetActive(false);
    Untappable(canvas->gameObject());

    auto& ui = zone.zoneUI;
    ui.backgroundImage = background;
    ui.fillBarImage = fill;
    ui.currencyContainer = currency;
    ui.iconImage = icon;
    ui.costText = cost;
    ui.rewardContainer = reward;
    ui.rewardText = rewardText;
    ui.upgradeText = upgrade;
    ui.lockImage = lock;
}

void WorldLabels::RequestBubbles(Scripts::CustomerStacker& stacker, engine::GameObject* customer) {
    engine::RectTransform* canvas = WorldCanvas(customer->name() + "Bubbles", customer->transform(), 160.0f, 90.0f);
    canvas->SetLocalPosition({0.0f, 2.0f, 0.0f});
    canvas->gameObject()->AddComponent<FaceCamera>();
    // Pizzas first, then drinks: the icons in the goods' colours.
    const Color icons[2] = {Color(0.9f, 0.45f, 0.15f, 1.0f), Color(0.3f, 0.6f, 0.95f, 1.0f)};
    // The index ties everything together: 0 is pizza, from 0 to 0.48 of the width, and 1 is drink,
    // from 0.52 to 1. The same index picks the entry in resVars, which must already hold both.
    for (int i = 0; i < 2; ++i) {
        const float left = i == 0 ? 0.0f : 0.52f;
        engine::GameObject* bubble = Ui::Box(i == 0 ? "PizzaRequest" : "DrinkRequest", canvas, {left, 0.0f},
                                             {left + 0.48f, 1.0f}, Color(1.0f, 1.0f, 1.0f, 0.95f))
                                         ->gameObject();
        Ui::Box("Icon", bubble->transform(), {0.08f, 0.2f}, {0.45f, 0.8f}, icons[i]);
        auto* count = Ui::Label("Count", bubble->transform(), {0.45f, 0.0f}, {1.0f, 1.0f}, "", 56.0f,
                                Color(0.1f, 0.1f, 0.12f, 1.0f));
        // Each bubble is hidden on its own while the canvas stays active, so either request can be
        // shown without the other.
        bubble->SetActive(false);
        stacker.resVars[i].requestObject = bubble;
        stacker.resVars[i].capacityText = count;
    }
    Untappable(canvas->gameObject());
}

void WorldLabels::MaxSign(ZorvStudio::ArcadeIdleSystem::IdleStack& stack) {
    engine::RectTransform* canvas = WorldCanvas("MaxSign", stack.transform(), 120.0f, 50.0f);
    canvas->gameObject()->AddComponent<FaceCamera>();
    Ui::Box("Back", canvas, {0.0f, 0.0f}, {1.0f, 1.0f}, Color(0.9f, 0.15f, 0.15f, 0.95f));
    Ui::Label("Text", canvas, {0.0f, 0.0f}, {1.0f, 1.0f}, "MAX", 40.0f);
    Untappable(canvas->gameObject());
    // Hiding the canvas itself takes the back and the text with it, so capacityObject is the
    // single switch for the whole sign.
    canvas->gameObject()->SetActive(false);
    stack.capacityObject = canvas->gameObject();
}

void WorldLabels::CourierBubble(Scripts::CourierTask& courier, engine::GameObject* van) {
    engine::RectTransform* canvas = WorldCanvas(van->name() + "Bubble", van->transform(), 90.0f, 90.0f);
    canvas->SetLocalPosition({0.0f, 3.0f, 0.0f});
    canvas->gameObject()->AddComponent<FaceCamera>();
    engine::GameObject* bubble =
        Ui::Box("PizzaRequest", canvas, {0.0f, 0.0f}, {1.0f, 1.0f}, Color(1.0f, 1.0f, 1.0f, 0.95f))->gameObject();
    // Icon and count split the bubble at 0.45 of its width, as in RequestBubbles, but the single
    // bubble fills its canvas, 0.9 metres square.
    Ui::Box("Icon", bubble->transform(), {0.08f, 0.2f}, {0.45f, 0.8f}, Color(0.75f, 0.6f, 0.4f, 1.0f));
    auto* count =
        Ui::Label("Count", bubble->transform(), {0.45f, 0.0f}, {1.0f, 1.0f}, "", 56.0f, Color(0.1f, 0.1f, 0.12f, 1.0f));
    Untappable(canvas->gameObject());
    // The courier gets the canvas rather than the box inside it, so switching customerRequest
    // affects the whole label.
    courier.customerRequest = canvas->gameObject();
    courier.currentCapacityText = count;
}

}  // namespace Game::Content::Models
