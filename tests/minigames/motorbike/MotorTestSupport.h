/*
 * Builds a playable motorbike mini game in code and gives tests the steps to drive it. SetUp seeds
 * the random generator, makes the pizza template and its pool, then calls Build, which wires the
 * scene under an inactive root and attaches the event handlers by hand. Start wakes that root, so
 * whatever the components must find on waking has to be set before it. Feed then sends pizzas to
 * the storage and Enter opens the ride. The raw pointers are null until Build has run, so a
 * derived SetUp has to call this one before using them.
 */
#pragma once
// The mini game as a level holds it: the manager with its seven scene levels, the input storage,
// the ride and producer zones, the ride cameras, the mini producer with its pile and pool, the
// payment popup with its two options and the claim panel, on top of the reward tests' level
// (wallet, player, sub-mode gate with a map, scripted advertisements, analytics).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/rendering/Material.h"
#include "engine/tween/Tweens.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/carrying/storages/MotorPlayerStorage.h"
#include "game/shell/input/TapController.h"
#include "game/state/remote/RemoteConfigData.h"
#include "minigames/motorbike/MotorClaimPanel.h"
#include "minigames/motorbike/MotorMiniGameManager.h"
#include "minigames/motorbike/MotorMiniGameSo.h"
#include "tests/game/rewards/RewardTestSupport.h"

namespace motor_testing {

using namespace Game::Scripts;
using Managers::EventOutcome;
using ZorvStudio::ArcadeIdleSystem::CostType;
using ZorvStudio::ArcadeIdleSystem::CurrencyType;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;
using ZorvStudio::ArcadeIdleSystem::MaterialType;
using ZorvStudio::ArcadeIdleSystem::ResourceItem;
using ZorvStudio::RemoteConfigs::MotorLevelData;
using ZorvStudio::RemoteConfigs::MotorLevelTable;
using ZorvStudio::RemoteConfigs::RemoteConfigData;

// The input storage under the mini game's root, inactive until the test starts it.
inline ZorvStudio::ArcadeIdleSystem::MotorPlayerStorage* InputStorageUnder(engine::GameObject* root) {
    // Switched off before the component is added, so the storage cannot wake while its fields are
    // still unset. The object has its own inactive flag besides the root's, and Start clears both.
    engine::GameObject* go = engine::GameObject::Create("InputStorage", root->transform());
    go->SetActive(false);
    return go->AddComponent<ZorvStudio::ArcadeIdleSystem::MotorPlayerStorage>();
}

// GoogleTest makes a new fixture object for each test, so the pointers, the level list and the
// advertisement counter start afresh every time. The scene objects are held as plain pointers that
// this fixture does not delete.
class MotorTest : public reward_testing::RewardTest {
protected:
    MotorMiniGameManager* mode = nullptr;
    // Build hands this same object to the manager. A test that changes a value here changes it for
    // the manager too, and Enter derives its waiting time from it.
    std::shared_ptr<MotorMiniGameSo> settings = std::make_shared<MotorMiniGameSo>();
    ZorvStudio::ArcadeIdleSystem::MotorPlayerStorage* storage = nullptr;
    ZorvStudio::ArcadeIdleSystem::SnapZone* rideZone = nullptr;
    ZorvStudio::ArcadeIdleSystem::SnapZone* producerZone = nullptr;
    engine::VirtualCamera* rideCam = nullptr;
    engine::VirtualCamera* crashCam = nullptr;
    engine::Transform* bikeFollower = nullptr;
    engine::Button* closeButton = nullptr;
    engine::TextMeshProUGUI* requestText = nullptr;
    engine::GameObject* tempWall = nullptr;
    engine::GameObject* hint = nullptr;
    engine::GameObject* readyObject = nullptr;
    engine::GameObject* unreadyObject = nullptr;
    MotorPizzaProducer* producer = nullptr;
    engine::Transform* pile = nullptr;
    PizzaProducerPopup* popup = nullptr;
    Managers::CurrencyGroup* adOption = nullptr;
    Managers::CurrencyGroup* ticketOption = nullptr;
    MotorClaimPanel* claim = nullptr;
    ZorvStudio::Popup* claimPopup = nullptr;
    PlayerVehicleController* bike = nullptr;
    TapController* tap = nullptr;
    // In creation order, so the position is one less than the level's own index: levels[0] has
    // levelIndex 1 and levels[6] has levelIndex 7.
    std::vector<MotorLevel*> levels;
    ZorvStudio::ZObjectPool* pool = nullptr;
    // The pool, Feed and the producer all use this one template, so it must be filled in before
    // the pool is made and before Build copies it to the producer.
    engine::Prefab pizzaTemplate;
    int adWatches = 0;

