/*
 * Brings up an engine for each test and offers builders for the objects a character test may need.
 * The constructor sets up just the settings, the saving and the fakes; a test calls the Make
 * methods it needs, then Step to let time pass. Most builders follow one pattern: create an object
 * inactive, add and link its components, then activate it, so that waking code finds its links.
 * Order matters between some of them: a player has to exist before its stacks, hub and swap
 * controller, and characters have to be listed before the wallet is made.
 */
#pragma once
// Shared pieces of the character tests: a fresh engine over a fresh folder with the wallet, the
// joystick and the seams' recording fakes, and the player built in code ("player floor",
// "wardrobe").
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/events/SettingsRegistry.h"
#include "game/carrying/CarryingSeams.h"
#include "game/carrying/ICarryingCharacter.h"
#include "game/carrying/IOnboardingSteps.h"
#include "game/carrying/IPlayerHub.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/characters/CharacterSeams.h"
#include "game/characters/ICharacterUpgradeCanvas.h"
#include "game/characters/ICharacterUpgradeView.h"
#include "game/characters/IModelSelectController.h"
#include "game/characters/IOnboardingEvents.h"
#include "game/characters/looks/CharacterAnimator.h"
#include "game/characters/looks/ParticleController.h"
#include "game/characters/player/Character.h"
#include "game/characters/player/ModelChangeController.h"
#include "game/characters/player/ModelChanger.h"
#include "game/characters/player/PlayerBrain.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/state/IReadinessCounter.h"
#include "game/state/catalogue/Currency.h"
#include "game/state/catalogue/IdleReferences.h"
#include "game/state/catalogue/PlayerItem.h"
#include "game/state/managers/GameManager.h"
#include "game/state/managers/GameSettings.h"
#include "game/state/managers/IAdsManager.h"
#include "game/state/managers/IRewardManager.h"
#include "game/state/managers/InputManager.h"
#include "game/state/managers/LayerManager.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/managers/ManagerSeams.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleEvents.h"
#include "game/state/wallet/IdleInventory.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/FakeOnboarding.h"
#include "tests/support/game/FakePlayerHub.h"
#include "tests/support/game/FakeReadinessCounter.h"
#include "tests/support/game/MovementStick.h"
#include "tests/support/game/WalletFixture.h"

