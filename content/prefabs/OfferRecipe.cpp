// The concrete world offers of the level: what each shows on the shared offer parts, and the links
// the reward manager keeps to grant them without a claim.
#include "content/prefabs/OfferRecipe.h"

#include <cmath>
#include <string>

#include "content/models/FaceCamera.h"
#include "content/prefabs/PrefabParts.h"
#include "content/prefabs/RewardRecipe.h"
#include "content/ui/UiBuild.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "game/buildings/cafe/RobotDestinations.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/money/MoneyMagnet.h"
#include "game/carrying/stack/SuperWorkerStacker.h"
#include "game/characters/cafe/CafeCustomerManager.h"
#include "game/characters/staff/SuperWorkerBrain.h"
#include "game/characters/staff/WorkerManager.h"
#include "game/rewards/manager/RewardManager.h"
#include "game/rewards/offers/MoneyBag.h"
#include "game/rewards/offers/MoneyVacuumer.h"
#include "game/rewards/offers/ResourceThrower.h"
#include "game/rewards/offers/SuperWorkerItem.h"
#include "game/rewards/offers/Vehicle.h"
#include "game/state/managers/LayerManager.h"

namespace Game::Content::Prefabs {

namespace {

namespace Idle = ZorvStudio::ArcadeIdleSystem;
using engine::Color;
using engine::Vector3;
using Parts::Look;
using Scripts::Managers::RoomType;

// The gold colour is used for the pizza look alone, while the green below colours the notes of
// both money bags.
const Color kGold(1.0f, 0.78f, 0.15f, 1.0f);
const Color kNoteGreen(0.3f, 0.75f, 0.35f, 1.0f);
// Must stay in step with the tray's shape and the popup text: 40 slots are five layers of eight,
// and the description promises 40 pizzas.
constexpr int kTraySlots = 40;

// Searches inactive managers too, so one that has not woken yet is still found. A manager already
// marked for destruction is passed over, or an offer could be linked to an object about to vanish.
// Returns null when none is left; the recipes below then skip the link and still build their
// offer.
Scripts::RewardManager* LevelRewardManager() {
    for (Scripts::RewardManager* manager : engine::FindObjectsOfType<Scripts::RewardManager>(true))
        if (!manager->gameObject()->destroyRequested()) return manager;
    return nullptr;
}

// The offer's object, inactive until its parts are in.
template <typename T>
T* OfferRoot(const Placement& p, engine::Transform* parent, const std::string& itemId,
             ZorvStudio::RemoteConfigs::RewardType type, RoomType room) {
    // Switched off before the component goes on, so the offer does not wake with empty ids and
    // links. The caller gets it back still inactive and has to end with Finish, or switch it on
    // itself.
    engine::GameObject* go = Parts::Place(p, parent);
    go->SetActive(false);
    T* offer = go->AddComponent<T>();
    offer->itemId = itemId;
    offer->rewardType = type;
    offer->roomType = room;
    // The list starts with the offer's own room as its single entry. A recipe that wants more
    // rooms has to add them before Finish wakes the offer.
    offer->jumpRoomTypes = {room};
    return offer;
}

// The offer is built: its shared parts, then it wakes.
void Finish(Scripts::RewardItem& offer, const std::string& title, const std::string& description) {
    // Titles go in before OfferParts runs, so the shared parts are built from an offer that
    // already has its texts. The recipes read childTransform and waitZone after this call, since
    // those belong to the shared parts.
    offer.popupTitle = title;
    offer.popupDescription = description;
    OfferParts(offer);
    offer.gameObject()->SetActive(true);
}

// A text over the offer, facing the camera, in a world canvas of its own.
engine::TextMeshProUGUI* OfferLabel(engine::Transform* parent, const std::string& name, float height) {
    // Created with a RectTransform from the start, which is what makes the static_cast below
    // valid. The text returned sits on a child of this object, and MoneyBag climbs one parent up
    // from it to reach the canvas.
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    go->SetLayer(Ui::kUiLayer);
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->SetSizeDelta({160.0f, 50.0f});
    // Canvas units are shrunk a hundredfold to world size: the 160 by 50 rectangle becomes 1.6 by
    // 0.5 units under an unscaled parent. The 40-point text shrinks with it.
    rect->SetLocalScale(Vector3::one * 0.01f);
    rect->SetLocalPosition({0.0f, height, 0.0f});
    go->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
    go->AddComponent<Models::FaceCamera>();
    engine::TextMeshProUGUI* text = Ui::Label("Text", rect, {0.0f, 0.0f}, {1.0f, 1.0f}, "", 40.0f);
    // The text is there to be read, so it must not catch pointer input meant for something else.
    text->SetRaycastTarget(false);
    return text;
}

int WorkerLayer() {
    // Gives -1 when there is no layer manager; SuperWorker tests for that and leaves the worker on
    // its default layer.
    auto* layers = Scripts::Managers::LayerManager::Instance();
    return layers ? layers->GetWorkerIndex() : -1;
}

}  // namespace

const engine::Prefab& GoldPizzaItem() {
    // A function-local static, so the prefab is set up on the first call and later callers share
    // it. The currency is looked up inside the builder, when a pizza is made, and not when the
    // prefab is set up.
    static const engine::Prefab pizza("GoldPizzaItem", [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("GoldPizzaItem", parent);
        auto* item = go->AddComponent<Idle::ResourceItem>();
        // Both fields take the same pizza currency, so the item begins at its default. If no
        // currency has that id, both are null.
        item->currency = item->defaultCurrency = Parts::CurrencyNamed("pizza");
        engine::GameObject* look = engine::GameObject::Create("GoldLook", go->transform());
        Look(look, engine::PrimitiveShape::Cylinder, Vector3::zero, {0.55f, 0.06f, 0.55f}, kGold);
        // The gold disc hangs under an object of its own, so the item can switch its golden look
        // through one link.
        item->modelVip = look;
        return go;
    });
    return pizza;
}

void GoldPizza(const Placement& p, engine::Transform* parent) {
    auto* offer = OfferRoot<Scripts::ResourceThrower>(
        p, parent, "gold_pizza", ZorvStudio::RemoteConfigs::RewardType::GoldPizza, RoomType::Factory);
    // Set before Finish, so the item and its currency are already paired when the offer wakes.
    offer->pairedItems = {{GoldPizzaItem(), Parts::CurrencyNamed("pizza")}};
    Finish(*offer, "GOLD PIZZA", "40 golden pizzas for your stack");
    // The tray: five layers of eight on the model, so they grow, bob and shrink with it.
    engine::Transform* model = offer->childTransform.Get();
    for (int i = 0; i < kTraySlots; ++i) {
        engine::GameObject* slot = engine::GameObject::Create(p.name + "Slot" + std::to_string(i + 1), model);
        // Eight steps of 0.785398 radians (45 degrees) close the ring. Slot 39, the last, has 39 %
        // 8 = 7 and 39 / 8 = 4, so it sits at 315 degrees and height 0.15 + 4 * 0.07 = 0.43.
        const float angle = static_cast<float>(i % 8) * 0.785398f;
        slot->transform()->SetLocalPosition(
            {0.35f * std::cos(angle), 0.15f + 0.07f * static_cast<float>(i / 8), 0.35f * std::sin(angle)});
        // Slots are stored from the lowest layer up, so going through the list in order fills the
        // tray from the bottom.
        offer->slots.emplace_back(slot->transform());
    }
    if (auto* manager = LevelRewardManager()) manager->resourceThrower = offer;
}

void MoneyBag(const Placement& p, engine::Transform* parent) {
    auto* bag = OfferRoot<Scripts::MoneyBag>(p, parent, "money_bag", ZorvStudio::RemoteConfigs::RewardType::Money,
                                             RoomType::Factory);
    // The level buildings are built before the offers.
    std::vector<Scripts::Building*> levels;
    // The order of the names matters: the first is the level 2 building and the second the level 3
    // building. Further names are looked up, and logged when wrong, but linked to nothing.
    for (const std::string& name : p.levels) {
        engine::GameObject* go = Parts::ChildNamed(parent, name);
        auto* building = go ? go->GetComponent<Scripts::Building>() : nullptr;
        if (!building)
            engine::Log::Error(engine::StrCat("Level1: \"", p.name, "\" names the level building \"", name,
                                              "\", which is no building"));
        // A name that fails still adds a null, which keeps the positions right. With the first
        // name wrong and the second good, the list is {null, B}, and B still lands in
        // level3Building instead of sliding into level 2.
        levels.push_back(building);
    }
    // The size checks let a placement name no building or just one; the unnamed links keep their
    // defaults.
    if (!levels.empty()) bag->level2Building = levels[0];
    if (levels.size() > 1) bag->level3Building = levels[1];
    Finish(*bag, "MONEY BAG", "A bag of money for your wallet");
    engine::Transform* model = bag->childTransform.Get();
    // Finish has switched the bag on to get its shared parts, so it goes off again while the
    // variants and labels are added. The activation near the end shows it with its lists filled.
    bag->gameObject()->SetActive(false);
    // The old bag is a pile of notes, the new one a sack with notes on top.
    for (int variant = 0; variant < 2; ++variant) {
        // Variant 0 is the old bag and 1 the new one, and this order is also their order in
        // moneyObjects. The UIObjects below follow the same order, so an index means the same bag
        // in both lists.
        engine::GameObject* root = engine::GameObject::Create(variant == 0 ? "OldBag" : "NewBag", model);
        if (variant == 1)
            Look(root, engine::PrimitiveShape::Sphere, {0.0f, 0.35f, 0.0f}, {0.9f, 0.8f, 0.9f},
                 Color(0.6f, 0.45f, 0.25f, 1.0f));
        Scripts::MoneyBag::MoneyObject object;
        object.item = root;
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* note = engine::GameObject::Create("Note" + std::to_string(i + 1), root->transform());
            // Notes are 0.08 thick and stand 0.09 apart, which leaves a thin gap. The old pile has
            // its notes at 0.10, 0.19, 0.28 and 0.37; the new one starts at 0.75, over the sack.
            note->transform()->SetLocalPosition(
                {0.0f, (variant == 0 ? 0.1f : 0.75f) + 0.09f * static_cast<float>(i), 0.0f});
            Look(note, engine::PrimitiveShape::Cube, Vector3::zero, {0.5f, 0.08f, 0.3f}, kNoteGreen);
            // The notes are listed one by one besides their root, from the bottom up, so they can
            // be handled singly.
            object.objects.emplace_back(note);
        }
        bag->moneyObjects.push_back(object);
    }
    // Hung on the offer itself and not on its model, so the value does not grow, bob or shrink
    // with the bag.
    engine::TextMeshProUGUI* value = OfferLabel(bag->transform(), p.name + "Value", 2.2f);
    // Fading covers the whole canvas object, which is the parent of the text.
    bag->fadeObject = value->transform()->parent()->gameObject();
    bag->fadeText = value;
    // Empty objects under the value text, one for each bag variant and in the same order.
    for (const char* name : {"OldBagValue", "NewBagValue"})
        bag->UIObjects.emplace_back(engine::GameObject::Create(name, value->transform()));
    // Without a wait zone the transform link keeps its default, and the scales below are set all
    // the same.
    if (auto* zone = bag->waitZone.Get()) bag->zoneTransform = zone->transform();
    bag->defaultZoneScale = Vector3::one;
    // The bag's zone is a fifth wider along x and z than the default, with its height unchanged.
    bag->bagZoneScale = Vector3(1.2f, 1.0f, 1.2f);
    bag->gameObject()->SetActive(true);
    if (auto* manager = LevelRewardManager()) manager->moneyBag = bag;
}