    void SetUp() override {
        RewardTest::SetUp();
        // A fixed seed makes random draws repeat from run to run. A test that compares sequences
        // can seed again itself.
        engine::Random::InitState(7);
        // The factory captures the fixture and reads the catalogue each time a pizza is made, not
        // when the template is defined. The fixture must therefore outlive any use of the
        // template.
        pizzaTemplate = engine::Prefab("MiniPizza", [this](engine::Transform* parent) {
            engine::GameObject* go = engine::GameObject::Create("MiniPizza", parent);
            auto* pizza = go->AddComponent<ResourceItem>();
            pizza->currency = catalogue.pizza;
            // Each pizza gets three materials of its own, so a change to one pizza's material does
            // not show on another.
            for (int i = 0; i < 3; ++i) pizza->materials.push_back(std::make_shared<engine::Material>());
            return go;
        });
        std::vector<ZorvStudio::InitObject> pooled{{pizzaTemplate, 0}};
        // A derived fixture's override is reached because this runs in SetUp and not in a
        // constructor. It runs before Build, so an override must not rely on the mode, the levels
        // or anything its own SetUp creates after calling this one.
        for (const ZorvStudio::InitObject& more : MorePooled()) pooled.push_back(more);
        pool = engine::GameObject::Create("Pool")->AddComponent<ZorvStudio::ZObjectPool>(std::move(pooled));
        // Attached before Build and before the mini game wakes, so an advertisement watched from
        // the first frame on is counted.
        game->onAdWatch.Attach([this] { ++adWatches; });
        Build();
    }

    // Templates a derived fixture adds to the pool.
    virtual std::vector<ZorvStudio::InitObject> MorePooled() { return {}; }

    engine::Button* MakeButton(const std::string& name, engine::Transform* parent) {
        engine::RectTransform* rect = Rect(name, parent);
        return rect->gameObject()->AddComponent<engine::Button>();
    }

    // Builds one payment option: the button and icon hang under the option's object, and the text
    // hangs under the button. Child names come from the given name, so "Ad" yields AdButton,
    // AdText and AdIcon.
    Managers::CurrencyGroup* MakeOption(const std::string& name, CostType ct, CurrencyType currency,
                                        engine::Transform* parent) {
        engine::RectTransform* rect = Rect(name, parent);
        auto* group = rect->gameObject()->AddComponent<Managers::CurrencyGroup>();
        group->costType = ct;
        group->currencyType = currency;
        group->button = MakeButton(name + "Button", rect);
        group->text =
            Rect(name + "Text", group->button->transform())->gameObject()->AddComponent<engine::TextMeshProUGUI>();
        group->iconImage = Rect(name + "Icon", rect)->gameObject()->AddComponent<engine::Image>();
        return group;
    }