namespace character_testing {

using namespace Game::Scripts;
using ZorvStudio::ArcadeIdleSystem::GameAreaLevel;
using ZorvStudio::ArcadeIdleSystem::PlayerItem;
using Journal = std::vector<std::string>;

// One engine step in seconds; fifty steps make a second of game time.
constexpr float kFixed = 0.02f;
// The numbers get their names in MakeLayersAndLevel; without that call they are bare layer
// indices.
constexpr int kPlayerLayer = 8;
constexpr int kWorkerLayer = 9;

// A level without its start-up (music, menus), so only the player hub matters.
class QuietLevel : public Game::Scripts::Managers::Level {
public:
    void Start() override {}
};
// MakeWardrobe makes one group for each entry in this order, so a position here is also the index
// in `modelGroups`.
constexpr ModelType kModels[] = {ModelType::Chef, ModelType::Alien, ModelType::Woman, ModelType::Stickman,
                                 ModelType::Witch};
// `None` is a full entry with its own object, stack point and particles, so every group has four
// vehicle items, in this order.
constexpr VehicleType kVehicles[] = {VehicleType::Hoverboard, VehicleType::Thor, VehicleType::None, VehicleType::Boots};

// Writes each call as a line into a journal shared with the test, so the order of calls can be
// compared and not just their number.
class FakeModelSelect : public engine::Behaviour, public IModelSelectController {
public:
    Journal* journal = nullptr;
    bool interactable = true;
    void SetSprite() override { Write("sprite"); }
    void SetModelPopupInteractable(bool state) override {
        interactable = state;
        Write(state ? "button usable" : "button not usable");
    }
    // Makes the button usable again like SetModelPopupInteractable(true), but writes its own line,
    // so the journal tells the two ways apart.
    void OnCharacterAnimationEnded() override {
        interactable = true;
        Write("animation ended");
    }

private:
    void Write(const std::string& line) {
        // Without a journal the fake still keeps `interactable` up to date.
        if (journal) journal->push_back(line);
    }
};

using FakeSplash = game_testing::FakeReadinessCounter;
using game_testing::MakeCurrency;

using game_testing::FakeOnboarding;

// A staff row and screen that only hold their events.
class BasicStaffRow : public engine::Behaviour, public ICharacterUpgradeView {
public:
    // Handed out by reference, so a test can raise the very event that the code under test has
    // subscribed to.
    engine::Event<ICharacterUpgradeView*> buy, rewarded;
    engine::Event<ICharacterUpgradeView*>& onBuyButtonClick() override { return buy; }
    engine::Event<ICharacterUpgradeView*>& onRewardedButtonClick() override { return rewarded; }
    void GetFreeUpgrade() override {}
};

class BasicStaffCanvas : public engine::Behaviour, public ICharacterUpgradeCanvas {
public:
    void Init() override {}
};

// A player hub with no player in it.
class EmptyHub : public game_testing::FakePlayerHub {
public:
    EmptyHub() { visible = false; }
};

class FakeAds : public engine::Behaviour, public Game::Scripts::Managers::IAdsManager {
public:
    void Init(engine::Behaviour&) override {}
};

class FakeRewards : public engine::Behaviour, public Game::Scripts::Managers::IRewardManager {
public:
    // Counts the requests to end the vehicle reward; nothing is switched off.
    int disabledVehicles = 0;
    void SetRewardsWorking(bool) override {}
    void DisableVehicleItem() override { ++disabledVehicles; }
};

// The costume parts the wardrobe made for one group, by vehicle.
struct WardrobeGroup {
    engine::GameObject* object = nullptr;
    engine::Animator* animator = nullptr;
    std::map<VehicleType, engine::GameObject*> vehicleObjects;
    std::map<VehicleType, engine::ParticleSystem*> particles;
    std::map<VehicleType, engine::Transform*> stackPoints;
};

class CharacterTest : public ::testing::Test {
protected:
    // A bundle of plain pointers that can be copied freely; the objects belong to the engine.
    struct Player {
        engine::GameObject* object = nullptr;
        Character* character = nullptr;
        PlayerBrain* brain = nullptr;
        engine::Rigidbody* body = nullptr;
        ModelChanger* changer = nullptr;
    };
    // The order of the members from here on matters, as each is built from earlier ones: the
    // engine needs the folder's path, the game objects need the engine, and the player items need
    // `money`. Destruction runs the other way, so the engine is gone before the folder is removed.
    Journal journal;
    engine::testing::TempFolder folder;
    engine::Engine engine{engine::EngineSettings{folder.path().string()}};
    engine::LogCapture log;
    // A reference into the engine's input system, used by Tilt and Release to play the finger.
    engine::InputDevice& device = engine.GetSubsystem<engine::InputSystem>().device();
    std::shared_ptr<ZorvStudio::ArcadeIdleSystem::Currency> money = MakeCurrency("money");
    std::shared_ptr<PlayerItem> playerItem = MakePlayerItem("player", 6.0f);
    std::shared_ptr<ZorvStudio::ArcadeIdleSystem::Currency> pizza = MakeCurrency("pizza");
    std::shared_ptr<PlayerItem> donutItem = MakePlayerItem("donutPlayer", 7.0f);
    // Holds the two standard items from the start; a test that needs more has to add them before
    // calling MakeWallet.
    std::vector<std::shared_ptr<ZorvStudio::ArcadeIdleSystem::CharacterItem>> characters{playerItem, donutItem};
    engine::GameObject* fakes = engine::GameObject::Create("Fakes");
    FakeRewards* rewards = fakes->AddComponent<FakeRewards>();
    FakeModelSelect* modelSelect = fakes->AddComponent<FakeModelSelect>();
    FakeSplash* splash = fakes->AddComponent<FakeSplash>();
    FakeOnboarding* onboarding = fakes->AddComponent<FakeOnboarding>();
    // Null until MakeJoystick has run.
    engine::Joystick* stick = nullptr;
    // Filled by MakeWardrobe and keyed by model, so a second player would replace the entries of
    // the first.
    std::map<ModelType, WardrobeGroup> wardrobe;

