// The café's offers, placed around the café room: the receptionist behind the reception desk, the
// birthday party in the north of the room (a decoration and a three-seat party table with its
// cake, bought in turn after the second café table, and the birthday person waiting at the party
// entrance), and the VIPs who walk in through the doorway to the VIP offer and back out.
//
// Sections: shared parts; receptionist; party; VIPs; links.
#include <cmath>
#include <string>

#include "content/prefabs/PrefabParts.h"
#include "content/prefabs/Prefabs.h"
#include "content/prefabs/RewardRecipe.h"
#include "content/ui/UiBuild.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineFollower.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/TimerElement.h"
#include "game/buildings/cafe/ChairGroup.h"
#include "game/buildings/cafe/CustomerDesk.h"
#include "game/buildings/cafe/Plate.h"
#include "game/carrying/money/MoneySpawner.h"
#include "game/carrying/money/PointRandomizer.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/storages/VipInputStorage.h"
#include "game/carrying/zones/SnapZone.h"
#include "game/characters/brains/SimpleMovement.h"
#include "game/characters/cafe/CafeCustomerManager.h"
#include "game/characters/cafe/CustomerMovement.h"
#include "game/characters/cafe/RoomCustomerBrain.h"
#include "game/characters/customers/CustomerAnimator.h"
#include "game/characters/looks/CharacterAnimator.h"
#include "game/characters/player/Character.h"
#include "game/rewards/offers/CafeReception.h"
#include "game/rewards/offers/PartyController.h"
#include "game/rewards/offers/PartyCustomerController.h"
#include "game/rewards/offers/PartyItem.h"
#include "game/rewards/offers/VipBrain.h"
#include "game/rewards/offers/VipCustomerController.h"

