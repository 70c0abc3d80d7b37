/*
 * Builds the motorbike ride as live objects and links each part to the manager or to the level
 * that uses it. MotorRide is the entry: it registers the item prefabs, places the ride, builds the
 * bike, then makes seven levels in index order. For a level with road data, Road must run first,
 * because LevelItems places its pickups, customers and barriers by distance along the spline Road
 * stores in the level. MotorMiniGame calls this while the manager's object is switched off, so the
 * links are complete before any of it becomes active.
 */
#include "content/prefabs/MotorRideRecipe.h"

// Sections: items; motorbike; customers; scene levels (spots on a road, traffic and barriers, roads); the ride.
#include <string>

#include "content/models/FaceCamera.h"
#include "content/models/ModelLibrary.h"
#include "content/prefabs/BarrierSwing.h"
#include "content/prefabs/PrefabParts.h"
#include "content/ui/UiBuild.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AudioClip.h"
#include "engine/animation/AudioSource.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/rendering/Mesh.h"
#include "engine/core/rendering/MeshFilter.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineFollower.h"
#include "engine/ui/Canvas.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/characters/looks/ModelType.h"
#include "game/state/managers/LayerManager.h"
#include "minigames/motorbike/AIVehicleController.h"
#include "minigames/motorbike/MotorBarrier.h"
#include "minigames/motorbike/MotorCollectable.h"
#include "minigames/motorbike/MotorCustomer.h"
#include "minigames/motorbike/MotorLevel.h"
#include "minigames/motorbike/PlayerVehicleController.h"
#include "minigames/motorbike/RagdollController.h"
#include "minigames/motorbike/StackNodeController.h"
#include "minigames/motorbike/VehicleStorage.h"
#include "minigames/motorbike/WayController.h"