    CharacterTest() {
        // Registered before any manager is created, so that the settings can be found by whatever
        // wakes later.
        ZorvStudio::SettingsRegistry::Current()->Register(
            "GameSettings", std::make_shared<ZorvStudio::ArcadeIdleSystem::GameSettings>());
        engine::GameObject* persist = engine::GameObject::Create("PersistManager");
        persist->SetActive(false);
        // The splash link is set while the object is inactive; the manager must have it when it
        // wakes.
        persist->AddComponent<Game::Scripts::Managers::PersistManager>()->splash = splash;
        persist->SetActive(true);
        modelSelect->journal = &journal;
        // The same fake stands behind both seams, so one object records onboarding calls from the
        // carrying code and from the character code.
        ZorvStudio::ArcadeIdleSystem::CarryingSeams::Current()->onboarding = onboarding;
        CharacterSeams::Current()->SetOnboardingEvents(onboarding);
        engine.GetSubsystem<Game::Scripts::Managers::ManagerSeams>().rewardManager = rewards;
    }

    std::shared_ptr<PlayerItem> MakePlayerItem(const std::string& id, float speed) {
        auto item = std::make_shared<PlayerItem>();
        item->id = id;
        item->movementSpeed = speed;
        // Reads the `money` member, which is why that one is declared ahead of the items built
        // with this method.
        item->cost.currency = money;
        return item;
    }

    // The real game manager, its advertisement link satisfied.
    Game::Scripts::Managers::GameManager* MakeGameManager() {
        auto* ads = fakes->AddComponent<FakeAds>();
        // The same fake is given twice, through the seam and as a direct link on the manager, so
        // both routes lead to one object.
        engine.GetSubsystem<Game::Scripts::Managers::ManagerSeams>().adsManager = ads;
        engine::GameObject* go = engine::GameObject::Create("GameManager");
        go->SetActive(false);
        auto* gameManager = go->AddComponent<Game::Scripts::Managers::GameManager>();
        gameManager->appLovinMaxManager = ads;
        go->SetActive(true);
        return gameManager;
    }

    // A player stack of the area, listening to the player's character once the brain says so.
    ZorvStudio::ArcadeIdleSystem::IdleStack* MakePlayerStack(Player& p, GameAreaLevel area) {
        engine::GameObject* go = engine::GameObject::Create("Stack", p.object->transform());
        go->SetActive(false);
        auto* stack = go->AddComponent<ZorvStudio::ArcadeIdleSystem::IdleStack>();
        stack->isPlayer = true;
        stack->gameAreaLevel = area;
        stack->characterItem = area == GameAreaLevel::Pizza ? playerItem : donutItem;
        stack->character = p.character;
        stack->collectibleCurrencies = {pizza};
        stack->firstStackTransform = engine::GameObject::Create("StackPoint", go->transform())->transform();
        stack->groupObject = engine::GameObject::Create("StackGroup", go->transform());
        go->SetActive(true);
        return stack;
    }