namespace Game::Content::Prefabs::Parts {

namespace {

namespace Idle = ZorvStudio::ArcadeIdleSystem;
using engine::Color;
using engine::Vector3;
using Scripts::Managers::RoomType;
using CustomerType = Scripts::Characters::CustomerType;

const Color kSkin(0.98f, 0.8f, 0.66f, 1.0f);
const Color kStaffColor(0.2f, 0.3f, 0.6f, 1.0f);
const Color kBirthdayColor(0.95f, 0.35f, 0.6f, 1.0f);
const Color kVipColor(0.15f, 0.15f, 0.18f, 1.0f);
const Color kGold(1.0f, 0.8f, 0.2f, 1.0f);
const Color kTableColor(0.95f, 0.95f, 0.92f, 1.0f);
const Color kPartyChairColor(0.9f, 0.4f, 0.55f, 1.0f);

// Where the party and the VIPs stand, in the café room (x -31 to -15, z -15 to 3).
const Vector3 kPartyDecorAt(-25.5f, 0.0f, 1.5f);
// The table stands 3 m east of the decoration. With both footprints 2.5 m wide, half a metre stays
// free between them, so check PartyBuilding's size before moving either.
const Vector3 kPartyTableAt(-22.5f, 0.0f, 1.0f);
const Vector3 kPartyEntranceAt(-17.5f, 0.0f, -1.5f);
const Vector3 kGuestSpawnAt(-16.5f, 0.0f, -5.0f);
const Vector3 kReceptionOfferAt(-19.0f, 0.0f, -12.2f);
const Vector3 kReceptionistAt(-19.0f, 0.0f, -13.9f);
// The VIPs' way: in through the doorway to the offer, round and back out.
const std::vector<Vector3> kVipPath = {
    {-12.5f, 0.0f, -4.6f}, {-16.5f, 0.0f, -4.6f}, {-18.5f, 0.0f, -7.4f}, {-16.5f, 0.0f, -5.4f}, {-12.5f, 0.0f, -5.4f}};
// Index into kVipPath, here (-18.5, 0, -7.4). The offer stands on this point and the followers'
// stop trigger is set at it, so adding or removing points before it means changing this too.
constexpr size_t kVipStop = 2;
// Distance of the seats from the table's middle line, north or south. The plates, the hats and the
// money area are derived from it.
constexpr float kPartySeatGap = 1.1f;

// ---- shared parts

// A person of one body capsule (so its first renderer is all of it) and a head above.
engine::GameObject* Person(const std::string& name, engine::Transform* parent, const Vector3& at, Color body) {
    // Makes just the capsule. Callers add the head and hat afterwards, and that order keeps the
    // body the first renderer.
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    // A world position, so the parent's own place does not shift the person.
    go->transform()->SetPosition(at);
    Look(go, engine::PrimitiveShape::Capsule, {0.0f, 0.7f, 0.0f}, {0.6f, 0.7f, 0.6f}, body);
    return go;
}

// Gives a person the same thin agent without avoidance that the café customer has, so people
// meeting at one spot don't push each other off it. It is returned disabled: Receptionist enables
// its own at once, while CustomerParts leaves it off.
engine::NavMeshAgent* Walker(engine::GameObject* go, float speed) {
    auto* agent = go->AddComponent<engine::NavMeshAgent>();
    agent->SetEnabled(false);
    agent->SetRadius(0.1f);
    agent->SetSpeed(speed);
    agent->SetAcceleration(20.0f);
    agent->SetAngularSpeed(720.0f);
    agent->SetObstacleAvoidanceType(engine::ObstacleAvoidanceType::NoObstacleAvoidance);
    return agent;
}

// A café customer's parts on a person: walking, its animator and its brain.
Scripts::RoomCustomerBrain* CustomerParts(engine::GameObject* go, CustomerType type) {
    // A default pace of 3 m/s; PartyGuest raises it to 4 through the brain's agent.
    auto* agent = Walker(go, 3.0f);
    auto* follower = go->AddComponent<engine::SplineFollower>();
    // Off at first, like the agent, as both would move the same transform. Vip later fetches this
    // follower from the object to give it a path.
    follower->SetEnabled(false);
    auto* anim = go->AddComponent<Scripts::CustomerAnimator>();
    // The animator sits on the person itself, since there is one look here and no RandomCustomer
    // to choose between several.
    anim->animator = go->AddComponent<engine::Animator>();
    anim->myHand = engine::GameObject::Create(go->name() + "Hand", go->transform())->transform();
    auto* movement = go->AddComponent<Scripts::CustomerMovement>();
    movement->agent = agent;
    movement->customerType = type;
    auto* brain = go->AddComponent<Scripts::RoomCustomerBrain>();
    brain->customerMovement = movement;
    brain->splineController = follower;
    brain->customerAnimator = anim;
    brain->agent = agent;
    brain->customerType = type;
    return brain;
}

// A text over the world, turned to the camera like the level's progress bar.
engine::TextMeshProUGUI* WorldText(const std::string& name, engine::Transform* parent, const Vector3& localAt) {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    go->SetLayer(Ui::kUiLayer);
    go->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->SetSizeDelta({300.0f, 100.0f});
    rect->SetLocalPosition(localAt);
    // At this scale the 300 by 100 canvas measures 3 by 1 metres in the world.
    rect->SetLocalScale({0.01f, 0.01f, 0.01f});
    // The tilt is set as a world rotation, so a turned parent does not change the angle at which
    // the text is built.
    rect->SetEulerAngles({48.0f, 0.0f, 0.0f});
    engine::TextMeshProUGUI* label =
        Ui::Label(name + "Text", rect, engine::Vector2::zero, engine::Vector2::one, "", 80.0f);
    // Over the world, not over the chef: the visibility check looks through it.
    label->SetRaycastTarget(false);
    // Returns the label, not the canvas around it. To show or hide the whole text, go through the
    // label's parent, as PartyEntrance does for its prices.
    return label;
}

// Builds a money pile with four slots and a 2 by 2 m trigger over a mat of the same size. It is
// inactive until the slots and the collider are set.
Idle::MoneySpawner* Pile(const std::string& name, const Vector3& at, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->SetActive(false);
    go->transform()->SetPosition(at);
    auto* pile = go->AddComponent<Idle::MoneySpawner>();
    pile->objectTemplate = CustomerNote();
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* slot = engine::GameObject::Create(name + "Slot" + std::to_string(i), go->transform());
        // The remainder picks the column and the quotient the row: slot 0 lies at x -0.25, z -0.2
        // and slot 3 at x 0.25, z 0.15.
        slot->transform()->SetLocalPosition(Vector3((i % 2) * 0.5f - 0.25f, 0.05f, (i / 2) * 0.35f - 0.2f));
        pile->slots.emplace_back(slot->transform());
    }
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(2.0f, 1.0f, 2.0f));
    box->SetIsTrigger(true);
    pile->myCollider = box;
    Look(go, engine::PrimitiveShape::Cube, Vector3::zero, {2.0f, 0.02f, 2.0f}, Color(0.3f, 0.75f, 0.35f, 0.5f));
    go->SetActive(true);
    return pile;
}

// Makes the bare offer at a world position and returns it inactive. The caller fills in its texts,
// parts and links and then has to activate its object, as the three callers below do as their last
// step.
template <typename T>
T* Offer(const std::string& name, const Vector3& at, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->SetActive(false);
    go->transform()->SetPosition(at);
    T* offer = go->AddComponent<T>();
    offer->roomType = RoomType::Cafe;
    return offer;
}

// ---- receptionist