void SuperWorker(const Placement& p, engine::Transform* parent) {
    auto* offer = OfferRoot<Scripts::SuperWorkerItem>(
        p, parent, "super_worker", ZorvStudio::RemoteConfigs::RewardType::SuperWorker, RoomType::Factory);
    // The factory's worker: it carries pizza from the machine to the counters of its area.
    engine::GameObject* worker = engine::GameObject::Create(p.name + "Worker", parent);
    worker->SetActive(false);
    if (const int layer = WorkerLayer(); layer >= 0) worker->SetLayer(layer);
    // Kinematic, so forces and collisions do not push the body about while the navigation agent
    // moves it.
    worker->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* agent = worker->AddComponent<engine::NavMeshAgent>();
    auto* brain = worker->AddComponent<Scripts::SuperWorkerBrain>();
    brain->agent = agent;
    brain->areaType = Scripts::AreaType::Room1Left;
    brain->gameAreaLevel = Idle::GameAreaLevel::Pizza;
    engine::GameObject* model = engine::GameObject::Create(p.name + "WorkerModel", worker->transform());
    Look(model, engine::PrimitiveShape::Capsule, {0.0f, 0.52f, 0.0f}, {0.8f, 0.5f, 0.8f},
         Color(0.95f, 0.3f, 0.75f, 1.0f));
    // Has to follow Look, which makes the renderer. The search includes inactive objects because
    // the worker is still switched off here; without that the list could stay empty.
    for (engine::Renderer* r : model->GetComponentsInChildren<engine::Renderer>(true))
        brain->modelRenderers.emplace_back(r);
    engine::GameObject* stackObject = engine::GameObject::Create(p.name + "WorkerStack", worker->transform());
    // The carried pile sits at 0.45 height and 0.55 forward, in front of the body.
    stackObject->transform()->SetLocalPosition({0.0f, 0.45f, 0.55f});
    auto* stack = stackObject->AddComponent<Idle::SuperWorkerStacker>();
    // Brain and stack point at each other: this link and the brain's stacker further down must
    // both be set before the worker wakes.
    stack->brain = brain;
    // Pizza is the single currency listed, so it is what this stack takes up.
    stack->collectibleCurrencies = {Parts::CurrencyNamed("pizza")};
    stack->firstStackTransform =
        engine::GameObject::Create(p.name + "WorkerStackPoint", stackObject->transform())->transform();
    stack->groupObject = engine::GameObject::Create(p.name + "WorkerStackGroup", stackObject->transform());
    brain->stacker = stack;
    worker->SetActive(true);
    // The brain is filed under the Pizza area level, the same value it carries in gameAreaLevel;
    // change the two together.
    offer->superWorkerAreaGroups = {{Idle::GameAreaLevel::Pizza, brain}};
    Finish(*offer, "SUPER WORKER", "A fast helper carries your pizzas");
    // Made after Finish because it hangs on the offer's model, so it moves with that model.
    offer->snapPoint = engine::GameObject::Create(p.name + "Snap", offer->childTransform.Get())->transform();
    if (auto* manager = LevelRewardManager()) manager->superWorkerItem = offer;
}