    // A hub for the player with one entry per area, teleport points at the given places.
    PlayerRefs* MakePlayerRefs(Player& p, const std::map<GameAreaLevel, engine::Vector3>& teleports) {
        engine::GameObject* go = engine::GameObject::Create("PlayerRefs");
        go->SetActive(false);
        auto* refs = go->AddComponent<PlayerRefs>();
        refs->playerBrain = p.brain;
        refs->playerCharacter = p.character;
        refs->playerTransform = p.object->transform();
        for (const auto& [area, at] : teleports) {
            auto entry = std::make_shared<GameAreaLevelReference>();
            entry->gameAreaLevel = area;
            // A separate root object, so the destination stays put when the player moves.
            engine::GameObject* point = engine::GameObject::Create("Teleport");
            point->transform()->SetPosition(at);
            entry->teleportPoint = point->transform();
            entry->playerItem = area == GameAreaLevel::Pizza ? playerItem : donutItem;
            entry->idleStack = MakePlayerStack(p, area);
            refs->areaRefList.push_back(entry);
        }
        // Closes the circle: the hub already knows the brain, and now the brain knows the hub.
        // Brain and character are given the same stack before the hub wakes.
        p.brain->playerRefs = refs;
        p.brain->stacker = refs->areaRefList.front()->idleStack;
        p.character->SetIdleStack(p.brain->stacker.Get());
        go->SetActive(true);
        return refs;
    }

    // The player and worker layers named and known to the layer manager; a level manager that finds
    // a quiet level whose player hub is given.
    void MakeLayersAndLevel(engine::Behaviour* hub) {
        engine::LayerMask::SetLayerName(kPlayerLayer, "Player");
        engine::LayerMask::SetLayerName(kWorkerLayer, "Worker");
        engine::GameObject* layerObject = engine::GameObject::Create("LayerManager");
        layerObject->SetActive(false);
        layerObject->AddComponent<Game::Scripts::Managers::LayerManager>()->myLayers = {
            {"Player"}, {"Worker"}, {"Motor"}};
        layerObject->SetActive(true);
        engine::GameObject::Create("LevelManager")
            ->AddComponent<Game::Scripts::Managers::LevelManager>()
            ->SetEnabled(false);
        engine::GameObject* levelObject = engine::GameObject::Create("Level");
        levelObject->AddComponent<QuietLevel>()->playerRefs = hub;
    }

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(kFixed);
    }

    // The wallet with the characters listed so far, as the first scene builds it.
    ZorvStudio::ArcadeIdleSystem::IdleInventory* MakeWallet() {
        // Takes `characters` as it stands at the time of the call.
        return game_testing::MakeWallet({.money = money, .characters = characters, .splash = splash}).inventory;
    }

    // The movement stick on a canvas: its area is (100, 100) to (500, 500), centre (300, 300).
    void MakeJoystick() {
        stick = game_testing::MakeMovementStick();
        engine::GameObject* go = engine::GameObject::Create("InputManager");
        go->SetActive(false);
        // `splash` is set before activation, as with the persist manager.
        go->AddComponent<Game::Scripts::Managers::InputManager>()->splash = splash;
        go->SetActive(true);
    }
    // Holds the stick tilted by (x, y) of its radius; the axes read it from the next frame on.
    void Tilt(float x, float y) {
        const engine::Vector2 at{300.0f + 200.0f * x, 300.0f + 200.0f * y};
        device.TouchDown(1, at);
        Step();
        device.TouchMove(1, at);
        Step();
    }
    void Release() {
        // Must use the same touch id as Tilt, or the stick would stay held.
        device.TouchUp(1, {300.0f, 300.0f});
        Step();
    }

    engine::Camera* MakeCamera(float yaw) {
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        // Turned about the vertical axis only, so the view direction stays level.
        go->transform()->SetEulerAngles({0.0f, yaw, 0.0f});
        return go->AddComponent<engine::Camera>();
    }