void Receptionist(Scripts::CafeCustomerManager& manager, engine::GameObject* desk) {
    engine::GameObject* zoneObject = engine::GameObject::Create("CafeReceptionDeskZone", desk->transform());
    // The zone lies 1.4 m along the desk's own x axis, and the -90 degree turn makes whoever snaps
    // to it face back towards the desk.
    zoneObject->transform()->SetLocalPosition({1.4f, 0.0f, 0.0f});
    zoneObject->transform()->SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
    auto* zone = zoneObject->AddComponent<Idle::SnapZone>();

    // The offer is a child of the desk but stands at a world position, so moving the desk in the
    // level file does not move the offer or the receptionist's waiting place with it.
    auto* offer = Offer<Scripts::CafeReception>("CafeReception", kReceptionOfferAt, desk->transform());
    offer->itemId = "cafe_reception";
    offer->rewardType = ZorvStudio::RemoteConfigs::RewardType::CafeReception;
    offer->popupTitle = "RECEPTIONIST";
    offer->popupDescription = "Hire a receptionist who seats your customers.";
    OfferParts(*offer);
    offer->cafeCustomerManagerRef = &manager;
    offer->snapZoneRef = zone;

    engine::GameObject* person = Person("CafeReceptionist", desk->transform(), kReceptionistAt, kStaffColor);
    Look(person, engine::PrimitiveShape::Sphere, {0.0f, 1.6f, 0.0f}, {0.38f, 0.38f, 0.38f}, kSkin);
    auto* walker = person->AddComponent<Scripts::SimpleMovement>();
    walker->agent = Walker(person, 3.5f);
    // The agent is on from the start but the walking script is switched off below, so the
    // receptionist waits at its place until that script is enabled.
    walker->agent->SetEnabled(true);
    walker->snapPoint = zoneObject->transform();
    // Offer and walker point at each other, so both must exist before either link is set; the
    // other half follows below.
    walker->cafeReception = offer;
    auto* animator = person->AddComponent<Scripts::CharacterAnimator>();
    animator->animator = person->AddComponent<engine::Animator>();
    walker->characterAnimator = animator;
    walker->SetEnabled(false);
    offer->simpleMovement = walker;

    // The manager learns of the offer before the offer becomes active.
    manager.cafeReception.Set(offer);
    offer->gameObject()->SetActive(true);
}

// ---- party

Scripts::PartyItem* PartyBuilding(const std::string& name, const std::string& id, const Vector3& at,
                                  const LevelCatalogue& catalogue, engine::Transform* parent) {
    // The party's buildings are not read from the level's placements. A placement is filled in
    // here instead, so they pass through the same BuildingRoot as the placed ones and take their
    // catalogue entry by id.
    Placement p;
    p.name = name;
    p.prefab = "PartyItem";
    p.position = at;
    p.catalogueId = id;
    p.size = {2.5f, 1.0f, 2.5f};
    p.locked = true;
    auto* item = BuildingRoot<Scripts::PartyItem>(p, catalogue, parent);
    // The party's tune-up: everything it shows and plays while it runs.
    engine::GameObject* open = engine::GameObject::Create(name + "Open", item->transform());
    // This has to stay the first open object of the first entry, because Decoration and PartyTable
    // fetch it from there without a check and hang their own parts on it.
    item->buildingObjects.push_back({{open}, {}});
    engine::GameObject* sign = engine::GameObject::Create(name + "Available", open->transform());
    Look(sign, engine::PrimitiveShape::Cube, {0.0f, 2.2f, 0.0f}, {1.4f, 0.3f, 0.05f}, kBirthdayColor);
    // Hidden at first; the item holds it as availableItem to show it later.
    sign->SetActive(false);
    item->availableItem = sign;
    auto* confetti =
        engine::GameObject::Create(name + "Confetti", open->transform())->AddComponent<engine::ParticleSystem>();
    confetti->transform()->SetLocalPosition({0.0f, 2.0f, 0.0f});
    // Loops once played but does not start by itself. At 20 particles a second living 1 s each,
    // about 20 are in the air at a time.
    confetti->main.playOnAwake = false;
    confetti->main.loop = true;
    confetti->main.startColor = kGold;
    confetti->main.startSize = 0.12f;
    confetti->main.startSpeed = 1.2f;
    confetti->main.startLifetime = 1.0f;
    confetti->emission.rateOverTime = 20.0f;
    item->particleSystems = {confetti};
    item->animators = {open->AddComponent<engine::Animator>()};
    // The building still lacks its contents here. PartyBuildings activates it after Decoration or
    // PartyTable has filled it.
    return item;
}

