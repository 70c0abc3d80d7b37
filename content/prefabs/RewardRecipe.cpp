// The world offers' recipe: where offers may stand, room by room, and the shared look of an offer.
#include "content/prefabs/RewardRecipe.h"

#include <string>

#include "content/prefabs/PrefabParts.h"
#include "content/ui/UiBuild.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/physics/BoxCollider.h"
#include "framework/ui/ButtonChanger.h"
#include "framework/ui/Popup.h"
#include "framework/ui/TimerElement.h"
#include "framework/ui/TimerUI.h"
#include "game/carrying/zones/WaitZone.h"
#include "game/rewards/RewardItem.h"
#include "game/rewards/RewardPoint.h"
#include "game/rewards/manager/RewardManager.h"

namespace Game::Content::Prefabs {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Above the HUD and the staff screen, under the shop that the ticket button may open.
constexpr int kRewardCanvasOrder = 14;
// The name is the lookup key as well as a label: RewardCanvas searches by it before making a
// canvas, so both uses must keep the same word.
constexpr const char* kRewardCanvasName = "RewardCanvas";
const Color kPanelColor(0.12f, 0.14f, 0.22f, 0.95f);
const Color kRewardedColor(0.25f, 0.7f, 0.3f, 1.0f);
const Color kTicketColor(0.95f, 0.7f, 0.2f, 1.0f);
const Color kFreeColor(0.3f, 0.6f, 0.95f, 1.0f);

// Turns the layout's room word into the enum by exact, case-sensitive match. Whatever matches none
// of the three tests becomes Factory, so a new room needs its own line here or its points land in
// the Factory group.
Scripts::Managers::RoomType RoomNamed(const std::string& name) {
    using Scripts::Managers::RoomType;
    if (name == "Cafe") return RoomType::Cafe;
    if (name == "DFactory") return RoomType::DFactory;
    if (name == "DCafe") return RoomType::DCafe;
    return RoomType::Factory;  // the layout reader lets only the four names through
}

// The one canvas of every offer's popup and badge.
engine::RectTransform* RewardCanvas() {
    // The first offer to ask finds nothing and makes the canvas; later offers find that one by
    // name and share it.
    if (engine::GameObject* found = engine::GameObject::Find(kRewardCanvasName))
        return static_cast<engine::RectTransform*>(found->transform());
    return Ui::OverlayCanvas(kRewardCanvasName, kRewardCanvasOrder);
}

// Builds one offer's popup as a full-size rect on the shared canvas, links the parts into the
// Popup component, then binds the buttons that call the offer. The root is named after the offer,
// so "Gift" gives "GiftPopup".
ZorvStudio::Popup* OfferPopup(Scripts::RewardItem& offer, engine::RectTransform* canvas) {
    const std::string& name = offer.gameObject()->name();
    engine::RectTransform* root = Ui::Rect(name + "Popup", canvas, Vector2::zero, Vector2::one);
    // Off while the Popup component is added and linked, so it does not wake with empty fields.
    // The root goes back on once the last field is set.
    root->gameObject()->SetActive(false);
    auto* popup = root->gameObject()->AddComponent<ZorvStudio::Popup>();
    // The offer closes it when another surface opens, sending its skip.
    popup->hidePanelOnPanelOpened = false;
    popup->overlay = Ui::Box("Overlay", root, Vector2::zero, Vector2::one, Color(0.0f, 0.0f, 0.0f, 0.0f));
    popup->overlay->SetRaycastTarget(false);  // a dim only: the joystick keeps its touches
    engine::Image* content = Ui::Box("Content", root, {0.08f, 0.34f}, {0.92f, 0.64f}, kPanelColor);
    popup->popupContent = static_cast<engine::RectTransform*>(content->transform());
    content->gameObject()->SetActive(false);  // shown by the popup
    engine::Transform* box = content->transform();
    // Corners are fractions of the parent box. The title stops at 0.85 across, which keeps it
    // clear of the close button that starts at 0.88.
    popup->titleText = Ui::Label("Title", box, {0.05f, 0.78f}, {0.85f, 0.96f}, "", 44.0f);
    popup->descriptionText = Ui::Label("Description", box, {0.05f, 0.5f}, {0.95f, 0.76f}, "", 30.0f);
    popup->closeButton =
        Ui::TapBox("Close", box, {0.88f, 0.84f}, {0.99f, 0.99f}, Color(0.85f, 0.3f, 0.3f, 1.0f), "X", 36.0f);
    // The three action buttons share one row, from 0.08 to 0.4 in height: this one ends at 0.34,
    // the ticket button spans 0.37 to 0.63 and the free one starts at 0.66. Widening one means
    // moving its neighbours.
    popup->rewardButton = Ui::TapBox("Rewarded", box, {0.05f, 0.08f}, {0.34f, 0.4f}, kRewardedColor, "WATCH AD", 30.0f);
    engine::Button* ticket = Ui::TapBox("Ticket", box, {0.37f, 0.08f}, {0.63f, 0.4f}, kTicketColor, "1", 34.0f);
    auto* changer = ticket->gameObject()->AddComponent<ZorvStudio::ButtonChanger>();
    changer->button = ticket;
    // The label was made by TapBox as a child of the button. The search asks for inactive objects
    // too, because the popup's root is still switched off here.
    changer->text = ticket->gameObject()->GetComponentInChildren<engine::TextMeshProUGUI>(true);
    // One image here, and one sprite in each group below: the groups follow this list, so another
    // image needs another sprite in both groups.
    changer->images = {ticket->gameObject()->GetComponent<engine::Image>()};
    // Enough tickets, then too few.
    changer->buttonGroups = {ZorvStudio::SpriteGroup{{engine::Sprite("TicketButton")}},
                             ZorvStudio::SpriteGroup{{engine::Sprite("TicketButtonShort")}}};
    popup->ticketButtonChanger = changer;
    popup->freeButton = Ui::TapBox("Free", box, {0.66f, 0.08f}, {0.95f, 0.4f}, kFreeColor, "FREE", 30.0f);
    popup->freeButton->gameObject()->SetActive(false);
    root->gameObject()->SetActive(true);

    // The handlers outlive this function, so they keep a Ref and ask it at each tap; if the offer
    // is gone by then, the tap does nothing. Only the rewarded and free buttons get a handler
    // here; close and ticket are handed over through the popup's fields.
    engine::Ref<Scripts::RewardItem> self(&offer);
    popup->rewardButton->onClick.Attach(offer.gameObject(), [self] {
        if (Scripts::RewardItem* item = self.Get()) item->CallReward();
    });
    popup->freeButton->onClick.Attach(offer.gameObject(), [self] {
        if (Scripts::RewardItem* item = self.Get()) item->GetRewardForFree();
    });
    return popup;
}

// Builds the small timer panel near the left edge in the same way as the popup: root off,
// component added and linked, root on again.
ZorvStudio::TimerUI* OfferBadge(Scripts::RewardItem& offer, engine::RectTransform* canvas) {
    const std::string& name = offer.gameObject()->name();
    engine::RectTransform* root = Ui::Rect(name + "Badge", canvas, {0.02f, 0.7f}, {0.2f, 0.76f});
    root->gameObject()->SetActive(false);
    auto* badge = root->gameObject()->AddComponent<ZorvStudio::TimerUI>();
    engine::Image* content = Ui::Box("Content", root, Vector2::zero, Vector2::one, kPanelColor);
    badge->content = static_cast<engine::RectTransform*>(content->transform());
    // The fill strip takes the lowest 12 percent of the badge and the time label starts at 15
    // percent, so the two do not overlap.
    badge->fillImage = Ui::Box("Fill", content->transform(), {0.0f, 0.0f}, {1.0f, 0.12f}, kRewardedColor);
    badge->timeText = Ui::Label("Time", content->transform(), {0.05f, 0.15f}, {0.95f, 0.95f}, "", 30.0f);
    // Out of sight to the left until a timer starts.
    badge->hidePosition = Vector2(-400.0f, 0.0f);
    // The timer element sits on the same root and is linked before the root goes on, so the badge
    // wakes with it in place.
    badge->timerElement = root->gameObject()->AddComponent<ZorvStudio::TimerElement>();
    root->gameObject()->SetActive(true);
    return badge;
}

}  // namespace

