// The recording set: sections in order
//   templates   the conveyor's holder, resource and models, listed in the level's object pool
//   interface   the canvas with its button row, money groups, joystick copy and hand cursor
//   world       the manager, the light, the switch camera and the conveyor
//   wake        the values, links and key bindings, once the level stands
#include "content/prefabs/CreativeRecipe.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/prefabs/PrefabParts.h"
#include "content/prefabs/Prefabs.h"
#include "content/ui/UiBuild.h"
#include "engine/animation/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/rendering/Light.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineFollower.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Joystick.h"
#include "framework/core/events/ObjectEventListener.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/buildings/Building.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/storages/OutputStorage.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/shell/hud/CurrencyUI.h"
#include "game/shell/shop/IAPShop.h"
#include "game/state/managers/InputManager.h"
#include "game/state/wallet/IdleEvents.h"
#include "game/state/wallet/IdleInventory.h"
#include "tools/promo/CreativeButton.h"
#include "tools/promo/CreativeCanvasController.h"
#include "tools/promo/CreativeJoystick.h"
#include "tools/promo/CreativeManager.h"
#include "tools/promo/CreativeResource.h"
#include "tools/promo/CreativeResourceHolder.h"
#include "tools/promo/MoneyUIGroup.h"
#include "tools/promo/MouseFollower.h"
#include "tools/promo/ResourceSpawner.h"
#include "tools/promo/StorageDropPairs.h"