namespace Game::Content::Prefabs::Parts {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Scripts::MotorCollectableType;

const Vector3 kRideAt(60.0f, 0.0f, 0.0f);  // from the manager: beyond what the hall's camera shows
// Levels 1 to 7 are built whether or not the placement has data for them; data with a higher index
// only earns a warning at the end of MotorRide.
constexpr int kSceneLevels = 7;
// Also the width of the customers' and barriers' trigger boxes, so a change here keeps them
// spanning the whole road.
constexpr float kRoadWidth = 4.0f;
// Applied on both sides, so the ground is 40 m longer and wider than the road's own extent.
constexpr float kGroundMargin = 20.0f;  // room round the road for what a crash throws
constexpr float kItemHeight = 0.35f;    // pickups float this high over the road
constexpr float kRiderMass = 20.0f;     // so the crash's push throws the rider a few metres, not a field
constexpr float kChainStep = 0.22f;     // a carried pizza's height: the load stacks as a tower

const Color kPizza(0.92f, 0.45f, 0.2f, 1.0f);
const Color kMoney(0.3f, 0.75f, 0.35f, 1.0f);
const Color kDiamond(0.45f, 0.85f, 1.0f, 1.0f);
const Color kRoad(0.3f, 0.3f, 0.33f, 1.0f);
const Color kGrass(0.45f, 0.7f, 0.35f, 1.0f);
const Color kBike(0.85f, 0.2f, 0.2f, 1.0f);
const Color kTyre(0.1f, 0.1f, 0.12f, 1.0f);
// Traffic walks this with a fixed count of three, so a colour added or removed here needs that
// loop changed too.
const Color kCarLooks[] = {Color(0.2f, 0.45f, 0.9f, 1.0f), Color(0.95f, 0.8f, 0.2f, 1.0f),
                           Color(0.6f, 0.3f, 0.75f, 1.0f)};
const Color kBarrier(0.95f, 0.95f, 0.95f, 1.0f);
const Color kBarrierStripe(0.9f, 0.15f, 0.12f, 1.0f);

// One rider is built for each entry. The name of the type serves both as the model looked up in
// the library and as part of the object's name.
constexpr Scripts::ModelType kCostumes[] = {Scripts::ModelType::Chef, Scripts::ModelType::Alien,
                                            Scripts::ModelType::Woman, Scripts::ModelType::Stickman,
                                            Scripts::ModelType::Witch};

// The layer is read while the ride is being built, so the layer manager has to exist by then;
// without one the objects land on layer 0.
int ItemLayer() {
    auto* layers = Scripts::Managers::LayerManager::Instance();
    return layers ? layers->GetMotorLevelItemIndex() : 0;
}

// ---- items ----

// What the motorbike touches: on the item layer, a body without gravity and a trigger box.
void ItemPhysics(GameObject* go, Scripts::MotorInteractable& item, const Vector3& size) {
    go->SetLayer(ItemLayer());
    // The body and the collider are stored in the item itself, so later code reaches them through
    // rb and col without a search.
    item.rb = go->AddComponent<engine::Rigidbody>();
    item.rb->SetUseGravity(false);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    // Barrier casts this back to a BoxCollider to move its centre, so the collider kept here has
    // to stay a box.
    item.col = box;
}

// Adds the component, then the physics, then the look. The trigger box is one size for all types
// and larger than each look, so a near miss still counts as a touch. The amount is left at its
// default; LevelItems sets it on the returned item.
Scripts::MotorCollectable* Collectable(GameObject* go, MotorCollectableType type) {
    auto* item = go->AddComponent<Scripts::MotorCollectable>();
    item->motorCollectableType = type;
    ItemPhysics(go, *item, {0.8f, 0.6f, 0.8f});
    // There is no default case: a new type would get its physics but stay invisible until a case
    // is added here.
    switch (type) {
        case MotorCollectableType::Pizza:
            Look(go, engine::PrimitiveShape::Cylinder, Vector3::zero, {0.6f, 0.07f, 0.6f}, kPizza);
            break;
        case MotorCollectableType::Money:
            Look(go, engine::PrimitiveShape::Cube, Vector3::zero, {0.6f, 0.08f, 0.35f}, kMoney);
            break;
        case MotorCollectableType::Diamond:
            Look(go, engine::PrimitiveShape::Sphere, Vector3::zero, {0.4f, 0.5f, 0.4f}, kDiamond);
            break;
    }
    return item;
}

// The copies the load is made of: start pizzas and the notes a customer pays with.
const engine::Prefab& RideItem(MotorCollectableType type) {
    // The prefabs are local statics, so repeated calls hand back the same three objects; the pool
    // entries and the manager's templates in MotorRide thus come from one source. All three are
    // set up on the first call, whichever type was asked for.
    static const engine::Prefab pizza("RidePizza", [](engine::Transform* parent) {
        GameObject* go = GameObject::Create("RidePizza", parent);
        Collectable(go, MotorCollectableType::Pizza);
        return go;
    });
    static const engine::Prefab money("RideMoney", [](engine::Transform* parent) {
        GameObject* go = GameObject::Create("RideMoney", parent);
        Collectable(go, MotorCollectableType::Money);
        return go;
    });
    static const engine::Prefab diamond("RideDiamond", [](engine::Transform* parent) {
        GameObject* go = GameObject::Create("RideDiamond", parent);
        Collectable(go, MotorCollectableType::Diamond);
        return go;
    });
    // A type that is neither pizza nor money falls through to the diamond.
    return type == MotorCollectableType::Pizza ? pizza : type == MotorCollectableType::Money ? money : diamond;
}

// A node carries no look of its own; it is only a link in the chain that Motorbike gives its
// controller as a sample.
const engine::Prefab& ChainNode() {
    static const engine::Prefab node("MotorChainNode", [](engine::Transform* parent) {
        GameObject* go = GameObject::Create("MotorChainNode", parent);
        go->AddComponent<Scripts::StackNode>();
        return go;
    });
    return node;
}

// A small burst or stream of particles. A looping one emits 20 a second, and at 0.6 s of life that
// keeps about 12 in the air; a single burst emits 12 a second for 0.6 s, about 7 in all.
engine::ParticleSystem* Puff(const std::string& name, engine::Transform* parent, const Vector3& at, Color color,
                             bool loop) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* puff = go->AddComponent<engine::ParticleSystem>();
    // Nothing plays by itself: whoever is handed the system has to start it.
    puff->main.playOnAwake = false;
    puff->main.loop = loop;
    puff->main.duration = 0.6f;
    puff->main.startLifetime = 0.6f;
    puff->main.startSpeed = 0.8f;
    puff->main.startSize = 0.2f;
    puff->main.startColor = color;
    puff->emission.rateOverTime = loop ? 20.0f : 12.0f;
    return puff;
}

// ---- motorbike ----