    // Five costume groups under the root, each with one object, one animator and four vehicles
    // raised 0.1, 0.2, 0, 0.3 and their own stack points.
    ModelChanger* MakeWardrobe(engine::GameObject* root) {
        engine::GameObject* changerObject = engine::GameObject::Create("ModelChanger", root->transform());
        changerObject->SetActive(false);
        auto* changer = changerObject->AddComponent<ModelChanger>();
        for (ModelType model : kModels) {
            const std::string name(ModelTypeName(model));
            // References into a std::map stay valid while further groups are added.
            WardrobeGroup& parts = wardrobe[model];
            ModelGroup group;
            group.modelType = model;
            parts.object = engine::GameObject::Create(name, changerObject->transform());
            group.modelTransform = parts.object->transform();
            group.stackerParent = engine::GameObject::Create(name + "Stack", parts.object->transform())->transform();
            group.objects = {parts.object};
            parts.animator = parts.object->AddComponent<engine::Animator>();
            auto* characterAnimator = parts.object->AddComponent<CharacterAnimator>();
            characterAnimator->animator = parts.animator;
            group.characterAnimators = {characterAnimator};
            for (VehicleType vehicle : kVehicles) {
                const std::string vehicleName = name + std::string(VehicleTypeName(vehicle));
                VehicleItem item;
                item.vehicleType = vehicle;
                item.groundDistance = GroundDistance(vehicle);
                parts.stackPoints[vehicle] =
                    engine::GameObject::Create(vehicleName + "Point", parts.object->transform())->transform();
                item.stackPoint = parts.stackPoints[vehicle];
                parts.vehicleObjects[vehicle] = engine::GameObject::Create(vehicleName, parts.object->transform());
                item.vehicleObjects = {parts.vehicleObjects[vehicle]};
                parts.particles[vehicle] = engine::GameObject::Create(vehicleName + "Fx", parts.object->transform())
                                               ->AddComponent<engine::ParticleSystem>();
                // Keeps the particles from starting by themselves when the wardrobe is activated
                // below.
                parts.particles[vehicle]->main.playOnAwake = false;
                item.particles = {parts.particles[vehicle]};
                group.vehicleItems.push_back(item);
            }
            // The group is moved away here; only `parts` still knows its objects afterwards.
            changer->modelGroups.push_back(std::move(group));
        }
        changerObject->SetActive(true);
        return changer;
    }
    // Distinct heights let a test tell from the player's height which vehicle is in use. `None`
    // falls under the default and stays at 0.
    static float GroundDistance(VehicleType vehicle) {
        switch (vehicle) {
            case VehicleType::Hoverboard:
                return 0.1f;
            case VehicleType::Thor:
                return 0.2f;
            case VehicleType::Boots:
                return 0.3f;
            default:
                return 0.0f;
        }
    }

    // The player with its body, collider, character, brain and wardrobe; it wakes at once and
    // starts on the next step.
    Player MakePlayer(engine::Vector3 at = {0.0f, 0.52f, 0.0f}) {
        Player p;
        p.object = engine::GameObject::Create("Player");
        p.object->SetActive(false);
        p.object->transform()->SetPosition(at);
        p.body = p.object->AddComponent<engine::Rigidbody>();
        // Without gravity the body does not sink between steps, and the frozen X and Z axes keep
        // it upright while it can still turn about Y.
        p.body->SetUseGravity(false);
        p.body->SetConstraints(engine::RigidbodyConstraints::FreezeRotationX |
                               engine::RigidbodyConstraints::FreezeRotationZ);
        auto* collider = p.object->AddComponent<engine::CapsuleCollider>();
        collider->SetRadius(0.4f);
        collider->SetHeight(1.0f);
        p.character = p.object->AddComponent<Character>();
        p.character->SetCharacterType(Character::CharacterType::Player);
        p.brain = p.object->AddComponent<PlayerBrain>();
        p.brain->characterItem = playerItem;
        p.brain->_character = p.character;
        p.brain->collider = collider;
        p.brain->parentTransform = engine::GameObject::Create("Parent", p.object->transform())->transform();
        p.brain->otherTransform = engine::GameObject::Create("Other", p.object->transform())->transform();
        p.brain->chefParent = engine::GameObject::Create("ChefParent", p.object->transform())->transform();
        p.brain->modelSelectController = modelSelect;
        p.changer = MakeWardrobe(p.object);
        p.brain->modelChanger = p.changer;
        // The last step, after the wardrobe and all links are in place, because activation wakes
        // every component in the tree.
        p.object->SetActive(true);
        return p;
    }