// Dresses the first party building. The balloons and their sticks belong to the open object
// directly, while the string of lights is also listed in items, so it can be switched apart from
// them.
void Decoration(Scripts::PartyItem& decor) {
    engine::GameObject* open = decor.buildingObjects.front().openObjects.front().Get();
    const Color balloons[] = {kBirthdayColor, kGold, Color(0.35f, 0.7f, 0.95f, 1.0f)};
    for (int i = 0; i < 3; ++i) {
        // Spreads the three balloons evenly: x is -0.7, 0 and 0.7.
        const float x = -0.7f + 0.7f * static_cast<float>(i);
        Look(open, engine::PrimitiveShape::Cylinder, {x, 0.6f, 0.0f}, {0.03f, 0.6f, 0.03f}, Color::white);
        Look(open, engine::PrimitiveShape::Sphere, {x, 1.45f, 0.0f}, {0.45f, 0.55f, 0.45f}, balloons[i]);
    }
    engine::GameObject* lights = engine::GameObject::Create(decor.gameObject()->name() + "Lights", open->transform());
    Look(lights, engine::PrimitiveShape::Cube, {0.0f, 1.95f, 0.0f}, {2.0f, 0.08f, 0.08f}, kGold);
    decor.items = {lights};
}

// The party table: three seats, its drop, the cake at its east end and the spot beside it.
Scripts::CustomerDesk* PartyTable(Scripts::PartyItem& table, engine::Transform*& cakeSpot) {
    engine::GameObject* open = table.buildingObjects.front().openObjects.front().Get();
    const std::string name = table.gameObject()->name();
    Look(open, engine::PrimitiveShape::Cube, {0.0f, 0.75f, 0.0f}, {2.2f, 0.08f, 1.2f}, kTableColor);
    Look(open, engine::PrimitiveShape::Cylinder, {0.0f, 0.37f, 0.0f}, {0.3f, 0.37f, 0.3f},
         Color(0.4f, 0.4f, 0.45f, 1.0f));
    Look(open, engine::PrimitiveShape::Cylinder, {0.8f, 0.95f, 0.0f}, {0.45f, 0.12f, 0.45f},
         Color(0.95f, 0.85f, 0.75f, 1.0f));
    Look(open, engine::PrimitiveShape::Cylinder, {0.8f, 1.15f, 0.0f}, {0.03f, 0.1f, 0.03f}, kGold);
    // The spot hangs on the table's root and not on the open object, so it does not depend on that
    // being active. It lies 1 m east of the cake, at world x -20.7, and its -90 degree turn faces
    // the cake.
    cakeSpot = engine::GameObject::Create(name + "CakeSpot", table.transform())->transform();
    cakeSpot->SetLocalPosition({1.8f, 0.0f, 0.0f});
    cakeSpot->SetLocalEulerAngles({0.0f, -90.0f, 0.0f});

    auto* input =
        StorageChild<Idle::InputStorage>(open, name + "Input", Scripts::Character::kStorageLayer, {2.5f, 1.0f, 2.5f});
    input->currency = CurrencyNamed("pizza");
    input->capacity = 6;
    input->transform()->SetLocalPosition({0.0f, 0.8f, 0.0f});
    auto* desk = open->AddComponent<Scripts::CustomerDesk>();
    desk->inputStorage = input;
    auto* group = open->AddComponent<Scripts::ChairGroup>();
    engine::GameObject* moneyArea = engine::GameObject::Create(name + "MoneyArea", open->transform());
    // One metre beyond the southern seat, at local z -2.1, so the money does not land under a
    // guest.
    moneyArea->transform()->SetLocalPosition({0.0f, 0.05f, -kPartySeatGap - 1.0f});
    auto* scatter = moneyArea->AddComponent<Idle::PointRandomizer>();
    scatter->mainPoint = moneyArea->transform();
    // Both points are the same here, so money appears within the area it scatters over, unlike at
    // the drink stand, where it starts at the customer.
    scatter->moneySpawnPoint = moneyArea->transform();
    scatter->rangeX = 1.0f;
    scatter->rangeZ = 0.3f;
    // The sign of z tells the side of the table, and the loops below take the seat's turn, the
    // plate's place and the hat's place from it. A seat at z 0 would break that.
    const Vector3 seats[] = {{-0.5f, 0.0f, kPartySeatGap}, {-0.5f, 0.0f, -kPartySeatGap}, {0.3f, 0.0f, kPartySeatGap}};
    for (int k = 0; k < 3; ++k) {
        const Vector3 at = seats[k];
        engine::GameObject* seat = engine::GameObject::Create(name + "Seat" + std::to_string(k + 1), open->transform());
        seat->transform()->SetLocalPosition(at);
        // Seats in the north turn by 180 degrees to face the table; the southern one already does.
        // The backrest, at local z -0.25, thus ends up on the side away from the table.
        seat->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, at.z > 0.0f ? 180.0f : 0.0f, 0.0f));
        Look(seat, engine::PrimitiveShape::Cube, {0.0f, 0.22f, 0.0f}, {0.5f, 0.44f, 0.5f}, kPartyChairColor);
        Look(seat, engine::PrimitiveShape::Cube, {0.0f, 0.65f, -0.25f}, {0.5f, 0.6f, 0.08f}, kPartyChairColor);
        auto* plate = seat->AddComponent<Scripts::Plate>();
        plate->sitTransform = seat->transform();
        engine::GameObject* onTable =
            engine::GameObject::Create(name + "Plate" + std::to_string(k + 1), open->transform());
        // The plate lies at 0.35 of the seat's distance: a seat at z 1.1 has its plate at 0.385,
        // inside the table top's half depth of 0.6.
        onTable->transform()->SetLocalPosition({at.x, 0.8f, at.z * 0.35f});
        Look(onTable, engine::PrimitiveShape::Cylinder, Vector3::zero, {0.45f, 0.02f, 0.45f}, Color::white);
        plate->plateTransform = onTable->transform();
        // Plate and pizza share one transform, while the drink gets a child of its own.
        plate->pizzaTransform = onTable->transform();
        plate->drinkTransform =
            engine::GameObject::Create(name + "Drink" + std::to_string(k + 1), onTable->transform())->transform();
        // Links run both ways: the plate knows its desk and chair group, and both of those list
        // the plate in seat order. A new seat needs all of these links.
        plate->customerDesk = desk;
        plate->chairGroup = group;
        plate->pointRandomizers.emplace_back(scatter);
        desk->plates.emplace_back(plate);
        group->plates.emplace_back(plate);
    }
    engine::GameObject* hats = engine::GameObject::Create(name + "Hats", open->transform());
    for (const Vector3& at : seats)
        Look(hats, engine::PrimitiveShape::Cylinder, {at.x, 0.82f, at.z * 0.35f + (at.z > 0 ? -0.25f : 0.25f)},
             {0.12f, 0.12f, 0.12f}, kBirthdayColor);
    // The hats sit 0.25 m further in than the plates, at z 0.135 or -0.135, and as one item they
    // are shown or hidden together.
    table.items = {hats};
    table.inputStorages = {input};
    // A pizza dropped on the table reaches a seated guest who waits.
    engine::Ref<Scripts::CustomerDesk> deskRef(desk);
    // The desk is held through a Ref and checked, so a pizza that arrives after the desk is
    // destroyed does nothing. The unlock callback below is guarded in the same way.
    input->onAddItem.Attach(desk, [deskRef](Idle::ResourceItem*) {
        if (deskRef) deskRef.Get()->TryToSplit();
    });
    // The seats know their table; they are the party's, never offered to the café's customers.
    table.onPersistUnlocked.Attach(desk, [deskRef] {
        if (deskRef) deskRef.Get()->InitPartyPlates();
    });
    // Switched on after its currency, capacity and listener are set, so the first pizza dropped
    // already reaches the desk.
    input->gameObject()->SetActive(true);
    return desk;
}