// One costume's rider, seated and hidden: its model is the one body the crash throws.
Scripts::RagdollController* Rider(Scripts::ModelType costume, engine::Transform* bike) {
    const std::string name(Scripts::ModelTypeName(costume));
    GameObject* go = GameObject::Create("MotorRider" + name, bike);
    auto* rig = go->AddComponent<Scripts::RagdollController>();
    // The controller sits on the outer object and the body on this inner one, so the model can be
    // hidden or thrown while the controller's object stays active in its place.
    GameObject* model = GameObject::Create("MotorRider" + name + "Model", go->transform());
    model->transform()->SetLocalPosition({0.0f, 1.3f, -0.15f});
    model->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
    // Build reports failure when it has no model to give; a white capsule then stands in, so the
    // ride works without the art.
    if (!Models::ModelLibrary::Shared().Build(name, model))
        Look(model, engine::PrimitiveShape::Capsule, Vector3::zero, {0.5f, 0.7f, 0.5f}, Color::white);
    rig->modelTransform = model->transform();
    rig->animator = model->AddComponent<engine::Animator>();
    auto* body = model->AddComponent<engine::Rigidbody>();
    // Kinematic, so gravity and pushes leave the rider in the seat for as long as this is set.
    body->SetIsKinematic(true);
    body->SetMass(kRiderMass);
    model->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 1.4f, 0.5f});
    rig->forceRb = body;
    rig->setRotation = true;  // back upright after the fall
    // Called once the animator, body and collider are on the model and before the model is
    // switched off; keep it between the two.
    rig->GetRagdollComponents();
    // Each costume's rider starts hidden, so the bike has nobody visible on it until one model is
    // switched on.
    model->SetActive(false);
    return rig;
}

// Builds the bike, its load and its riders, and ties them together. The order inside matters: the
// looks come before the renderers are gathered, and the chain exists before the storage takes it
// as its stack point.
Scripts::PlayerVehicleController* Motorbike(Scripts::MotorMiniGameManager& manager, engine::Transform* ride) {
    GameObject* b = GameObject::Create("Motorbike", ride);
    b->SetLayer(ItemLayer());
    Look(b, engine::PrimitiveShape::Cube, {0.0f, 0.65f, 0.0f}, {0.55f, 0.45f, 1.4f}, kBike);
    Look(b, engine::PrimitiveShape::Sphere, {0.0f, 0.35f, 0.7f}, {0.2f, 0.7f, 0.7f}, kTyre);
    Look(b, engine::PrimitiveShape::Sphere, {0.0f, 0.35f, -0.7f}, {0.2f, 0.7f, 0.7f}, kTyre);
    Look(b, engine::PrimitiveShape::Cube, {0.0f, 1.05f, 0.6f}, {0.9f, 0.08f, 0.08f}, kTyre);
    auto* bike = b->AddComponent<Scripts::PlayerVehicleController>();
    // At this point the bike's only children are the four looks above. Moving the call below the
    // riders or the exhaust would put their renderers within its reach as well.
    bike->GetChildRenderers();  // the bike's own looks, hidden while it is set back

    auto* rb = b->AddComponent<engine::Rigidbody>();
    // The spline follower moves the bike, not the physics; the body and the trigger box are there
    // for contact with items, cars and barriers.
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    auto* box = b->AddComponent<engine::BoxCollider>();
    box->SetSize({1.0f, 1.4f, 2.0f});
    // Half the box's height, so it reaches from the ground at 0 up to 1.4 rather than sinking half
    // into the road.
    box->SetCenter({0.0f, 0.7f, 0.0f});
    box->SetIsTrigger(true);
    auto* follower = b->AddComponent<engine::SplineFollower>();
    // No spline is set here, so the follower stays off until the bike is given a road.
    follower->SetEnabled(false);
    bike->splineController = follower;

    GameObject* start = GameObject::Create("MotorbikeStart", b->transform());
    // Starts hidden; the controller holds the only link to it made here.
    start->SetActive(false);
    bike->gameStartObject = start;
    engine::Transform* collect = GameObject::Create("MotorbikeCollectPoint", b->transform())->transform();
    collect->SetLocalPosition({0.0f, 1.4f, 0.0f});
    bike->collectPoint = collect;
    bike->particle = Puff("MotorbikeExhaust", b->transform(), {0.0f, 0.4f, -0.9f}, Color(0.6f, 0.6f, 0.6f, 0.8f), true);
    auto* engineSound = b->AddComponent<engine::AudioSource>();
    engineSound->SetClip(engine::AudioClip::Create("motorEngine", 2.0f));
    engineSound->SetLoop(true);
    bike->source = engineSound;

    // The load: a chain of nodes trailing a point behind the seat, and the storage that fills it.
    engine::Transform* connect = GameObject::Create("MotorbikeConnect", b->transform())->transform();
    connect->SetLocalPosition({0.0f, 0.9f, -0.75f});
    GameObject* chainObject = GameObject::Create("MotorbikeChain", b->transform());
    auto* chain = chainObject->AddComponent<Scripts::StackNodeController>();
    chain->connectPoint = connect;
    chain->stackNodeSample = ChainNode();
    bike->stackNodeController = chain;
    // The storage hangs under the ride, not under the bike, so hiding or moving the bike's object
    // leaves it alone; the stack point below is what ties the load to the bike.
    auto* storage = GameObject::Create("MotorbikeStorage", ride)->AddComponent<Scripts::VehicleStorage>();
    storage->playerVehicleController = bike;
    storage->stackPoint = chainObject->transform();
    // Bike, chain and storage point at one another. A replacement for one of them has to be set in
    // the other two as well.
    chain->vehicleStorage = storage;
    bike->vehicleStorage = storage;

    // All the costumes are built up front and paired with their type, so changing costume means
    // choosing a group, not making a model.
    for (Scripts::ModelType costume : kCostumes)
        bike->ragdollGroups.push_back({costume, Rider(costume, b->transform())});

    manager.playerVehicleController = bike;
    // An assignment, not an append: whatever the list held before is replaced.
    manager.baseLevelItems = {bike, storage};
    return bike;
}