// Makes the manager, then one group for each room entry of the placement and one child object for
// each spot in it. Entries are not merged: two for the same room give two groups of the same type.
// With no entries the manager is still made, with an empty list.
void Rewards(const Placement& p, engine::Transform* parent) {
    engine::GameObject* go = Parts::Place(p, parent);
    auto* manager = go->AddComponent<Scripts::RewardManager>();
    for (const RewardPointRoom& room : p.pointGroups) {
        Scripts::RewardPointGroup group;
        group.roomType = RoomNamed(room.room);
        for (const RewardPointSpot& spot : room.points) {
            // The number in the name comes from the layout, not from the loop: placement
            // "Rewards", room "Cafe" and index 2 give "RewardsCafePoint2". An index used twice in
            // one room therefore gives two points the same name.
            engine::GameObject* pointObject =
                engine::GameObject::Create(p.name + room.room + "Point" + std::to_string(spot.index), go->transform());
            pointObject->transform()->SetPosition(spot.position);
            auto* point = pointObject->AddComponent<Scripts::RewardPoint>();
            point->index = spot.index;
            point->roomType = group.roomType;
            // The area belongs to the room entry, so its points all share it. Only the exact word
            // "Donut" selects Donut; any other text, an empty one included, counts as Pizza.
            point->gameAreaLevel = room.area == "Donut" ? ZorvStudio::ArcadeIdleSystem::GameAreaLevel::Donut
                                                        : ZorvStudio::ArcadeIdleSystem::GameAreaLevel::Pizza;
            // A room still to be built lists its points, lent once they are on.
            pointObject->SetActive(room.active);
            group.availablePoints.emplace_back(point);
        }
        // The group is moved into the manager only once its points are all in; each turn of the
        // loop starts with a fresh one.
        manager->rewardPointGroups.push_back(std::move(group));
    }
}