engine::Prefab PartyGuest() {
    return engine::Prefab("PartyGuest", [](engine::Transform* parent) {
        // Counts guests over the whole run of the program, not per party, so the shirt colours
        // carry on where the last party stopped: guests 1 and 4 wear the same one.
        static int count = 0;
        const Color shirts[] = {Color(0.9f, 0.45f, 0.2f, 1.0f), Color(0.2f, 0.7f, 0.65f, 1.0f),
                                Color(0.55f, 0.35f, 0.8f, 1.0f)};
        // Built at the world origin; the spawning code has to place the guest.
        engine::GameObject* go = Person("PartyGuest", parent, Vector3::zero, shirts[count++ % 3]);
        go->SetActive(false);
        Look(go, engine::PrimitiveShape::Sphere, {0.0f, 1.6f, 0.0f}, {0.38f, 0.38f, 0.38f}, kSkin);
        Look(go, engine::PrimitiveShape::Cylinder, {0.0f, 1.9f, 0.0f}, {0.15f, 0.15f, 0.15f}, kBirthdayColor);
        Scripts::RoomCustomerBrain* brain = CustomerParts(go, CustomerType::Party);
        brain->agent->SetSpeed(4.0f);
        go->SetActive(true);
        return go;
    });
}

// The party's controller and its two buildings, placed with the café so the level's next-building
// links and its progress bar see them.
void PartyBuildings(const LevelCatalogue& catalogue, engine::Transform* parent) {
    // The controller's object stays inactive until the items, desks, chairs and cake spot are
    // linked.
    engine::GameObject* root = engine::GameObject::Create("CafeParty", parent);
    root->SetActive(false);
    auto* party = root->AddComponent<Scripts::PartyController>();

    Scripts::PartyItem* decor = PartyBuilding("PartyDecor", "party_decor", kPartyDecorAt, catalogue, parent);
    Decoration(*decor);
    Scripts::PartyItem* table = PartyBuilding("PartyTable", "party_table", kPartyTableAt, catalogue, parent);
    engine::Transform* cakeSpot = nullptr;
    // PartyTable fills in cakeSpot through its reference parameter, so the controller's
    // cakePosition can be set only after this call.
    Scripts::CustomerDesk* desk = PartyTable(*table, cakeSpot);
    // The second link of the buying chain. LinkCafeOffers adds the first, from the second café
    // table to the decoration.
    decor->nextBuildings.emplace_back(table);
    // Each building points to the controller, which lists them in the order they are bought:
    // decoration, then table.
    for (Scripts::PartyItem* item : {decor, table}) {
        item->partyController = party;
        party->partyItems.emplace_back(item);
    }
    party->customerDesks = {desk};
    // PartyTable puts the chair group on the same object as the desk, so it is fetched from there.
    party->chairGroupRef = desk->gameObject()->GetComponent<Scripts::ChairGroup>();
    party->cakePosition = cakeSpot;
    party->showTarget = table->transform();

    // The controller comes alive before the two buildings that refer to it.
    root->SetActive(true);
    decor->gameObject()->SetActive(true);
    table->gameObject()->SetActive(true);
}