// ---- customers ----

// A world canvas of `width` x `height` hundredths of a metre, facing the camera; it takes no taps.
engine::RectTransform* Sign(const std::string& name, engine::Transform* parent, float width, float height) {
    GameObject* go = GameObject::CreateWith<engine::RectTransform>(name, parent);
    go->SetLayer(Ui::kUiLayer);
    // The cast holds because the object was created with a RectTransform as its transform; a plain
    // Create would break it.
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->SetSizeDelta({width, height});
    // One canvas unit becomes a centimetre: a customer's sign of 120 x 90 stands 1.2 m wide and
    // 0.9 m high.
    rect->SetLocalScale({0.01f, 0.01f, 0.01f});
    go->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
    go->AddComponent<Models::FaceCamera>();
    return rect;
}

// The root stands on the road's centre line, turned along the road, and carries the trigger. The
// visible figure is a child of it, so it can move or be hidden without shifting the place where
// the bike meets the customer.
Scripts::MotorCustomer* Customer(const std::string& name, const RideCustomer& data, const Vector3& at,
                                 const engine::Quaternion& facing, engine::Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPositionAndRotation(at, facing);
    auto* customer = go->AddComponent<Scripts::MotorCustomer>();
    customer->amount = data.amount;
    // The side is only recorded here; nothing in this function moves the figure off the centre
    // line.
    customer->isRight = data.right;
    // The box's x axis lies across the road, so the bike touches it wherever it rides between the
    // edges.
    ItemPhysics(go, *customer, {kRoadWidth, 2.0f, 1.0f});

    GameObject* figure = GameObject::Create(name + "Figure", go->transform());
    GameObject* body = GameObject::Create(name + "Body", figure->transform());
    // The body is lifted inside the figure, which keeps the figure's own origin at road level.
    body->transform()->SetLocalPosition({0.0f, 0.8f, 0.0f});
    if (!Models::ModelLibrary::Shared().Build("Customer", body))
        Look(body, engine::PrimitiveShape::Capsule, Vector3::zero, {0.6f, 0.8f, 0.6f}, Color(0.3f, 0.5f, 0.9f, 1.0f));
    // Model, person and animator all refer to the figure, not to the body; the sign hangs from it
    // too, so it moves and hides along with the person.
    customer->model = figure;
    customer->person = figure->transform();
    customer->animator = figure->AddComponent<engine::Animator>();

    engine::RectTransform* sign = Sign(name + "Sign", figure->transform(), 120.0f, 90.0f);
    sign->SetLocalPosition({0.0f, 2.4f, 0.0f});
    engine::Image* bubble = Ui::Box(name + "Bubble", sign, Vector2::zero, Vector2::one, Color(1.0f, 1.0f, 1.0f, 0.95f));
    Ui::Box(name + "BubbleIcon", bubble->transform(), {0.08f, 0.2f}, {0.45f, 0.8f}, kPizza);
    customer->requestText = Ui::Label(name + "Request", bubble->transform(), {0.45f, 0.0f}, {1.0f, 1.0f}, "", 60.0f,
                                      Color(0.1f, 0.1f, 0.12f, 1.0f));
    customer->requestObject = bubble->gameObject();
    customer->happyImage = Ui::Box(name + "Happy", sign, {0.2f, 0.0f}, {0.8f, 1.0f}, Color(0.3f, 0.85f, 0.35f, 1.0f));
    customer->unhappyImage =
        Ui::Box(name + "Unhappy", sign, {0.2f, 0.0f}, {0.8f, 1.0f}, Color(0.9f, 0.25f, 0.2f, 1.0f));
    // The two faces cover the same area of the sign and start switched off, leaving the request
    // bubble as the one thing shown.
    customer->happyImage->SetEnabled(false);
    customer->unhappyImage->SetEnabled(false);
    // Has to come after the last graphic is added, since one made later would still take taps. The
    // flag includes inactive children.
    for (engine::Graphic* graphic : sign->gameObject()->GetComponentsInChildren<engine::Graphic>(true))
        graphic->SetRaycastTarget(false);
    customer->particles = {Puff(name + "Confetti", figure->transform(), {0.0f, 1.8f, 0.0f}, kMoney, false)};
    return customer;
}