// Works on an offer that already sits on its object, and names each part after that object. World
// parts come first, then the popup and badge, and registration is last, so the manager receives an
// offer whose links are set.
void OfferParts(Scripts::RewardItem& offer) {
    engine::GameObject* go = offer.gameObject();
    const std::string& name = go->name();

    engine::GameObject* model = engine::GameObject::Create(name + "Model", go->transform());
    model->transform()->SetLocalPosition({0.0f, 0.9f, 0.0f});
    Parts::Look(model, engine::PrimitiveShape::Cylinder, Vector3::zero, {1.0f, 0.25f, 1.0f},
                Color(1.0f, 0.8f, 0.2f, 1.0f));
    // The offer's child and the camera's target are the same transform, so whatever moves or turns
    // the model also moves what the camera aims at.
    offer.childTransform = model->transform();
    offer.cameraTarget = model->transform();

    engine::GameObject* zoneObject = engine::GameObject::Create(name + "Zone", go->transform());
    // The trigger and the visible pad share this width and depth, so the pad shows just where the
    // zone reacts. Only the pad's height differs, 0.02 against 1.0.
    const Vector3 zoneSize(2.2f, 1.0f, 2.2f);
    Parts::TriggerBox(zoneObject, zoneSize);
    Parts::Look(zoneObject, engine::PrimitiveShape::Cube, Vector3::zero, {zoneSize.x, 0.02f, zoneSize.z},
                Color(1.0f, 0.8f, 0.2f, 0.6f));
    auto* zone = zoneObject->AddComponent<ZorvStudio::ArcadeIdleSystem::WaitZone>();
    // Picks up the collider that TriggerBox put on this object, so that call has to come before
    // this line.
    zone->trigger = zoneObject->GetComponent<engine::BoxCollider>();
    offer.waitZone = zone;

    offer.rewardTriggerUI =
        engine::GameObject::Create(name + "TriggerUI", go->transform())->AddComponent<Scripts::RewardTriggerUI>();
    auto* cam = engine::GameObject::Create(name + "Camera", go->transform())->AddComponent<engine::VirtualCamera>();
    // A priority below zero keeps this camera behind those at zero or above until its priority is
    // raised.
    cam->priority = -10;
    offer.itemCam = cam;
    auto* particle = go->AddComponent<engine::ParticleSystem>();
    // The particles sit on the offer's own object, so without this they would burst as soon as
    // that object wakes.
    particle->main.playOnAwake = false;
    particle->main.startColor = Color(1.0f, 0.9f, 0.4f, 1.0f);
    particle->main.startSize = 0.15f;
    particle->main.startSpeed = 1.5f;
    particle->main.startLifetime = 0.8f;
    offer.particle = particle;

    engine::RectTransform* canvas = RewardCanvas();
    offer.popup = OfferPopup(offer, canvas);
    offer.timerUI = OfferBadge(offer, canvas);

    // The level's manager, also while the level is still being built (inactive).
    for (Scripts::RewardManager* manager : engine::FindObjectsOfType<Scripts::RewardManager>(true)) {
        // A manager already marked for destruction can still turn up in the search, for instance
        // while one level replaces another. Registering there would lose the offer with it, so the
        // first manager not marked takes it and the search ends.
        if (manager->gameObject()->destroyRequested()) continue;
        manager->rewardItems.emplace_back(&offer);
        return;
    }
    // Reached only when no usable manager was found. The offer keeps the parts built above; it is
    // only missing from a manager's list.
    engine::Log::Warning(
        engine::StrCat("OfferParts: no reward manager is placed; the offer ", name, " is not registered."));
}

}  // namespace Game::Content::Prefabs