    // Everything inactive under one root, waking when the test calls Start().
    void Build() {
        engine::GameObject* root = engine::GameObject::Create("MotorMiniGame");
        // Must come before any component is added. Components on the root and its children then
        // wait with waking until Start, when the references set below are complete.
        root->SetActive(false);
        mode = root->AddComponent<MotorMiniGameManager>();
        mode->item = settings;
        mode->mainComplexItem = mainGate;
        // The links run both ways between map and mode: each lists the other. The gate also lists
        // the mode, but the mode refers back to it through mainComplexItem, not through its own
        // list.
        mainGate->otherComplexItems.push_back(mode);
        map->otherComplexItems.push_back(mode);
        mode->otherComplexItems = {map};

        tap = root->AddComponent<TapController>();
        mode->tapController = tap;

        storage = InputStorageUnder(root);
        mode->storage = storage;
        mode->jumpPoint = engine::GameObject::Create("JumpPoint", root->transform())->transform();
        rideZone = Zone("RideZone", root);
        producerZone = Zone("ProducerZone", root);
        mode->snapZone = rideZone;
        mode->pizzaSnapZone = producerZone;

        rideCam = engine::GameObject::Create("RideCam", root->transform())->AddComponent<engine::VirtualCamera>();
        crashCam = engine::GameObject::Create("CrashCam", root->transform())->AddComponent<engine::VirtualCamera>();
        // The ride camera ranks one above the crash camera at rest, which gives tests two distinct
        // starting values to compare against later.
        rideCam->priority = -1002;
        crashCam->priority = -1003;
        mode->rideCamera = rideCam;
        mode->crashCamera = crashCam;

        engine::GameObject* bikeObject = engine::GameObject::Create("Bike", root->transform());
        // Placed away from the origin, so a bike that has been moved to another position can be
        // told from one still at its starting place.
        bikeObject->transform()->SetPosition({0, 0, 40});
        bike = bikeObject->AddComponent<PlayerVehicleController>();
        bike->gameStartObject = engine::GameObject::Create("BikeStart", bikeObject->transform());
        // A child of the bike, so it moves with it. The ride camera follows this transform and not
        // the bike's own.
        bikeFollower = engine::GameObject::Create("BikeFollower", bikeObject->transform())->transform();
        rideCam->follow = bikeFollower;
        mode->playerVehicleController = bike;
        mode->baseLevelItems = {bike};

        closeButton = MakeButton("Close", canvas);
        mode->closeButton = closeButton;
        requestText = Rect("Request", canvas)->gameObject()->AddComponent<engine::TextMeshProUGUI>();
        mode->requestText = requestText;
        // Created outside the root, so waking the root does not show it. Its own inactive flag is
        // the starting state that a test can see change.
        tempWall = engine::GameObject::Create("TempWall");
        tempWall->SetActive(false);
        mode->tempWall = tempWall;
        hint = Rect("Hint", canvas)->gameObject();
        // The hint sits on the canvas and not under the root, so it needs its own flag to start
        // hidden.
        hint->SetActive(false);
        mode->tutorialObject = hint;
        mode->storageShowObject = engine::GameObject::Create("StorageHint", root->transform());
        readyObject = engine::GameObject::Create("Ready", root->transform());
        unreadyObject = engine::GameObject::Create("Unready", root->transform());
        mode->readyObjects = {readyObject};
        mode->unreadyObjects = {unreadyObject};

        engine::GameObject* producerObject = engine::GameObject::Create("MiniProducer", root->transform());
        producer = producerObject->AddComponent<MotorPizzaProducer>();
        producer->motorMiniGameManager = mode;
        // The same template the pool was given, so the producer's pizzas and those from Feed are
        // of one kind.
        producer->itemTemplate = pizzaTemplate;
        pile = engine::GameObject::Create("Pile", producerObject->transform())->transform();
        producer->resourcesStackPoint = pile;
        producer->speedGroups = {{10, 0.3f}, {100, 2.0f}};
        mode->motorPizzaProducer = producer;

        popup = Rect("ProducerPopup", canvas)->gameObject()->AddComponent<PizzaProducerPopup>();
        popup->fillImage = Rect("Fill", popup->transform())->gameObject()->AddComponent<engine::Image>();
        popup->timerText = Rect("Progress", popup->transform())->gameObject()->AddComponent<engine::TextMeshProUGUI>();
        popup->closeButton = MakeButton("PopupClose", popup->transform());
        auto* row = Rect("Row", popup->transform())->gameObject()->AddComponent<PizzaCurrencyGroupController>();
        adOption = MakeOption("Ad", CostType::Rewarded, CurrencyType::Money, row->transform());
        ticketOption = MakeOption("Ticket", CostType::Ticket, CurrencyType::Ticket, row->transform());
        row->currencyGroups = {adOption, ticketOption};
        popup->currencyGroupController = row;
        // The popup's reward button is the advertisement option's own button, not a second one. A
        // click on it therefore reaches whatever listens through either reference.
        popup->rewardButton = adOption->button;
        popup->relatedObjects = {adOption->gameObject(), ticketOption->gameObject()};
        mode->popup = popup;

        claimPopup = Rect("ClaimPopup", canvas)->gameObject()->AddComponent<ZorvStudio::Popup>();
        // The panel sits on the same object as its popup, so both share one active state.
        claim = claimPopup->gameObject()->AddComponent<MotorClaimPanel>();
        claim->popup = claimPopup;
        claim->claimButton = MakeButton("Claim", claimPopup->transform());
        claim->currencyGroups = {
            MakeOption("ClaimMoney", CostType::Currency, CurrencyType::Money, claimPopup->transform()),
            MakeOption("ClaimDiamond", CostType::Diamond, CurrencyType::Diamond, claimPopup->transform())};
        mode->claimPanel = claim;

        // Counts from 1 because the number becomes the level index, which matches the keys given
        // to SetTable. The index is also used as the point amount, so each level has a different
        // one.
        for (int i = 1; i <= 7; ++i) {
            engine::GameObject* levelObject =
                engine::GameObject::Create("MotorLevel" + std::to_string(i), root->transform());
            auto* level = levelObject->AddComponent<MotorLevel>();
            level->levelIndex = i;
            level->pointAmount = i;
            level->levelObject = engine::GameObject::Create("Scenery", levelObject->transform());
            level->levelText =
                Rect("LevelText" + std::to_string(i), canvas)->gameObject()->AddComponent<engine::TextMeshProUGUI>();
            level->endSpline =
                engine::GameObject::Create("End", levelObject->transform())->AddComponent<engine::SplineFollower>();
            // Every level ends at its own depth, from 101 for level 1 to 107 for level 7, so a
            // position tells which level's end was used.
            level->endSpline->transform()->SetPosition({0, 0, 100.0f + static_cast<float>(i)});
            levels.push_back(level);
            mode->motorLevels.emplace_back(level);
        }

        // These connections are made in code because no scene file supplies them. A handler left
        // out here would not run when its event is raised, however well the component itself
        // works.
        storage->inAirItemAdded.Attach(mode, &MotorMiniGameManager::InAirItemAdd);
        storage->onAddItem.Attach(mode, &MotorMiniGameManager::OnStorageItemAdd);
        rideZone->onZoneWaitComplete.Attach(mode, &MotorMiniGameManager::OnZoneComplete);
        closeButton->onClick.Attach(mode, &MotorMiniGameManager::OnCloseButtonClicked);
        claim->claimButton->onClick.Attach(claim, &MotorClaimPanel::OnClaimButtonClicked);
        // Stored last, once the tree is complete. Start needs it to wake the scene.
        _root = root;
    }

