/*
 * Builds a complete ride scene for each test and gives the test bodies short helpers to fill and
 * start it. SetUp finds the item layer, lets the base fixture set itself up, then wires the bike,
 * lays the road and writes level 1's numbers into the shared config. A test then places pickups
 * and customers, changes the config if it needs another load, and only after that calls
 * StartAndEnter, which ends with the bike standing under control. From there it steps frames,
 * raises touches or hands colliders straight to the bike, and reads the result through the
 * pointers kept here.
 */
#pragma once
// The mini game with a whole motorbike (follower, chain, storage, exhaust, engine sound and one rider
// per costume) and scene level 1's straight road: 60 long, the tutorial marker at 5 and the end at
// 55. Level 1 rides at 14 with 7 start pizzas; a pizza pays 10 and a money note 20.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AudioClip.h"
#include "engine/animation/AudioSource.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/splines/Spline.h"
#include "game/state/managers/LayerManager.h"
#include "minigames/motorbike/MotorCollectable.h"
#include "minigames/motorbike/MotorCustomer.h"
#include "minigames/motorbike/RagdollController.h"
#include "minigames/motorbike/StackNodeController.h"
#include "minigames/motorbike/VehicleStorage.h"
#include "tests/minigames/motorbike/MotorTestSupport.h"

namespace motor_testing {

// The plain pointers stay null until SetUp has run BuildBike and BuildRoad. They point at parts
// that the scene objects carry, so a test only looks through them and deletes nothing.
class BikeTest : public MotorTest {
protected:
    // The same two prefabs are offered to the pool and set as the templates in the settings, so a
    // test can ask the pool for its free count of rideMoney and mean the notes the game pays out.
    engine::Prefab ridePizza, rideMoney;
    engine::SplineFollower* follower = nullptr;
    VehicleStorage* load = nullptr;
    StackNodeController* chain = nullptr;
    engine::ParticleSystem* exhaust = nullptr;
    engine::AudioSource* engineSound = nullptr;
    engine::MeshRenderer* body = nullptr;
    engine::Transform* collectPoint = nullptr;
    engine::Spline* road = nullptr;
    MotorLevel* level1 = nullptr;
    // Holds the same controllers as the bike's ragdollGroups, keyed by costume, so a test can tell
    // which rider should have reacted and which should not.
    std::map<ModelType, RagdollController*> riders;
    // Stays 0 when there is no layer manager. Items and customers must be on this layer, since the
    // bike ignores a contact from another one.
    int itemLayer = 0;

    // Fills both prefab fields before it returns them. SetUp reads the fields after the base SetUp
    // and relies on this having run by then.
    std::vector<ZorvStudio::InitObject> MorePooled() override {
        ridePizza = ItemPrefab("RidePizza", MotorCollectableType::Pizza);
        rideMoney = ItemPrefab("RideMoney", MotorCollectableType::Money);
        return {{ridePizza, 0}, {rideMoney, 0}};
    }

    // The factory keeps copies of the name and type but reaches the fixture through this, so it
    // reads itemLayer when an item is built, not when the prefab is made. The prefab must
    // therefore not be used after the fixture is gone.
    engine::Prefab ItemPrefab(const std::string& name, MotorCollectableType type) {
        return engine::Prefab(name, [this, name, type](engine::Transform* parent) {
            engine::GameObject* go = engine::GameObject::Create(name, parent);
            Collectable(go, type);
            return go;
        });
    }

    // The physics a road item has: a body without gravity and a trigger box on the item layer.
    MotorCollectable* Collectable(engine::GameObject* go, MotorCollectableType type) {
        go->SetLayer(itemLayer);
        auto* item = go->AddComponent<MotorCollectable>();
        item->motorCollectableType = type;
        Physics(go, *item);
        return item;
    }
    // Shared by pickups and customers. Both references have to be set here, because tests pass
    // item->col to OnTriggerEnter and a crash changes rb and col from this state to a falling,
    // solid one.
    void Physics(engine::GameObject* go, MotorInteractable& item) {
        item.rb = go->AddComponent<engine::Rigidbody>();
        item.rb->SetUseGravity(false);
        item.col = go->AddComponent<engine::BoxCollider>();
        item.col->SetIsTrigger(true);
    }