// The birthday person's offer at the party entrance, once the level's reward manager is placed.
void PartyEntrance(Scripts::PartyController& party, Scripts::CafeCustomerManager& manager, engine::Transform* parent) {
    auto* offer = Offer<Scripts::PartyCustomerController>("CafePartyEntrance", kPartyEntranceAt, parent);
    offer->itemId = "party_customer";
    offer->rewardType = ZorvStudio::RemoteConfigs::RewardType::PartyCustomer;
    offer->popupTitle = "BIRTHDAY PARTY";
    offer->popupDescription = "Throw a party: guests come and eat at the party table.";
    OfferParts(*offer);
    // The offer's camera shows the party table rather than the entrance. This needs showTarget,
    // which PartyBuildings sets, and it must come after OfferParts.
    offer->itemCam->follow = party.showTarget;
    // The birthday person's sphere is the wait zone's trigger: it shrinks to nothing while the party runs.
    engine::GameObject* zoneObject = offer->waitZone->gameObject();
    // Destroyed at once, not at the end of the frame, so the zone does not have a box and a sphere
    // as triggers at the same time.
    if (auto* box = zoneObject->GetComponent<engine::BoxCollider>()) engine::Object::DestroyImmediate(box);
    auto* sphere = zoneObject->AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    // The radius comes from the controller's own constant, so the size at build time and the one
    // its code works with stay the same.
    sphere->SetRadius(Scripts::PartyCustomerController::kTriggerRadius);
    offer->waitZone->trigger = sphere;
    // Zone and offer share this one collider: shrinking it through the offer also closes the wait
    // zone.
    offer->sphereCollider = sphere;
    offer->partyController = &party;
    offer->cafeCustomerManager = &manager;
    offer->container = engine::GameObject::Create("CafePartyContainer", offer->transform())->transform();
    offer->container->SetLocalPosition({0.0f, 0.0f, 1.6f});
    offer->lookDirection = engine::GameObject::Create("CafePartyLook", offer->transform())->transform();
    // Facing south, from the container back towards the place where the player waits.
    offer->lookDirection->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    offer->timerElement = offer->gameObject()->AddComponent<ZorvStudio::TimerElement>();
    offer->timerText = WorldText("CafePartyCountdown", offer->transform(), {0.0f, 2.6f, 1.6f});
    engine::GameObject* arch = engine::GameObject::Create("CafePartyArch", offer->transform());
    for (float side : {-1.2f, 1.2f})
        Look(arch, engine::PrimitiveShape::Cylinder, {side, 1.0f, 1.6f}, {0.12f, 1.0f, 0.12f}, kBirthdayColor);
    Look(arch, engine::PrimitiveShape::Cube, {0.0f, 2.05f, 1.6f}, {2.5f, 0.12f, 0.12f}, kGold);
    // The arch stands on the container's line, 1.6 m north of the offer, and the offer shows or
    // hides it as one object.
    offer->showContainers = {arch};
    engine::TextMeshProUGUI* price = WorldText("CafePartyAdPrice", offer->transform(), {0.0f, 2.2f, 0.0f});
    price->SetText("AD");
    engine::TextMeshProUGUI* free = WorldText("CafePartyFreePrice", offer->transform(), {0.0f, 2.2f, 0.0f});
    free->SetText("FREE");
    // Holds the canvases, which are the labels' parents, with the ad price first and the free
    // price second. Both texts lie at the same spot, so they are readable only one at a time.
    offer->canvasObjects = {price->transform()->parent()->gameObject(), free->transform()->parent()->gameObject()};

    // A child of the container but set at a world position, so it stands on the offer's own spot,
    // 1.6 m south of the container.
    engine::GameObject* person = Person("CafeBirthdayPerson", offer->container.Get(), kPartyEntranceAt, kBirthdayColor);
    // Still inactive when this function ends, unlike the guests, which their prefab switches on.
    person->SetActive(false);
    Look(person, engine::PrimitiveShape::Sphere, {0.0f, 1.6f, 0.0f}, {0.38f, 0.38f, 0.38f}, kSkin);
    Look(person, engine::PrimitiveShape::Cylinder, {0.0f, 1.95f, 0.0f}, {0.18f, 0.2f, 0.18f}, kGold);
    Scripts::RoomCustomerBrain* birthday = CustomerParts(person, CustomerType::Party);
    birthday->customerMovement->useReset = true;
    offer->roomCustomerBrain = birthday;
    // The other half of the link between the offer and the party's controller; both are set before
    // the offer is activated.
    party.partyCustomerController = offer;

    // The manager gets the guests as a prefab and a spawn point to go with it, so nobody is
    // created here.
    manager.createdPartyCustomerBrain = PartyGuest();
    manager.partySpawnPoints.emplace_back(engine::GameObject::Create("CafePartySpawn", parent)->transform());
    manager.partySpawnPoints.back()->SetPosition(kGuestSpawnAt);
    offer->gameObject()->SetActive(true);
}