namespace Game::Content::Prefabs {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using namespace Game::Scripts;
namespace Idle = ZorvStudio::ArcadeIdleSystem;

constexpr const char* kManagerName = "CreativeManager";
// Conveyor builds its object under this name and WakeCreativeSet looks it up by the same name
// among the manager's siblings, so both must keep using this constant.
constexpr const char* kConveyorName = "CreativeConveyor";
constexpr const char* kSwitchCameraName = "CreativeSwitchCamera";
// LinkInput searches the stick for this name before it builds anything, so a stick met at a second
// wake keeps the visuals it already has.
constexpr const char* kVisualsName = "JoystickVisuals";
// In world units along x. The path runs from -4 to +4 round the placement, and the visible belt is
// 0.4 longer, so it sticks out 0.2 past both path ends.
constexpr float kBeltLength = 8.0f;

// ---- templates

engine::Prefab ModelOf(const std::string& name, engine::PrimitiveShape shape, Vector3 scale, Color color) {
    // Captured by value, because the prefab keeps this function long after ModelOf's parameters
    // are gone.
    return engine::Prefab(name, [=](engine::Transform* parent) {
        GameObject* go = GameObject::Create(name, parent);
        Parts::Look(go, shape, Vector3::zero, scale, color);
        return go;
    });
}

// ListInPool and FillReferences both read from this one struct, so the level's pool and the
// settings name the same prefabs. A new model has to be added in both places.
struct ConveyorTemplates {
    engine::Prefab holder{"CreativeHolder", [](engine::Transform* parent) {
                              GameObject* go = GameObject::Create("CreativeHolder", parent);
                              auto* follower = go->AddComponent<engine::SplineFollower>();
                              // The holder slides along the path without turning with it, so its
                              // load keeps its own heading.
                              follower->applyRotation = false;
                              go->AddComponent<CreativeResourceHolder>()->splineController = follower;
                              return go;
                          }};
    engine::Prefab resource{"CreativeResource", [](engine::Transform* parent) {
                                GameObject* go = GameObject::Create("CreativeResource", parent);
                                go->AddComponent<CreativeResource>();
                                return go;
                            }};
    // The level's dough, baked into a pizza of the wallet's pizza goods when the set adds it.
    engine::Prefab pizzaItem{"CreativePizzaItem", [](engine::Transform* parent) {
                                 GameObject* go = engine::Instantiate(DoughItem(), parent);
                                 // If the dough has no ResourceItem, the object is handed back
                                 // unchanged, without a baked currency.
                                 if (auto* item = go->GetComponent<Idle::ResourceItem>())
                                     item->bakedCurrency = Parts::CurrencyNamed("pizza");
                                 return go;
                             }};
    engine::Prefab dough =
        ModelOf("CreativeDough", engine::PrimitiveShape::Sphere, {0.5f, 0.3f, 0.5f}, Color(0.96f, 0.9f, 0.74f, 1.0f));
    engine::Prefab pizza = ModelOf("CreativePizza", engine::PrimitiveShape::Cylinder, {0.7f, 0.06f, 0.7f},
                                   Color(0.93f, 0.45f, 0.2f, 1.0f));
    engine::Prefab drink = ModelOf("CreativeDrink", engine::PrimitiveShape::Cylinder, {0.25f, 0.35f, 0.25f},
                                   Color(0.3f, 0.55f, 0.95f, 1.0f));
};

// Built on the first call and kept until the program ends, so a reloaded level gets the same
// prefabs and the reference stays valid.
const ConveyorTemplates& Templates() {
    static const ConveyorTemplates templates;
    return templates;
}

// The level's pool wakes with the level, so templates listed now are ready for the first spawn.
void ListInPool(engine::Transform* root) {
    // Found by name under the level's root, so the pool must already stand there when Creative
    // runs. A pool placed later is missed and the warning below is logged.
    GameObject* poolObject = Parts::ChildNamed(root, "ObjectPool");
    auto* pool = poolObject ? poolObject->GetComponent<ZorvStudio::ZObjectPool>() : nullptr;
    if (!pool) {
        engine::Log::Warning("Creative: the level has no object pool; the conveyor stays empty");
        return;
    }
    const ConveyorTemplates& t = Templates();
    // Pointers into the static templates, so the list itself copies no prefab; the copy is made
    // when the pool's entry is added.
    for (const engine::Prefab* templ : {&t.pizzaItem, &t.holder, &t.resource, &t.dough, &t.pizza, &t.drink})
        pool->initObjects.push_back({*templ, 0});
}

// Works on the settings copy made at wake and replaces whatever references the data held, so a
// prefab named there has no effect. A resource type gets a one-model list here.
void FillReferences(CreativeItemReferences& refs) {
    const ConveyorTemplates& t = Templates();
    refs.creativeResourceObject = t.resource;
    refs.creativeResourceHolderObject = t.holder;
    refs.resourceGroups = {{CreativeResourceType::Dough, {t.dough}, {}},
                           {CreativeResourceType::Pizza, {t.pizza}, {}},
                           {CreativeResourceType::Drink, {t.drink}, {}}};
}

// ---- interface

const Color kButtonColor(0.16f, 0.6f, 0.3f, 1.0f);
// FakeButton tells its two icons apart by comparing with this colour. Were it equal to
// kDiamondColor, both icons would be named "Money".
const Color kMoneyColor(0.35f, 0.8f, 0.35f, 1.0f);
const Color kDiamondColor(0.35f, 0.7f, 0.95f, 1.0f);

// Both anchors sit on one point, so the rectangle keeps its given size instead of stretching with
// the parent. The pivot is that same point: with {0.5, 0} it stands centred on the parent's bottom
// edge and grows upward.
engine::RectTransform* Fixed(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 size) {
    engine::RectTransform* rect = Ui::Rect(name, parent, anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    return rect;
}

// One fake upgrade button: the outer rectangle takes taps and the button scale, the body pulses.
CreativeButton* FakeButton(int index, engine::Transform* row) {
    // Names count from 1 while the index counts from 0, so index 0 becomes "CreativeButton1".
    engine::RectTransform* outer =
        Fixed("CreativeButton" + std::to_string(index + 1), row, {0.0f, 1.0f}, {300.0f, 190.0f});
    GameObject* go = outer->gameObject();
    // Fully transparent: it is there to receive the taps, since the body and its contents are made
    // to ignore them.
    go->AddComponent<engine::Image>()->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    auto* button = go->AddComponent<CreativeButton>();
    // The index is cast straight to the enum, so the order of the buttons in the row is the order
    // of the enum's values.
    button->creativeButtonType = static_cast<Managers::CreativeButtonType>(index);
    button->button = go->AddComponent<engine::Button>();
    // Scaling and pulsing work on two nested transforms, so the two effects multiply. On one
    // transform, the later write would wipe out the earlier one.
    button->scaleMainTransform = outer;
    engine::Image* body = Ui::Box("Body", outer, Vector2::zero, Vector2::one, kButtonColor);
    body->SetRaycastTarget(false);
    button->scalePunchTransform = body->transform();
    button->imagePairs.push_back({body, engine::Sprite("CreativeButtonOn"), engine::Sprite("CreativeButtonOff")});
    button->topText = Ui::Label("Top", body->transform(), {0.0f, 0.55f}, {1.0f, 0.95f}, "", 44.0f);
    engine::RectTransform* icons = Ui::Rect("CurrencyIcon", body->transform(), {0.08f, 0.1f}, {0.3f, 0.48f});
    button->currencyIconParent = icons->gameObject();
    // The order counts for whoever picks an icon by index: money is entry 0, diamonds entry 1.
    for (const Color& color : {kMoneyColor, kDiamondColor})
        button->moneyObjects.push_back(
            Ui::Box(color == kMoneyColor ? "Money" : "Diamond", icons, Vector2::zero, Vector2::one, color)
                ->gameObject());
    button->costText = Ui::Label("Cost", body->transform(), {0.3f, 0.05f}, {0.98f, 0.52f}, "", 48.0f);
    // Runs after the labels and icons exist, so they too let taps through to the outer rectangle.
    // Anything added to the body below this loop would catch taps itself.
    for (auto* graphic : body->gameObject()->GetComponentsInChildren<engine::Graphic>(true))
        graphic->SetRaycastTarget(false);
    return button;
}

// Group 0 is the game's own counter (linked at wake); group 1 a large one of the set's own.
void MoneyGroups(CreativeCanvasController& controller, engine::RectTransform* canvas) {
    // Must be added first: WakeCreativeSet takes the front of the list as the group to tie to the
    // game's counter. Until then it has no counter and no target.
    GameObject* hud = GameObject::Create("HudMoneyGroup", canvas);
    controller.moneyGroups.emplace_back(hud->AddComponent<MoneyUIGroup>());

    // The folder holds the place on screen while the box inside it is what goes into the offset
    // list, so moving the box leaves the folder's anchors alone.
    engine::RectTransform* folder = Ui::Rect("SetMoneyFolder", canvas, {0.3f, 0.8f}, {0.7f, 0.86f});
    engine::Image* back = Ui::Box("SetMoney", folder, Vector2::zero, Vector2::one, Color(0.0f, 0.0f, 0.0f, 0.45f));
    GameObject* counterObject = back->gameObject();
    // Off while the counter's fields are filled in, so the component wakes at SetActive(true) with
    // its currency, icon and text in place.
    counterObject->SetActive(false);
    auto* counter = counterObject->AddComponent<CurrencyUI>();
    counter->currency = Parts::CurrencyNamed("money");
    counter->groupRect = static_cast<engine::RectTransform*>(counterObject->transform());
    counter->icon =
        Ui::Box("SetMoneyIcon", counterObject->transform(), {0.04f, 0.12f}, {0.24f, 0.88f}, kMoneyColor)->transform();
    counter->text = Ui::Label("SetMoneyText", counterObject->transform(), {0.28f, 0.0f}, {0.98f, 1.0f}, "0", 56.0f);
    counterObject->SetActive(true);
    auto* own = folder->gameObject()->AddComponent<MoneyUIGroup>();
    own->parentFolder = folder->gameObject();
    own->goToTransform = counter->icon;
    own->currencyUI = counter;
    controller.moneyGroups.emplace_back(own);
    // The game's own counter is not in this list, so the custom offsets leave it where it is.
    controller.customOffsetTransforms.emplace_back(back->transform());
}

// The copy stands where the game's stick is; its visible part moves by the settings' offset.
CreativeJoystick* JoystickCopy(engine::RectTransform* canvas) {
    // The anchor is the middle of the bottom edge and the pivot matches it, so with the lift of
    // 120 the copy covers heights 120 to 520 and reaches 200 to either side of the centre.
    engine::RectTransform* rect = Fixed("CreativeJoystick", canvas, {0.5f, 0.0f}, {400.0f, 400.0f});
    rect->SetAnchoredPosition({0.0f, 120.0f});
    GameObject* go = rect->gameObject();
    // Stays off after the build. WakeCreativeSet still finds it, because that search includes
    // inactive children.
    go->SetActive(false);
    auto* copy = go->AddComponent<CreativeJoystick>();
    engine::RectTransform* parent = Ui::Rect("CopyParent", rect, Vector2::zero, Vector2::one);
    engine::Image* ring = Ui::Box("CopyRing", parent, Vector2::zero, Vector2::one, Color(1.0f, 1.0f, 1.0f, 0.35f));
    engine::Image* knob =
        Ui::Box("CopyKnob", ring->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, Color(1.0f, 1.0f, 1.0f, 0.85f));
    // Anchored to a single point, the knob has no extent of its own until this gives it 160 by
    // 160.
    static_cast<engine::RectTransform*>(knob->transform())->SetSizeDelta({160.0f, 160.0f});
    // This canvas lies above the game's, so images that took touches here would keep them from the
    // real stick underneath.
    for (engine::Image* image : {ring, knob}) image->SetRaycastTarget(false);
    copy->parentObject_ = parent->gameObject();
    copy->childObject = ring->gameObject();
    copy->innerRectTransform = static_cast<engine::RectTransform*>(knob->transform());
    return copy;
}

// The hand: follows the mouse in screen pixels, taps when a fake button is clicked.
MouseFollower* HandCursor(engine::RectTransform* canvas) {
    // Anchor and pivot are the lower left corner and the size is zero, so the cursor's position is
    // measured straight from that corner, as mouse pixels are.
    engine::RectTransform* rect = Fixed("CreativeCursor", canvas, Vector2::zero, {0.0f, 0.0f});
    auto* cursor = rect->gameObject()->AddComponent<MouseFollower>();
    // Two nested, empty rectangles give the hand two independent scales that multiply: 0.8 on one
    // and 1.5 on the other show it at 1.2.
    engine::RectTransform* tap = Fixed("Tap", rect, {0.5f, 0.5f}, {0.0f, 0.0f});
    engine::RectTransform* size = Fixed("Size", tap, {0.5f, 0.5f}, {0.0f, 0.0f});
    engine::Image* image = Ui::Box("Hand", size, {0.5f, 0.5f}, {0.5f, 0.5f}, Color(1.0f, 0.8f, 0.62f, 1.0f));
    auto* handRect = static_cast<engine::RectTransform*>(image->transform());
    handRect->SetSizeDelta({90.0f, 90.0f});
    handRect->SetPivot({0.5f, 0.5f});
    image->SetRaycastTarget(false);  // taps go through to what lies under the hand
    cursor->scaleParent = tap;
    cursor->scaleParent2 = size;
    return cursor;
}

// ---- world

void Conveyor(const Placement& p, engine::Transform* parent) {
    GameObject* go = GameObject::Create(kConveyorName, parent);
    // Kept off until WakeCreativeSet has given the spawner its settings; switched on earlier, the
    // spawner would wake without them.
    go->SetActive(false);
    go->transform()->SetPosition(p.position);
    auto* spawner = go->AddComponent<ResourceSpawner>();
    auto* path = go->AddComponent<engine::Spline>();
    const float y = 0.55f;
    // Four evenly spaced points, given in world space: with a length of 8 their x offsets are -4,
    // -1.33, 1.33 and 4.
    for (int i = 0; i < 4; ++i)
        path->AddPoint(p.position + Vector3(-kBeltLength * 0.5f + kBeltLength * static_cast<float>(i) / 3.0f, y, 0.0f));
    spawner->conveyorSpline = path;
    // The numbers are indices of path points, the first and the last of the four above. Change the
    // count of points and the 3 has to follow.
    spawner->events = {{0, CreativeControlPointType::StartPoint}, {3, CreativeControlPointType::EndPoint}};
    GameObject* start = GameObject::Create("StartPoint", go->transform());
    // The same spot as path point 0, so what starts here is already on the path.
    start->transform()->SetPosition(p.position + Vector3(-kBeltLength * 0.5f, y, 0.0f));
    spawner->startPoint = start->transform();
    spawner->folder = GameObject::Create("Holders", go->transform())->transform();
    GameObject* belt = GameObject::Create("Belt", go->transform());
    // The box is 0.5 high and centred at 0.25, so its top lies at 0.5, just under the path's
    // height of 0.55.
    Parts::Look(belt, engine::PrimitiveShape::Cube, {0.0f, 0.25f, 0.0f}, {kBeltLength + 0.4f, 0.5f, 1.2f},
                Color(0.3f, 0.3f, 0.33f, 1.0f));
    // Collected from the whole subtree, so it does not matter whether Look puts the renderer on
    // the belt itself or on a child.
    for (engine::Renderer* renderer : belt->GetComponentsInChildren<engine::Renderer>(true))
        spawner->tileRenderers.emplace_back(renderer);
}

// ---- wake

template <typename T>
T* Named(engine::Transform* root, const std::string& name) {
    // Inactive objects count too, so a building not yet bought is found. With duplicate names the
    // first one met wins.
    for (T* found : root->gameObject()->GetComponentsInChildren<T>(true))
        if (found->gameObject()->name() == name) return found;
    return nullptr;
}

// Named plus a warning that tells which field of the data is wrong. The result can still be null,
// and the caller decides whether to drop the entry or keep its place.
template <typename T>
T* Linked(engine::Transform* root, const std::string& name, const std::string& field) {
    T* found = Named<T>(root, name);
    if (!found)
        engine::Log::Warning("Creative: " + field + " names nothing of the level (\"" + name + "\"); it is skipped");
    return found;
}

// Adds one binding to the manager for an entry of the data. An unknown key name becomes None, and
// an unknown action leaves the binding without a handler; neither is reported here.
void BindKey(CreativeManager& manager, const CreativeKeyEntry& entry) {
    KeyBindingStruct& binding = manager.keyBindings.emplace_back();
    binding.keyCode = KeyFromName(entry.key).value_or(engine::KeyCode::None);
    binding.info = entry.info;
    const std::string& a = entry.action;
    // Copied out so the handlers don't depend on the entry, which belongs to the data. Actions
    // that take no number ignore it.
    const int n = entry.argument;
    CreativeManager* m = &manager;  // the event is the manager's own
    if (a == "EarnMoney")
        binding.onPressed.Attach(m, [m] { m->EarnMoney(); });
    else if (a == "GetModel")
        binding.onPressed.Attach(m, [m, n] { m->GetModel(n); });
    else if (a == "GetVehicle")
        binding.onPressed.Attach(m, [m, n] { m->GetVehicle(n); });
    else if (a == "OpenBuildings")
        binding.onPressed.Attach(m, [m, n] { m->OpenBuildings(n); });
    else if (a == "SleepAllSaucers")
        binding.onPressed.Attach(m, [m] { m->SleepAllSaucers(); });
    else if (a == "OpenWalls")
        binding.onPressed.Attach(m, [m, n] { m->OpenWalls(n); });
    else if (a == "TriggerJumpGroup")
        binding.onPressed.Attach(m, [m, n] { m->TriggerJumpGroup(n); });
    else if (a == "AddResourceItem")
        binding.onPressed.Attach(m, [m] { m->AddResourceItem(); });
    else if (a == "SwitchCamera")
        binding.onPressed.Attach(m, [m] { m->SwitchCamera(); });
}

// Turns the names in the data into references to the level's objects, so it must run once those
// objects exist. A name that matches nothing costs a warning and the rest is still linked.
void LinkLevel(CreativeManager& manager, const CreativeSetLinks& links, engine::Transform* root) {
    for (size_t g = 0; g < links.buildingGroups.size(); ++g) {
        // Added before its buildings are looked up, so a group with no match stays as an empty one
        // and the groups after it keep their numbers.
        BuildingGroups& group = manager.groups.emplace_back();
        for (size_t k = 0; k < links.buildingGroups[g].size(); ++k) {
            const CreativeGroupEntry& entry = links.buildingGroups[g][k];
            const std::string field = "links.buildingGroups[" + std::to_string(g) + "][" + std::to_string(k) + "]";
            // A missing building is left out together with its delay; the others in the group keep
            // theirs.
            if (Building* building = Linked<Building>(root, entry.building, field))
                group.buildingGroups.push_back({building, entry.delay});
        }
    }
    // Unlike the jump pairs below, a missing storage leaves no gap: if entry 0 is not found, entry
    // 1 becomes the first in the list.
    for (size_t i = 0; i < links.outputStorages.size(); ++i)
        if (auto* storage = Linked<Idle::OutputStorage>(root, links.outputStorages[i],
                                                        "links.outputStorages[" + std::to_string(i) + "]"))
            manager.references.outputStorages.emplace_back(storage);
    // Creative puts this component on the manager's own object, so no search through the level is
    // needed.
    if (auto* pairs = manager.GetComponent<StorageDropPairs>()) {
        for (size_t i = 0; i < links.jumpPairs.size(); ++i) {
            const std::string field = "links.jumpPairs[" + std::to_string(i) + "]";
            // Either side may come back null and the pair is still added: with a wrong name in
            // pair 0, pair 1 stays at index 1.
            auto* output = Linked<Idle::OutputStorage>(root, links.jumpPairs[i].output, field + ".output");
            auto* input = Linked<Idle::InputStorage>(root, links.jumpPairs[i].input, field + ".input");
            // A pair keeps its place in the list, so the key's index still names the pair it meant.
            pairs->jumpList.storageJumpGroups.push_back({output, input});
        }
    }
}

// The set films through the chef's follow rig, so that rig is the one the set tags and moves.
void LinkCameras(CreativeManager& manager, engine::Transform* root) {
    PlayerRefs* refs = nullptr;
    // The first player found is enough, so the loop leaves after one round; with no player, refs
    // stays null and the lines below cope with that.
    for (PlayerRefs* found : root->gameObject()->GetComponentsInChildren<PlayerRefs>(true)) {
        refs = found;
        break;
    }
    engine::VirtualCamera* follow = refs ? refs->playerCamera.Get() : nullptr;
    if (follow) follow->gameObject()->SetTag("FollowerCam");
    // The side camera starts from the rig's lens, target and offset. Without a rig it keeps its
    // own lens and gets a zero offset; without a player it has no target.
    if (auto* side = manager.references.switchCam.Get()) {
        if (follow) side->lens = follow->lens;
        side->follow = refs ? refs->playerTransform.Get() : nullptr;
        side->followOffset = follow ? follow->followOffset : Vector3::zero;
    }
}

// The game's stick gets visuals the copy can mirror, and the input manager the set's parts.
void LinkInput(CreativeJoystick* copy, MouseFollower* cursor, GameObject* hand) {
    auto* input = Managers::InputManager::Existing();
    engine::Joystick* stick = engine::Joystick::Find(std::string(Managers::InputManager::kJoystickName));
    // Checked before anything is changed, so without one of the two neither the stick nor the
    // manager is half linked.
    if (!input || !stick) {
        engine::Log::Warning(
            "Creative: no input manager or movement stick; the joystick copy and cursor stay as built");
        return;
    }
    // Visuals left from an earlier wake are reused; building them again would stack a second ring
    // and knob on the stick.
    GameObject* visuals = Parts::ChildNamed(stick->transform(), kVisualsName);
    if (!visuals) {
        engine::RectTransform* rect = Ui::Rect(kVisualsName, stick->transform(), Vector2::zero, Vector2::one);
        visuals = rect->gameObject();
        engine::Image* ring = Ui::Box("Ring", rect, Vector2::zero, Vector2::one, Color(1.0f, 1.0f, 1.0f, 0.35f));
        engine::Image* knob =
            Ui::Box("Knob", ring->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, Color(1.0f, 1.0f, 1.0f, 0.85f));
        static_cast<engine::RectTransform*>(knob->transform())->SetSizeDelta({160.0f, 160.0f});
        for (engine::Image* image : {ring, knob}) image->SetRaycastTarget(false);
        // From here the stick moves the new knob. This has to come before the copy is linked,
        // because the copy takes stick->handle() as the thing to follow.
        stick->SetHandle(static_cast<engine::RectTransform*>(knob->transform()));
    }
    if (copy) {
        copy->followRectTransform = stick->handle();
        if (GameObject* ring = Parts::ChildNamed(visuals->transform(), "Ring"))
            copy->followImage = ring->GetComponent<engine::Image>();
    }
    // These three are overwritten at each wake, so a manager that outlives a level points at the
    // newest set and not at the one that went with the old level.
    input->parentObject = visuals;
    input->creativeJoystick = copy;
    input->mouseFollower = cursor;
    // Groups of a set built before (a reloaded level) read empty now and would shift the numbers.
    std::erase_if(input->handGroups, [](const Managers::JoystickHandGroup& g) {
        // A group goes only when all three hands are empty; one with a single living hand stays.
        return !g.followerHand && !g.staticHand && !g.dynamicHand;
    });
    // Looks for this very hand, so linking the same one twice does not list it twice.
    const bool known =
        std::any_of(input->handGroups.begin(), input->handGroups.end(),
                    [hand](const Managers::JoystickHandGroup& g) { return g.followerHand.Get() == hand; });
    // The set brings just a following hand, so the other two places stay null.
    if (!known) input->handGroups.push_back({nullptr, nullptr, hand});
}

}  // namespace

// First of two steps: it builds the parts but leaves the manager and the conveyor off, since the
// objects they refer to may not stand yet. WakeCreativeSet does the linking and switches them on.
void Creative(const Placement& p, engine::Transform* parent) {
    GameObject* go = Parts::Place(p, parent);
    // Given the level's root and not the set's own object, because the pool belongs to the level.
    ListInPool(parent);

    GameObject* managerObject = GameObject::Create(kManagerName, go->transform());
    // Being off is also the mark of a set not yet woken: WakeCreativeSet passes over an active
    // manager, so switching it on here would leave the set unlinked.
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<CreativeManager>();
    manager->dontDestroy = false;  // the set belongs to its level
    manager->references.audioSource = managerObject->AddComponent<engine::AudioSource>();
    managerObject->AddComponent<StorageDropPairs>();

    // The default sun's turn, so the set lights the level as the game does until told otherwise.
    GameObject* sun = GameObject::Create("Directional Light", go->transform());
    // Set in world space, so a turned placement does not turn the light with it.
    sun->transform()->SetRotation(engine::Quaternion::Euler(50.0f, -30.0f, 0.0f));
    sun->AddComponent<engine::Light>()->type = engine::LightType::Directional;

    GameObject* side = GameObject::Create(kSwitchCameraName, go->transform());
    auto* switchCam = side->AddComponent<engine::VirtualCamera>();
    // The camera keeps the rotation it is given instead of turning towards its target.
    switchCam->aimMode = engine::AimMode::DoNothing;
    switchCam->priority = 0;
    manager->references.switchCam = switchCam;

    // Built beside the manager under the same parent, which is where WakeCreativeSet looks for it.
    Conveyor(p, go->transform());

    // A canvas of its own at the top of the screen's list, above the game's.
    engine::RectTransform* canvas = Ui::OverlayCanvas("CreativeCanvas", 60);
    // The controller gathers the buttons, their layout and the money groups, and is the one handle
    // the manager gets on the canvas.
    auto* controller = canvas->gameObject()->AddComponent<CreativeCanvasController>();
    engine::RectTransform* row = Ui::Rect("ButtonRow", canvas, {0.03f, 0.3f}, {0.97f, 0.4f});
    controller->layout = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    for (int i = 0; i < 3; ++i) controller->buttons.emplace_back(FakeButton(i, row));
    MoneyGroups(*controller, canvas);
    // The results of this call and the next are not kept; at wake both parts are found again by
    // type among the canvas's children.
    JoystickCopy(canvas);
    HandCursor(canvas);
    // The canvas is not created under the set's object, so a search below the root need not meet
    // it. WakeCreativeSet reaches it, and the joystick copy and cursor on it, through this
    // reference.
    manager->references.creativeCanvasController = controller;
}

// Second step, to be called once the level is built, since it finds buildings, storages and the
// player under root. The manager and the conveyor are switched on only after their links are set.
void WakeCreativeSet(const CreativeSetData& data, engine::Transform* root) {
    for (CreativeManager* manager : root->gameObject()->GetComponentsInChildren<CreativeManager>(true)) {
        // An active manager was woken before. Going through it again would add its groups,
        // storages and key bindings a second time.
        if (manager->gameObject()->activeSelf()) continue;
        // Each level build gets its own copy: the set writes back into its values as it runs.
        auto settings = std::make_shared<CreativeSettings>(data.settings);
        FillReferences(settings->references);
        // The spawner gets this same object further down, so a value changed through the manager
        // is what the conveyor reads too.
        manager->item = settings;
        manager->references.resourceObject = Templates().pizzaItem;
        LinkLevel(*manager, data.links, root);
        for (const CreativeKeyEntry& entry : data.keyBindings) BindKey(*manager, entry);
        LinkCameras(*manager, root);

        CreativeCanvasController* controller = manager->references.creativeCanvasController.Get();
        engine::Transform* canvas = controller ? controller->transform() : nullptr;
        // The front group is the one MoneyGroups left empty for the game's counter. With no shop
        // or no counter it simply stays unlinked.
        if (controller && !controller->moneyGroups.empty()) {
            MoneyUIGroup* hudGroup = controller->moneyGroups.front().Get();
            // Searched for in the whole scene, because the shop belongs to the game's interface
            // and need not lie under root.
            IAPShop* shop = engine::FindObjectOfType<IAPShop>();
            if (CurrencyUI* counter = shop ? shop->moneyUI.Get() : nullptr; hudGroup && counter) {
                hudGroup->currencyUI = counter;
                hudGroup->goToTransform = counter->icon;
            }
        }
        // A missing controller turns canvas, cursor and size null one after another, and LinkInput
        // is then called with nulls instead of the wake breaking off.
        MouseFollower* cursor = canvas ? canvas->gameObject()->GetComponentInChildren<MouseFollower>(true) : nullptr;
        engine::Transform* size = cursor ? cursor->scaleParent2.Get() : nullptr;
        LinkInput(canvas ? canvas->gameObject()->GetComponentInChildren<CreativeJoystick>(true) : nullptr, cursor,
                  size ? Parts::ChildNamed(size, "Hand") : nullptr);

        // A producer unlocked later takes the gameplay values too.
        if (auto* events = engine::FindObjectOfType<Idle::IdleEvents>()) {
            // Added while the manager is still off, so the listener wakes with its event and
            // response already set.
            auto* listener = manager->gameObject()->AddComponent<ZorvStudio::ObjectEventListener>();
            listener->gameEvent = events->onBuildingUnlock;
            // The response holds a reference that reads null once the manager is destroyed, so an
            // unlock raised after that does nothing; a plain pointer would dangle.
            engine::Ref<CreativeManager> ref(manager);
            listener->eventResponse.Attach([ref](engine::Ref<engine::Object> unlocked) {
                if (CreativeManager* m = ref.Get()) m->OnBuildingUnlocked(unlocked.Get());
            });
        }

        engine::Transform* set = manager->transform()->parent();
        if (GameObject* conveyor = set ? Parts::ChildNamed(set, kConveyorName) : nullptr) {
            // Must come before SetActive, so the spawner already has its settings when it wakes.
            conveyor->GetComponent<ResourceSpawner>()->creativeItem = settings;
            conveyor->SetActive(true);
        }
        // Last of all, so the manager wakes with its settings, links and keys complete. It also
        // marks the set as done for a later call.
        manager->gameObject()->SetActive(true);
    }
}

}  // namespace Game::Content::Prefabs