// ---- scene levels ----

// Where a distance along the road lies, and which way the road runs there.
struct RoadSpot {
    Vector3 position;
    engine::Quaternion facing;
};
// The direction is taken from two points 0.1 m either side of the spot, cut off at the ends of the
// road. On a 30 m road, 5 looks from 4.9 to 5.1, 0 from 0 to 0.1, and 30 from 29.9 to 30. Right on
// a corner the result lies between the two legs.
RoadSpot Along(const engine::Spline& road, float at) {
    const float length = road.length();
    const Vector3 here = road.EvaluatePosition(road.DistanceToPercent(at));
    const float a = at > 0.1f ? at - 0.1f : 0.0f;
    const float b = at + 0.1f < length ? at + 0.1f : length;
    Vector3 ahead = road.EvaluatePosition(road.DistanceToPercent(b)) - road.EvaluatePosition(road.DistanceToPercent(a));
    // Flattened so that things on a slope still stand upright. If under a millimetre is left (the
    // limit is a squared length), there is no direction to turn to and the facing is the identity.
    ahead.y = 0.0f;
    return {here, ahead.sqrMagnitude() > 1e-6f ? engine::Quaternion::LookRotation(ahead.normalized())
                                               : engine::Quaternion::identity};
}

// A follower used only to name a place on a road: it is disabled and told not to follow, so it
// keeps the distance it is given. With no road it stays without a spline, which SceneLevel relies
// on for a level that has none.
engine::SplineFollower* Marker(const std::string& name, engine::Spline* road, float at, engine::Transform* parent) {
    auto* marker = GameObject::Create(name, parent)->AddComponent<engine::SplineFollower>();
    marker->SetEnabled(false);
    marker->follow = false;
    if (road) {
        marker->SetSpline(road);
        marker->SetDistance(at);
    }
    return marker;
}

// ---- traffic and barriers ----

engine::MeshRenderer* CarLook(GameObject* car, int index, Color color) {
    GameObject* look = GameObject::Create(car->name() + "Look" + std::to_string(index), car->transform());
    look->transform()->SetLocalPosition({0.0f, 0.75f, 0.0f});
    look->transform()->SetLocalScale({1.6f, 1.0f, 3.0f});
    look->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Primitive(engine::PrimitiveShape::Cube);
    auto* renderer = look->AddComponent<engine::MeshRenderer>();
    renderer->color = color;
    // The three looks of a car fill the same space, so all start invisible and one has to be
    // switched on for the car to show its body.
    renderer->enabled = false;
    return renderer;
}