// ---- VIPs

Scripts::VipBrain* Vip(const std::string& name, bool stacker, engine::Spline& path,
                       Scripts::VipCustomerController& owner) {
    // Reads the path's first point, so the path must have its points before a VIP is built.
    engine::GameObject* go = Person(name, owner.transform(), path.GetPointPosition(0),
                                    stacker ? kVipColor : Color(0.45f, 0.1f, 0.15f, 1.0f));
    go->SetActive(false);
    Look(go, engine::PrimitiveShape::Sphere, {0.0f, 1.6f, 0.0f}, {0.38f, 0.38f, 0.38f}, kSkin);
    auto* vip = go->AddComponent<Scripts::VipBrain>();
    vip->useStacker = stacker;
    // A VIP comes in two kinds. The stacker takes pizzas into a storage of its own and shows what
    // is missing over its head; the other is a café customer with a RoomCustomerBrain. Both
    // branches must leave a SplineFollower on the object, because the shared part below uses it
    // without a check.
    if (stacker) {
        go->AddComponent<engine::SplineFollower>();
        auto* animator = go->AddComponent<Scripts::CharacterAnimator>();
        animator->animator = go->AddComponent<engine::Animator>();
        auto* request = StorageChild<Idle::VipInputStorage>(go, name + "Request", Scripts::Character::kStorageLayer,
                                                            {2.0f, 1.0f, 2.0f});
        request->currency = CurrencyNamed("pizza");
        engine::GameObject* slot = engine::GameObject::Create(name + "RequestSlot", request->transform());
        slot->transform()->SetLocalPosition({0.0f, 1.0f, 0.45f});
        request->slots.emplace_back(slot->transform());
        // Active in itself, but it takes effect once the VIP's own object is switched on at the
        // end.
        request->gameObject()->SetActive(true);
        engine::GameObject* bubble = engine::GameObject::Create(name + "Bubble", go->transform());
        Look(bubble, engine::PrimitiveShape::Sphere, {0.0f, 2.6f, 0.0f}, {0.5f, 0.4f, 0.1f}, Color::white);
        vip->requestObject = bubble;
        // Set 0.1 m in front of the bubble, at the same height, so the number is not hidden inside
        // it.
        vip->currentCapacityText = WorldText(name + "Missing", go->transform(), {0.0f, 2.6f, -0.1f});
    } else {
        Scripts::RoomCustomerBrain* brain = CustomerParts(go, CustomerType::Vip);
        // Brain and movement keep separate VIP flags, so both have to be set.
        brain->SetIsVip(true);
        brain->vipBrain = vip;
        brain->customerMovement->isVip = true;
        vip->roomCustomerBrain = brain;
    }
    auto* follower = go->GetComponent<engine::SplineFollower>();
    follower->SetSpline(&path);
    follower->applyRotation = true;
    engine::GameObject* crown = engine::GameObject::Create(name + "Crown", go->transform());
    Look(crown, engine::PrimitiveShape::Cylinder, {0.0f, 1.95f, 0.0f}, {0.3f, 0.12f, 0.3f}, kGold);
    vip->vipObject = crown;
    vip->moneyPoint = engine::GameObject::Create(name + "MoneyPoint", go->transform())->transform();
    // The money point is a child of the VIP and moves with it; the start point below belongs to
    // the offer and stays at the path's beginning.
    vip->moneyPoint->SetLocalPosition({0.0f, 1.0f, 0.0f});
    vip->startPoint = engine::GameObject::Create(name + "Start", owner.transform())->transform();
    vip->startPoint->SetPosition(path.GetPointPosition(0));
    engine::Ref<Scripts::VipBrain> ref(vip);
    // The stop is given as a distance along the path: 4 m to the second point and about 3.44 m to
    // the third make about 7.44 m of roughly 14.3. It is computed from the control point, so it
    // follows changes to the coordinates. The Ref keeps the callback harmless once the VIP is
    // gone.
    follower->AddTriggerAtDistance(path.ControlPointDistance(static_cast<int>(kVipStop)), [ref] {
        if (ref) ref.Get()->OnStopReached();
    });
    follower->onEndReached.Attach(vip, &Scripts::VipBrain::OnEndReached);
    go->SetActive(true);
    return vip;
}