    // The swap controller with its two swap animators, folders, meshes and particle row.
    ModelChangeController* MakeController(Player& p) {
        engine::GameObject* go = engine::GameObject::Create("Swap", p.object->transform());
        go->SetActive(false);
        auto* controller = go->AddComponent<ModelChangeController>();
        controller->playerBrain = p.brain;
        controller->modelChanger = p.changer;
        controller->modelSelectController = modelSelect;
        controller->chefSwapAnimator =
            engine::GameObject::Create("ChefSwap", go->transform())->AddComponent<engine::Animator>();
        controller->otherSwapAnimator =
            engine::GameObject::Create("OtherSwap", go->transform())->AddComponent<engine::Animator>();
        // Both swap animators begin disabled, so that a later enabled one shows that a swap was
        // started.
        controller->chefSwapAnimator->SetEnabled(false);
        controller->otherSwapAnimator->SetEnabled(false);
        controller->playerFolder = engine::GameObject::Create("PlayerFolder", go->transform())->transform();
        controller->rotateFolder = engine::GameObject::Create("RotateFolder", go->transform())->transform();
        controller->characterSkinnedMeshRenderer =
            engine::GameObject::Create("ChefMesh", go->transform())->AddComponent<engine::MeshRenderer>();
        controller->vipSkinnedMeshRenderer =
            engine::GameObject::Create("VipMesh", go->transform())->AddComponent<engine::MeshRenderer>();
        controller->vipSkinnedMeshRenderer2 =
            engine::GameObject::Create("VipMesh2", go->transform())->AddComponent<engine::MeshRenderer>();
        engine::GameObject* row = engine::GameObject::Create("Particles", go->transform());
        auto* particles = row->AddComponent<ParticleController>();
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* fx = engine::GameObject::Create("Row" + std::to_string(i), row->transform());
            auto* ps = fx->AddComponent<engine::ParticleSystem>();
            ps->main.playOnAwake = false;
            // The four row objects start inactive, unlike `fx` below, whose object stays on and is
            // merely stopped.
            fx->SetActive(false);
            particles->particles.push_back(ps);
        }
        auto* fx = engine::GameObject::Create("Fx", row->transform())->AddComponent<engine::ParticleSystem>();
        fx->main.playOnAwake = false;
        fx->Stop();
        particles->fx = fx;
        controller->particleController = particles;
        // The changer gets its link back to the controller before the controller wakes.
        p.changer->modelChangeController = controller;
        go->SetActive(true);
        return controller;
    }

    // A storage with a trigger box on the layer, a worker point and `stored` pizzas in it.
    template <typename T>
    T* MakeTriggerStorage(const std::string& name, engine::Vector3 at, int layer, int capacity, int stored,
                          engine::Vector3 size = {2, 2, 2}) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(at);
        go->SetActive(false);
        auto* storage = go->AddComponent<T>();
        storage->currency = pizza;
        storage->capacity = capacity;
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        storage->workerPoint = engine::GameObject::Create(name + "Point", go->transform())->transform();
        go->SetActive(true);
        for (int i = 0; i < stored; ++i) {
            auto* item = engine::GameObject::Create("Pizza", go->transform())
                             ->AddComponent<ZorvStudio::ArcadeIdleSystem::ResourceItem>();
            item->currency = pizza;
            // Placed straight into the list, past the storage's own way of taking items, so
            // CheckState is called afterwards to bring its state in line with the contents.
            storage->items.emplace_back(item);
        }
        storage->CheckState();
        return storage;
    }

    // A 40 x 40 floor under the origin.
    void MakeFloor(float size = 40.0f) {
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        // With a thickness of 1 and its centre at -0.5 the floor's top is at y = 0. The default
        // size reaches 20 to each side of the origin.
        floor->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<engine::BoxCollider>()->SetSize({size, 1.0f, size});
    }
};

}  // namespace character_testing