// One side road: its path, looped by its cars, each wearing one of three looks.
void Traffic(const std::string& name, const RideTraffic& data, Scripts::MotorLevel& level, engine::Transform* folder) {
    GameObject* wayObject = GameObject::Create(name, folder);
    wayObject->AddComponent<Scripts::WayController>();
    auto* road = wayObject->AddComponent<engine::Spline>();
    road->SetType(engine::SplineType::Linear);
    std::vector<Vector3> points;
    // Road data is local to the level while the spline gets world points, converted with the
    // transforms as they stand now. That is why MotorRide places the ride before it builds the
    // levels.
    for (const Vector3& local : data.road) points.push_back(level.transform()->TransformPoint(local));
    road->SetPoints(points);
    for (size_t i = 0; i < data.vehicles.size(); ++i) {
        // The same distance is used three times: to place the car, to set its follower, and as the
        // start position the car keeps.
        const RoadSpot spot = Along(*road, data.vehicles[i]);
        GameObject* go = GameObject::Create(name + "Car" + std::to_string(i + 1), wayObject->transform());
        go->transform()->SetPositionAndRotation(spot.position, spot.facing);
        go->SetLayer(ItemLayer());
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize({1.6f, 1.4f, 3.0f});
        box->SetCenter({0.0f, 0.7f, 0.0f});
        box->SetIsTrigger(true);
        auto* follower = go->AddComponent<engine::SplineFollower>();
        // At the end of the path the car carries on from the start; the handler attached below is
        // told each time the end is reached.
        follower->wrapMode = engine::SplineFollower::WrapMode::Loop;
        follower->SetSpline(road);
        follower->SetDistance(data.vehicles[i]);
        // The wheels are 1.7 wide against a body of 1.6, so they show 5 cm on either side.
        Look(go, engine::PrimitiveShape::Sphere, {0.0f, 0.35f, 1.0f}, {1.7f, 0.7f, 0.7f}, kTyre);
        Look(go, engine::PrimitiveShape::Sphere, {0.0f, 0.35f, -1.0f}, {1.7f, 0.7f, 0.7f}, kTyre);
        GameObject* trail =
            Puff(go->name() + "Trail", go->transform(), {0.0f, 0.4f, -1.6f}, Color(0.7f, 0.7f, 0.7f, 0.7f), true)
                ->gameObject();
        auto* car = go->AddComponent<Scripts::AIVehicleController>();
        car->splineController = follower;
        car->startSplinePosition = data.vehicles[i];
        for (int k = 0; k < 3; ++k) car->vehicleRenderers.emplace_back(CarLook(go, k + 1, kCarLooks[k]));
        car->particleObjects = {trail};
        follower->onEndReached.Attach(car, &Scripts::AIVehicleController::OnEndReached);
    }
}

// A boom across the road that rises and falls while the ride runs.
void Barrier(const std::string& name, const RoadSpot& spot, float phase, engine::Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPositionAndRotation(spot.position, spot.facing);
    auto* barrier = go->AddComponent<Scripts::MotorBarrier>();
    ItemPhysics(go, *barrier, {kRoadWidth, 1.0f, 0.5f});
    // Raises the box to the boom: 1 m high round 0.6, it covers 0.1 to 1.1 above the road.
    static_cast<engine::BoxCollider*>(barrier->col.Get())->SetCenter({0.0f, 0.6f, 0.0f});
    Look(go, engine::PrimitiveShape::Cube, {0.0f, 0.6f, 0.0f}, {kRoadWidth, 0.3f, 0.3f}, kBarrier);
    // Three stripes at -1.2, 0 and 1.2 m. They are 2 cm thicker than the boom, so their faces
    // stand just clear of its own and don't flicker against them.
    for (int k = -1; k <= 1; ++k)
        Look(go, engine::PrimitiveShape::Cube, {k * kRoadWidth * 0.3f, 0.6f, 0.0f}, {0.4f, 0.32f, 0.32f},
             kBarrierStripe);
    barrier->animator = go->AddComponent<engine::Animator>();
    auto* swing = go->AddComponent<BarrierSwing>();
    swing->barrier = barrier;
    swing->phase = phase;
}