    void SetUp() override {
        // Comes before the base SetUp so that an item built from a prefab during it already gets
        // the right layer.
        if (auto* layers = Managers::LayerManager::Instance()) itemLayer = layers->GetMotorLevelItemIndex();
        MotorTest::SetUp();
        settings->pizzaTemplate = ridePizza;
        settings->moneyTemplate = rideMoney;
        BuildBike();
        BuildRoad();
        SetTable({1, 2});
        // A reference into the shared config, so the values change in place. Tests that want
        // another start load overwrite gamePizzaAmount the same way, before StartAndEnter.
        MotorLevelData& first = *RemoteConfigData::Configs().motorMiniGameLevels.Find(1);
        first.playerSpeed = 14.0f;
        first.gamePizzaAmount = 7;
        first.pizzaMultiplier = 10;
        first.moneyMultiplier = 20;
        first.diamondMultiplier = 1;
    }

    // Adds the parts to the bike object that the base fixture already made. Most become its
    // children and move with it; the storage object is its sibling.
    void BuildBike() {
        engine::GameObject* b = bike->gameObject();
        auto* rb = b->AddComponent<engine::Rigidbody>();
        // The spline follower moves the bike, so physics must not push it around as well.
        rb->SetIsKinematic(true);
        b->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        follower = b->AddComponent<engine::SplineFollower>();
        // The follower sets only the position along the road and leaves the bike's rotation alone.
        follower->applyRotation = false;
        bike->splineController = follower;
        collectPoint = engine::GameObject::Create("CollectPoint", b->transform())->transform();
        collectPoint->SetLocalPosition({0, 1, 0});
        bike->collectPoint = collectPoint;
        exhaust = engine::GameObject::Create("Exhaust", b->transform())->AddComponent<engine::ParticleSystem>();
        bike->particle = exhaust;
        engineSound = b->AddComponent<engine::AudioSource>();
        engineSound->SetClip(engine::AudioClip::Create("engine", 2.0f));
        // The clip is only 2 seconds long; without the loop it would run out during a ride and
        // isPlaying would turn false.
        engineSound->SetLoop(true);
        bike->source = engineSound;
        body = engine::GameObject::Create("BikeBody", b->transform())->AddComponent<engine::MeshRenderer>();
        // The only renderer in the list, so body->enabled tells a test whether the bike is hidden
        // after a crash.
        bike->renderers = {body};

        engine::Transform* connect = engine::GameObject::Create("Connect", b->transform())->transform();
        engine::GameObject* chainObject = engine::GameObject::Create("Chain", b->transform());
        chain = chainObject->AddComponent<StackNodeController>();
        chain->connectPoint = connect;
        // The chain builds its nodes from this sample, and each one needs a StackNode to follow
        // the node before it.
        chain->stackNodeSample = engine::Prefab("Node", [](engine::Transform* parent) {
            engine::GameObject* go = engine::GameObject::Create("Node", parent);
            go->AddComponent<StackNode>();
            return go;
        });
        bike->stackNodeController = chain;

        engine::GameObject* storageObject = engine::GameObject::Create("VehicleStorage", b->transform()->parent());
        load = storageObject->AddComponent<VehicleStorage>();
        load->playerVehicleController = bike;
        // Items hang from the chain, so the storage's stack point is the chain's own transform.
        // That is also the transform whose yaw the sway tests read.
        load->stackPoint = chainObject->transform();
        chain->vehicleStorage = load;
        bike->vehicleStorage = load;
        mode->baseLevelItems = {bike, load};

        for (ModelType costume :
             {ModelType::Chef, ModelType::Alien, ModelType::Woman, ModelType::Stickman, ModelType::Witch}) {
            const std::string name(ModelTypeName(costume));
            RagdollController* rig = Rig(name, b->transform());
            riders[costume] = rig;
            bike->ragdollGroups.push_back({costume, rig});
        }
    }

    // The smallest rider that can switch: a model with the animator, and below it one body with
    // one collider, which also takes the crash force.
    static RagdollController* Rig(const std::string& name, engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("Rider" + name, parent);
        auto* rig = go->AddComponent<RagdollController>();
        engine::GameObject* modelObject = engine::GameObject::Create("Model" + name, go->transform());
        rig->modelTransform = modelObject->transform();
        rig->animator = modelObject->AddComponent<engine::Animator>();
        engine::GameObject* hips = engine::GameObject::Create("Hips", modelObject->transform());
        hips->AddComponent<engine::BoxCollider>();
        hips->AddComponent<engine::Rigidbody>();
        rig->forceRb = hips->GetComponent<engine::Rigidbody>();
        // Must come after the hips have their collider and body, because it collects what exists
        // at this moment; earlier, both lists would be empty.
        rig->GetRagdollComponents();
        return rig;
    }