void VehicleOffer(const Placement& p, engine::Transform* parent) {
    auto* offer = OfferRoot<Scripts::Vehicle>(p, parent, "vehicle", ZorvStudio::RemoteConfigs::RewardType::Vehicle,
                                              RoomType::Factory);
    Finish(*offer, "RIDE", "Ride faster for a while");
    // Off again after Finish, so the variants and the name label are in place before the offer is
    // switched back on.
    offer->gameObject()->SetActive(false);
    engine::Transform* model = offer->childTransform.Get();
    struct Variant {
        Scripts::VehicleType type;
        const char* id;
        const char* text;
        Color color;
    };
    // Adding a vehicle takes one more row here. The display text also ends the look's object name,
    // so it should differ from row to row.
    for (const Variant& v :
         {Variant{Scripts::VehicleType::Hoverboard, "hoverboard", "HOVERBOARD", Color(0.3f, 0.8f, 0.95f, 1.0f)},
          Variant{Scripts::VehicleType::Thor, "thor", "THOR", Color(0.75f, 0.75f, 0.8f, 1.0f)},
          Variant{Scripts::VehicleType::Boots, "boots", "BOOTS", Color(0.85f, 0.35f, 0.2f, 1.0f)}}) {
        Scripts::VehicleItem variant;
        variant.vehicleType = v.type;
        variant.id = v.id;
        variant.canvasText = v.text;
        engine::GameObject* look = engine::GameObject::Create(p.name + v.text, model);
        Look(look, engine::PrimitiveShape::Cube, {0.0f, 0.3f, 0.0f}, {0.9f, 0.15f, 0.4f}, v.color);
        // The three looks share one spot and size, so they would overlap if shown together. They
        // start hidden, and the variant's vehicleObjects is the handle for showing its own.
        look->SetActive(false);
        variant.vehicleObjects = {look};
        // The variant is copied into the list, so its fields must be filled before this line.
        offer->vehicleItems.push_back(variant);
    }
    offer->canvasText = OfferLabel(offer->transform(), p.name + "Name", 2.2f);
    offer->gameObject()->SetActive(true);
    if (auto* manager = LevelRewardManager()) manager->vehicle = offer;
}