// The level's road as data: its strip and the ground round it (solid, for what a crash throws).
void Road(const std::string& name, const RideLevel& data, Scripts::MotorLevel& level, GameObject* scenery) {
    // Lays the spline, the visible strip, the ground and the start and end markers, in that order.
    // The road data must hold at least one point, because the extent starts from the first;
    // SceneLevel checks this before calling.
    auto* road = GameObject::Create(name + "Road", level.transform())->AddComponent<engine::Spline>();
    road->SetType(engine::SplineType::Linear);
    std::vector<Vector3> points;
    Vector3 low = level.transform()->TransformPoint(data.road.front()), high = low;
    for (const Vector3& local : data.road) {
        const Vector3 p = level.transform()->TransformPoint(local);
        points.push_back(p);
        low = Vector3::Min(low, p);
        high = Vector3::Max(high, p);
    }
    road->SetPoints(points);
    // LevelItems reads this link and lays nothing without it.
    level.roadSpline = road;

    for (size_t i = 1; i < points.size(); ++i) {
        Vector3 run = points[i] - points[i - 1];
        // Only the horizontal run counts: a piece lies level at the mean height of its two points,
        // even where the road climbs.
        run.y = 0.0f;
        // Two points in the same place give no direction to turn a piece to, so that pair is
        // skipped.
        if (run.sqrMagnitude() < 1e-6f) continue;
        GameObject* piece = GameObject::Create(name + "RoadPiece" + std::to_string(i), scenery->transform());
        // Each piece is a road's width longer than its run, so it reaches 2 m past both ends and
        // fills the corner: a 10 m run gets a 14 m piece. Piece i has its top 0.002 x i above the
        // points, 2 mm for the first and 1 cm for the fifth.
        piece->transform()->SetPositionAndRotation((points[i] + points[i - 1]) * 0.5f,
                                                   engine::Quaternion::LookRotation(run.normalized()));
        // Each piece a little higher than the last, so where two overlap at a bend the picture knows
        // which one is on top.
        Look(piece, engine::PrimitiveShape::Cube, {0.0f, -0.04f + 0.002f * static_cast<float>(i), 0.0f},
             {kRoadWidth, 0.08f, run.magnitude() + kRoadWidth}, kRoad);
    }
    GameObject* ground = GameObject::Create(name + "Ground", scenery->transform());
    // A road from x = -5 to 5 gets ground 10 + 40 = 50 m wide.
    const Vector3 size = high - low + Vector3(2.0f * kGroundMargin, 0.0f, 2.0f * kGroundMargin);
    // The solid box is 1 m high, so with its centre 0.6 below the road's lowest point its top lies
    // 0.1 below it. The grass slab ends at that same height, and on a flat road the strip's
    // underside stays about 2 cm above it, so the two surfaces never share a plane.
    ground->transform()->SetPosition({(low.x + high.x) * 0.5f, low.y - 0.6f, (low.z + high.z) * 0.5f});
    Look(ground, engine::PrimitiveShape::Cube, {0.0f, 0.45f, 0.0f}, {size.x, 0.1f, size.z}, kGrass);
    ground->AddComponent<engine::BoxCollider>()->SetSize({size.x, 1.0f, size.z});

    // The start marker stands at the tutorial distance from the data, which need not be the
    // beginning of the road.
    level.startSpline = Marker(name + "Tutorial", road, data.tutorial, level.transform());
    level.endSpline = Marker(name + "End", road, data.end, level.transform());
    level.endParticles = {Puff(name + "EndConfetti", level.endSpline->transform(), {0.0f, 1.5f, 0.0f},
                               Color(1.0f, 0.85f, 0.2f, 1.0f), false)};
}

// The match is exact, including capitals; any other word, "money" for instance, becomes a pizza.
MotorCollectableType KindNamed(const std::string& kind) {
    if (kind == "Money") return MotorCollectableType::Money;
    if (kind == "Diamond") return MotorCollectableType::Diamond;
    return MotorCollectableType::Pizza;
}

// Places what the data lists by distance along the main road; side roads come with their own
// points instead. The pickups are built directly here, not taken from the pool.
void LevelItems(const std::string& name, const RideLevel& data, Scripts::MotorLevel& level) {
    const engine::Spline* road = level.roadSpline.Get();
    if (!road) return;
    for (size_t i = 0; i < data.pickups.size(); ++i) {
        const RidePickup& pickup = data.pickups[i];
        const RoadSpot spot = Along(*road, pickup.at);
        GameObject* go = GameObject::Create(name + pickup.kind + std::to_string(i + 1), level.transform());
        go->transform()->SetPositionAndRotation(spot.position + Vector3(0.0f, kItemHeight, 0.0f), spot.facing);
        // The amount is set after Collectable returns, as that function knows only the type.
        Collectable(go, KindNamed(pickup.kind))->amount = pickup.amount;
    }
    for (size_t i = 0; i < data.customers.size(); ++i) {
        const RoadSpot spot = Along(*road, data.customers[i].at);
        Customer(name + "Customer" + std::to_string(i + 1), data.customers[i], spot.position, spot.facing,
                 level.transform());
    }
    for (size_t i = 0; i < data.barriers.size(); ++i)
        Barrier(name + "Barrier" + std::to_string(i + 1), Along(*road, data.barriers[i].at), data.barriers[i].phase,
                level.transform());
    // Without traffic the level's folder link is left unset, so code that reads it has to allow
    // for that.
    if (data.traffic.empty()) return;
    GameObject* folder = GameObject::Create(name + "Traffic", level.transform());
    level.otherSplinesFolders = folder->transform();
    for (size_t i = 0; i < data.traffic.size(); ++i)
        Traffic(name + "Way" + std::to_string(i + 1), data.traffic[i], level, folder->transform());
}

// The first entry with the index wins if there are duplicates. The pointer leads into the
// placement's own list, so it is good only while that list is unchanged; null means there is no
// data for the level.
const RideLevel* RideLevelOf(const Placement& p, int index) {
    for (const RideLevel& level : p.rideLevels)
        if (level.levelIndex == index) return &level;
    return nullptr;
}