    // Sets level1 and road, which Marker, Pickup and Customer use, so it has to run before any of
    // them.
    void BuildRoad() {
        level1 = levels[0];
        engine::GameObject* roadObject = engine::GameObject::Create("Road", level1->transform());
        road = roadObject->AddComponent<engine::Spline>();
        // With two points and straight segments, distance along the spline equals z: a marker at
        // distance 55 stands at z = 55.
        road->SetType(engine::SplineType::Linear);
        road->SetPoints({{0, 0, 0}, {0, 0, 60}});
        level1->roadSpline = road;
        level1->startSpline = Marker("Tutorial", 5.0f);
        // The end marker already belongs to the level and is only moved onto this road, while the
        // tutorial marker is created new.
        engine::SplineFollower* end = level1->endSpline.Get();
        end->SetSpline(road);
        end->follow = false;
        end->SetDistance(55.0f);
    }

    engine::SplineFollower* Marker(const std::string& name, float distance) {
        auto* marker = engine::GameObject::Create(name, level1->transform())->AddComponent<engine::SplineFollower>();
        marker->SetSpline(road);
        // Keeps the marker standing at its distance instead of travelling along the road.
        marker->follow = false;
        marker->SetDistance(distance);
        return marker;
    }

    // Places the item on the road's centre line, where the bike will meet it. Entering the ride
    // lifts it by its ground offset, so its height afterwards is not the 0 given here.
    MotorCollectable* Pickup(MotorCollectableType type, float z, int amount = 1) {
        engine::GameObject* go = engine::GameObject::Create("Pickup", level1->transform());
        go->transform()->SetPosition({0, 0, z});
        MotorCollectable* item = Collectable(go, type);
        item->amount = amount;
        return item;
    }

    // The trigger sits on the road itself, while the figure is a child so that it can be moved
    // aside without moving the contact point. The texts and images go on the canvas, not under the
    // customer.
    MotorCustomer* Customer(float z, int demand) {
        engine::GameObject* go = engine::GameObject::Create("Customer", level1->transform());
        go->SetLayer(itemLayer);
        go->transform()->SetPosition({0, 0, z});
        auto* customer = go->AddComponent<MotorCustomer>();
        customer->amount = demand;
        Physics(go, *customer);
        customer->model = engine::GameObject::Create("Figure", go->transform());
        customer->person = customer->model->transform();
        customer->requestObject = engine::GameObject::Create("Bubble", go->transform());
        customer->requestText = Rect("Request", canvas)->gameObject()->AddComponent<engine::TextMeshProUGUI>();
        customer->happyImage = Rect("Happy", canvas)->gameObject()->AddComponent<engine::Image>();
        customer->unhappyImage = Rect("Unhappy", canvas)->gameObject()->AddComponent<engine::Image>();
        customer->animator = customer->model->AddComponent<engine::Animator>();
        customer->particles = {
            engine::GameObject::Create("Confetti", go->transform())->AddComponent<engine::ParticleSystem>()};
        return customer;
    }

    // Steps until the entry hands the ride over: the bike stands at the start of its run-up.
    void EnterRide() {
        mode->SetMiniGame(true, false);
        // Waits for three things at once: the game is on, the bike has control and the change
        // block is gone. The limit of 120 frames, 2 seconds, keeps a failed entry from looping
        // forever.
        for (int i = 0; i < 120 && !(mode->IsInGame() && bike->hasControl && !mode->changeBlock); ++i) Frame();
        // A failed ASSERT leaves only this helper; the calling test goes on, so its later failures
        // may just follow from this one.
        ASSERT_TRUE(bike->hasTutorial);
        ASSERT_FLOAT_EQ(bike->currentSpeed, 0.0f);
    }
    void StartAndEnter() {
        Start();
        FeedAndLand(10);
        EnterRide();
    }
    // Frames until the bike passed the tutorial point, not held.
    void RideToTutorialPoint() {
        // Five units at 14 per second take about 22 frames and the run-up adds some, so 120 leaves
        // ample room.
        for (int i = 0; i < 120 && bike->hasTutorial; ++i) Frame();
        ASSERT_FALSE(bike->hasTutorial);
    }

    // Counts over the whole log of played haptics, so callers take a count first and compare the
    // difference. The tolerance keeps the 0.25 and 0.11 strengths apart.
    static int Emphases(float amplitude) {
        int n = 0;
        for (const engine::HapticPlay& play : engine::PlatformSystem::Current().haptics().played())
            if (play.kind == engine::HapticPlay::Kind::Emphasis && std::abs(play.amplitude - amplitude) < 1e-4f) ++n;
        return n;
    }
};

}  // namespace motor_testing