void VacuumRobot(Scripts::CafeCustomerManager& cafe, const Vector3& at, const Vector3& robotStart,
                 engine::Transform* root) {
    // Built by hand instead of through OfferRoot, since there is no Placement here, just two
    // positions and the level's root. The same rule holds: inactive until the links are set.
    engine::GameObject* go = engine::GameObject::Create("MoneyVacuumer", root);
    go->SetActive(false);
    go->transform()->SetPosition(at);
    auto* offer = go->AddComponent<Scripts::MoneyVacuumer>();
    offer->itemId = "money_vacuumer";
    offer->rewardType = ZorvStudio::RemoteConfigs::RewardType::Vacuumer;
    offer->roomType = RoomType::Cafe;
    offer->jumpRoomTypes = {RoomType::Cafe};

    // The start point hangs on the level's root, apart from the offer, so the robot's place does
    // not depend on the offer being shown. The robot is its child and begins exactly on it.
    engine::Transform* start = engine::GameObject::Create("RobotStart", root)->transform();
    start->SetPosition(robotStart);
    engine::GameObject* robotObject = engine::GameObject::Create("Robot", start);
    robotObject->SetActive(false);
    robotObject->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* robot = robotObject->AddComponent<Scripts::RobotBrain>();
    auto* reach = robotObject->AddComponent<engine::SphereCollider>();
    reach->SetIsTrigger(true);
    reach->SetEnabled(false);  // on while it works
    robot->trigger = reach;
    robot->agent = robotObject->AddComponent<engine::NavMeshAgent>();
    // The agent starts disabled like the reach trigger, so a parked robot neither steers nor
    // collects.
    robot->agent->SetEnabled(false);
    robot->animator = robotObject->AddComponent<engine::Animator>();
    robot->startPoint = start;
    // Needs the worker manager to be built under the root already, though it may still be
    // inactive. The cast gives null when the manager's destinations are of another kind, so that
    // case ends in the same error as a missing manager. The offer is still built after the error.
    if (auto* workers = root->gameObject()->GetComponentInChildren<Scripts::WorkerManager>(true))
        robot->robotDestinations = dynamic_cast<Scripts::RobotDestinations*>(workers->robotDestinations.Get());
    if (!robot->robotDestinations)
        engine::Log::Error("Level1: the café has no robot destinations; the vacuum robot has nowhere to drive");
    // Its trigger's collector: the café's notes fly into the robot and are credited on arrival.
    auto* magnet = robotObject->AddComponent<Idle::MoneyMagnet>();
    // The single group limits the magnet to money. A note takes 0.25 to reach the robot, moved by
    // the Move tween.
    Idle::MoneyMagnet::CurrencyTweenGroup notes;
    notes.currency = Parts::CurrencyNamed("money");
    notes.canCollect = true;
    notes.duration = 0.25f;
    notes.myTweenType = Idle::MoneyMagnet::MyTweenType::Move;
    magnet->currencyTweenGroup = {notes};
    Look(robotObject, engine::PrimitiveShape::Cylinder, {0.0f, 0.2f, 0.0f}, {0.9f, 0.2f, 0.9f},
         Color(0.35f, 0.35f, 0.4f, 1.0f));
    // The small green ball sits 0.25 forward of the centre and shows which way the robot faces.
    Look(robotObject, engine::PrimitiveShape::Sphere, {0.0f, 0.35f, 0.25f}, {0.2f, 0.2f, 0.2f},
         Color(0.2f, 0.9f, 0.4f, 1.0f));
    offer->robotBrain = robot;  // out of sight until its offer shows it

    offer->popupTitle = "VACUUM ROBOT";
    offer->popupDescription = "A robot collects the café's money";
    // Finish is not used because it would wake the offer at once. The trigger, the snap point and
    // the café's link still have to follow OfferParts and come before the activation below.
    OfferParts(*offer);
    offer->rewardTrigger = offer->waitZone ? offer->waitZone->gameObject() : nullptr;
    offer->snapPoint = engine::GameObject::Create("RobotSnap", offer->childTransform.Get())->transform();
    // The café manager is linked before the offer wakes, so the two can find each other from the
    // start.
    cafe.moneyVacuumer.Set(offer);
    go->SetActive(true);
    if (auto* manager = LevelRewardManager()) manager->vacuumer = offer;
}

}  // namespace Game::Content::Prefabs