Scripts::MotorLevel* SceneLevel(const Placement& p, int index, engine::Transform* ride) {
    const std::string name = "MotorLevel" + std::to_string(index);
    GameObject* go = GameObject::Create(name, ride);
    auto* level = go->AddComponent<Scripts::MotorLevel>();
    level->levelIndex = index;
    GameObject* scenery = GameObject::Create(name + "Scenery", go->transform());
    level->levelObject = scenery;
    const RideLevel* data = RideLevelOf(p, index);
    // Copied even when the road is empty; with no data at all the level keeps its default.
    if (data) level->pointAmount = data->pointAmount;
    if (data && !data->road.empty()) {
        // Road before LevelItems: the second needs the spline the first stores in the level.
        Road(name, *data, *level, scenery);
        LevelItems(name, *data, *level);
    } else {
        // No road laid yet: a stretch of tarmac, and the ride is left by its close button.
        Look(scenery, engine::PrimitiveShape::Cube, {0.0f, -0.05f, 20.0f}, {6.0f, 0.1f, 48.0f}, kRoad);
        // An end marker is set in both branches, but here it has no spline, and the level's road
        // and start marker stay unset.
        level->endSpline = Marker(name + "End", nullptr, 0.0f, go->transform());
    }
    return level;
}

}  // namespace

// ---- the ride ----

void MotorRide(const Placement& p, Scripts::MotorMiniGameManager& manager, engine::Transform* parent,
               GameObject* pools) {
    // Both the pools object and its pool component may be missing; the items are then simply not
    // registered. The entries have to be in the list before the pool wakes.
    if (auto* pool = pools ? pools->GetComponent<ZorvStudio::ZObjectPool>() : nullptr)
        for (MotorCollectableType type :
             {MotorCollectableType::Pizza, MotorCollectableType::Money, MotorCollectableType::Diamond})
            pool->initObjects.push_back({RideItem(type), 0});
    // The settings object is optional. Its general template is the pizza, the same prefab as the
    // pizza's own.
    if (manager.item) {
        manager.item->pizzaTemplate = RideItem(MotorCollectableType::Pizza);
        manager.item->moneyTemplate = RideItem(MotorCollectableType::Money);
        manager.item->diamondTemplate = RideItem(MotorCollectableType::Diamond);
        manager.item->collectableTemplate = RideItem(MotorCollectableType::Pizza);
        manager.item->stackFollowOffset = kChainStep;
    }

    GameObject* ride = GameObject::Create("MotorRide", parent);
    // Set before anything is built below it, because the roads are converted to world points as
    // they are made.
    ride->transform()->SetLocalPosition(kRideAt);
    Scripts::PlayerVehicleController* bike = Motorbike(manager, ride->transform());
    // A point 1 m above the bike's origin and a child of it, so the cameras aim at the bike's
    // middle rather than at the road.
    engine::Transform* follower = GameObject::Create("MotorbikeFollower", bike->transform())->transform();
    follower->SetLocalPosition({0.0f, 1.0f, 0.0f});

    // Both cameras share one offset, 6 m up and 9 m back, one lens and one aim; name and priority
    // are what differ.
    auto camera = [&](const std::string& name, int priority) {
        auto* cam = GameObject::Create(name, ride->transform())->AddComponent<engine::VirtualCamera>();
        cam->priority = priority;
        cam->followOffset = {0.0f, 6.0f, -9.0f};
        cam->lookAt = follower;
        cam->lens.fieldOfView = 55.0f;
        return cam;
    };
    // The ride camera's priority is one above the crash camera's.
    manager.rideCamera = camera("MotorRideCamera", -1002);
    // Only this camera is given something to follow. The crash camera just aims at the bike and
    // gets no follow target here.
    manager.rideCamera->follow = follower;
    manager.crashCamera = camera("MotorCrashCamera", -1003);

    // Built in index order, so in a list that starts empty level 1 sits at position 0.
    for (int i = 1; i <= kSceneLevels; ++i) manager.motorLevels.emplace_back(SceneLevel(p, i, ride->transform()));
    // The loop above looks up only 1 to 7, so data beyond that would vanish silently without this
    // warning.
    for (const RideLevel& level : p.rideLevels)
        if (level.levelIndex > kSceneLevels)
            engine::Log::Warning("MotorMiniGame: ride level " + std::to_string(level.levelIndex) +
                                 " has no scene level (1 to " + std::to_string(kSceneLevels) +
                                 "); it is not laid out.");
}

}  // namespace Game::Content::Prefabs::Parts