// Builds the VIP offer at the stop point, its money pile, the shared path and the two VIPs. The
// path has to come before the VIPs, which read their start and their stop from it.
void Vips(Scripts::CafeCustomerManager& manager, engine::Transform* parent) {
    auto* offer = Offer<Scripts::VipCustomerController>("CafeVip", kVipPath[kVipStop], parent);
    offer->itemId = "vip_customer";
    offer->rewardType = ZorvStudio::RemoteConfigs::RewardType::VipCafe;
    offer->popupTitle = "VIP CUSTOMER";
    offer->popupDescription = "Serve the VIP: it pays double.";
    OfferParts(*offer);
    // A VIP turns to face the hall, where the chef comes from.
    offer->lookDirection = engine::GameObject::Create("CafeVipLook", offer->transform())->transform();
    offer->lookDirection->SetEulerAngles({0.0f, 90.0f, 0.0f});
    offer->cafeCustomerManager = &manager;
    // The pile's middle is 2.3 m south of the stop, so its trigger, reaching 1 m each way, does
    // not touch the spot where the VIP stands.
    offer->moneySpawner = Pile("CafeVipMoney", kVipPath[kVipStop] + Vector3(0.0f, 0.0f, -2.3f), offer->transform());
    auto* path = engine::GameObject::Create("CafeVipPath", offer->transform())->AddComponent<engine::Spline>();
    // Straight segments keep the walk on the listed points, with no curve swinging wide at the
    // doorway or the turn.
    path->SetType(engine::SplineType::Linear);
    path->SetPoints(kVipPath);
    // CafeVip1 is the stacker and CafeVip2 the seated kind. Both follow the same path, and the
    // offer lists them in this order.
    for (auto [name, stacker] : {std::pair{"CafeVip1", true}, std::pair{"CafeVip2", false}})
        offer->availableVipBrains.emplace_back(Vip(name, stacker, *path, *offer));
    manager.vipCustomerController.Set(offer);
    offer->gameObject()->SetActive(true);
}

}  // namespace

// Has to run before LinkCafeOffers, which searches the level for the controller and the decoration
// made here.
void CafePartyBuildings(const LevelCatalogue& catalogue, engine::Transform* parent) {
    PartyBuildings(catalogue, parent);
}

// ---- links

void LinkCafeOffers(engine::Transform* root) {
    // The search includes inactive objects, so it also finds a manager in a part of the café that
    // is still locked. Without a manager the level has no café to serve, and nothing is linked or
    // logged.
    auto* manager = root->gameObject()->GetComponentInChildren<Scripts::CafeCustomerManager>(true);
    if (!manager) return;
    if (engine::GameObject* desk = ChildNamed(root, "CafeReceptionDesk"))
        Receptionist(*manager, desk);
    else
        engine::Log::Error("Level1: the café has no reception desk; the receptionist is not placed");
    // A level without the party's controller gets no entrance, and the VIPs are still placed.
    if (auto* party = root->gameObject()->GetComponentInChildren<Scripts::PartyController>(true))
        PartyEntrance(*party, *manager, root);
    Vips(*manager, root);
    // The party is offered once the second café table is bought.
    engine::GameObject* table = ChildNamed(root, "CafeTable2");
    engine::GameObject* decor = ChildNamed(root, "PartyDecor");
    // Completes the chain CafeTable2, PartyDecor, PartyTable. Both names are looked up as text, so
    // renaming either object breaks the chain, and the error below is the sign of it.
    auto* from = table ? table->GetComponent<Scripts::Building>() : nullptr;
    auto* to = decor ? decor->GetComponent<Scripts::Building>() : nullptr;
    if (from && to)
        from->nextBuildings.emplace_back(to);
    else
        engine::Log::Error("Level1: no CafeTable2 or no PartyDecor; the party is never offered");
}

}  // namespace Game::Content::Prefabs::Parts