    static ZorvStudio::ArcadeIdleSystem::SnapZone* Zone(const std::string& name, engine::GameObject* root) {
        engine::GameObject* go = engine::GameObject::Create(name, root->transform());
        go->transform()->SetPosition({60, 0, 0});  // away from the player: the tests raise its events
        auto* box = go->AddComponent<engine::BoxCollider>();
        // Made a trigger, so the zone can be entered without blocking anything physically.
        box->SetIsTrigger(true);
        auto* zone = go->AddComponent<ZorvStudio::ArcadeIdleSystem::SnapZone>();
        zone->trigger = box;
        return zone;
    }

    // Wakes the mini game and lets it start.
    void Start() {
        // Currency and capacity go in before the storage is activated, so it wakes with both in
        // place. A capacity of 100 holds ten times the 10 pizzas a level from SetTable requires.
        storage->currency = catalogue.pizza;
        storage->capacity = 100;
        // The root is still inactive here, so this only clears the storage's own flag. The storage
        // wakes together with the rest on the next line.
        storage->gameObject()->SetActive(true);
        _root->SetActive(true);
        // Two frames let the start-up work that is spread over frames finish before the test looks
        // at the result.
        Frame(2);
    }

    // Writes one entry per key, each requiring 10 pizzas and rewarding 1. Keys 1 and 2 are
    // tutorial levels: SetTable({1, 2, 3}) leaves only level 3 without a tutorial.
    static void SetTable(std::initializer_list<int> keys) {
        MotorLevelTable table;
        for (int key : keys) {
            MotorLevelData data;
            data.requiredAmount = 10;
            data.isTutorial = key <= 2;
            data.rewardPizzaAmount = 1;
            table.Set(key, data);
        }
        // Replaces the whole table, so levels set earlier but not listed now are gone. Changes to
        // a single entry have to be made after this call.
        RemoteConfigData::Configs().motorMiniGameLevels = table;
    }
    // Goes through the shared persistence manager and not a fixture field, so the mini game and
    // the test see the same count.
    static void SetPlayed(int count) { Managers::PersistManager::Instance()->SetMotorMiniGamePlayedCount(count); }
    static int Played() { return Managers::PersistManager::Instance()->motorMiniGamePlayedCount(); }

    // A pizza from the pool jumping into the input storage, as a carried one would.
    ResourceItem* Feed(float jump = 0.2f) {
        ResourceItem* pizza = pool->CreateObject(pizzaTemplate)->GetComponent<ResourceItem>();
        // Only starts the jump. The pizza is still on its way when Feed returns, which lets a test
        // look at the state in between.
        storage->StartCoroutine(storage->AddItem(pizza, jump));
        return pizza;
    }
    // Starts all n jumps in the same frame and waits once for them together. The 0.6 seconds are
    // three times Feed's default jump of 0.2, so a longer default needs a longer wait here.
    void FeedAndLand(int n) {
        for (int i = 0; i < n; ++i) Feed();
        Seconds(0.6f);
    }

    // Enters the ride and waits until the entry is through.
    void Enter() {
        mode->SetMiniGame(true, false);
        // The wait follows the configured blink, so it still fits when a test changes the
        // duration. The extra 0.05 seconds carry it past the exact end.
        Seconds(settings->screenBlinkDuration + 0.05f);
    }

    // The two filters keep the manager's and the producer's events apart, so a test can check the
    // order of one without the other's entries in between.
    std::vector<std::string> ModeEvents() const { return Events(":moto_minigame_"); }
    std::vector<std::string> ProducerEvents() const { return Events(":mini_producer:"); }

private:
    engine::GameObject* _root = nullptr;
};

}  // namespace motor_testing
