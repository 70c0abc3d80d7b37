/*
 * Gives each building test its own engine, save folder and scene, and lets it drive them frame by
 * frame. The world comes first, then the buildings, which stay inactive until BuildAll activates
 * them and runs one frame; records and settings that a building should start with go in before
 * that. Triggering a zone hands it to the building directly, and Step then moves payments and
 * timers on. The fakes write to one shared journal, so a test can check the order of calls across
 * them, while the record can be read both live and as saved.
 */
#pragma once
// The "two buildings" scene in code: A ("a", an Oven priced 100 with levels of 50 and 80, money
// 2 s and ads 3 s on the alternating timer) with its opener, zones, marker, object groups, material
// changer and temporary objects; B ("b"), A's next, with its locked marker; the player standing in
// A's buy zone; a wallet of 1000; recording fakes for the menu, the onboarding and the ads; 60 fps.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/SaveSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "framework/core/events/ObjectEventListener.h"
#include "framework/core/scene/UniqueIdComponent.h"
#include "game/buildings/Building.h"
#include "game/buildings/BuildingInterfaces.h"
#include "game/buildings/BuildingSeams.h"
#include "game/buildings/DefaultOpener.h"
#include "game/buildings/MaterialChanger.h"
#include "game/carrying/CarryingSeams.h"
#include "game/carrying/IOnboardingSteps.h"
#include "game/characters/player/Character.h"
#include "game/characters/player/PlayerBrain.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/characters/staff/WorkerManager.h"
#include "game/state/ads/AdsManager.h"
#include "game/state/catalogue/Currency.h"
#include "game/state/catalogue/IdleReferences.h"
#include "game/state/catalogue/PlayerItem.h"
#include "game/state/managers/GameManager.h"
#include "game/state/managers/IMenuManager.h"
#include "game/state/managers/IRaycastController.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/managers/ManagerSeams.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/saved/IdleFiles.h"
#include "game/state/wallet/IdleEvents.h"
#include "game/state/wallet/IdleInventory.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/FakeOnboarding.h"
#include "tests/support/game/ScriptedAds.h"
#include "tests/support/game/WalletFixture.h"

namespace building_testing {

using namespace Game::Scripts;
using namespace ZorvStudio::ArcadeIdleSystem;
using Record = Data::BuildingPersistData;
// Tests count time in these steps: 60 make a second, and a 0.25 s animation takes 15.
constexpr float kFrame = 1.0f / 60.0f;

using Journal = std::vector<std::string>;

// Stands in for the menu as a real component, since the seam wants an IMenuManager that lives in
// the scene. The counter works without a journal; a line is written just when one is set.
class FakeMenu : public engine::Behaviour, public Managers::IMenuManager {
public:
    Journal* journal = nullptr;
    int shakes = 0;
    void SetActiveCanvases(bool) override {}
    void ShakeMoney() override {
        ++shakes;
        if (journal) journal->push_back("shake money");
    }
};

// The onboarding past its first tutorial's steps.
class FakeOnboarding : public game_testing::FakeOnboarding {
public:
    FakeOnboarding() { step = 10; }
};

// Writes down how many points it was given, not which ones, so two points read "robot points 2".
class FakeRobotDestinations : public engine::Behaviour, public IRobotDestinations {
public:
    Journal* journal = nullptr;
    void AddAvailableTargets(const std::vector<engine::Ref<engine::Transform>>& points) override {
        if (journal) journal->push_back("robot points " + std::to_string(points.size()));
    }
};

// Holds the event itself, so a test can raise it at any frame without a camera or a raycast.
class FakeVisibility : public engine::Behaviour, public Managers::IRaycastController {
public:
    engine::Event<> invisible;
    engine::Event<>& onPlayerInvisible() override { return invisible; }
};

// Rewarded advertisements answered by the test.
using FakeAds = game_testing::ScriptedAds;
using game_testing::MakeCurrency;

// Plain pointers to objects that belong to the engine: they dangle once the root is destroyed or
// the engine is gone. The upgrade pointer stays null for a building made without that zone.
struct Parts {
    engine::GameObject* root = nullptr;
    Building* building = nullptr;
    DropZone* buy = nullptr;
    DropZone* upgrade = nullptr;
    LockedZone* locked = nullptr;
    Zone* wait = nullptr;
    engine::GameObject* openObject = nullptr;
    engine::GameObject* hideObject = nullptr;
    engine::GameObject* tempObject = nullptr;
    engine::Animator* tempAnimator = nullptr;
    engine::Animator* tempAnimator2 = nullptr;
    MaterialChanger* changer = nullptr;
    engine::Canvas* canvas = nullptr;
};

// The order of the members matters. They are destroyed from last to first, so the engine goes
// before the log, the folder and the journal, which it or the fakes still use while it shuts down.
class BuildingTest : public ::testing::Test {
protected:
    Journal journal;
    engine::testing::TempFolder folder;
    engine::LogCapture log;
    std::unique_ptr<engine::Engine> engine =
        std::make_unique<engine::Engine>(engine::EngineSettings{folder.path().string()});
    // Has to stand before the two items, because MakeItem puts this currency into their prices
    // while the members are being initialised.
    std::shared_ptr<Currency> money = MakeCurrency("money");
    std::shared_ptr<BuildingItem> oven = MakeItem("Oven", 100, {50, 80});
    // No levels, which is why B is built without an upgrade zone.
    std::shared_ptr<BuildingItem> fridge = MakeItem("Fridge", 100, {});
    FakeMenu* menu = nullptr;
    FakeOnboarding* onboarding = nullptr;
    FakeVisibility* visibility = nullptr;
    FakeAds* ads = nullptr;
    PlayerBrain* brain = nullptr;
    Character* playerCharacter = nullptr;
    PlayerRefs* playerRefs = nullptr;
    IdleInventory* wallet = nullptr;
    // Empty until MakeBuildings fills them.
    Parts a, b;

    std::shared_ptr<BuildingItem> MakeItem(const std::string& id, int price, std::vector<int> levels) {
        auto item = std::make_shared<BuildingItem>();
        item->id = id;
        item->title = id;
        item->cost.currency = money;
        item->cost.amount = price;
        for (int amount : levels) {
            auto level = std::make_shared<BuildingLevelUpgrade>();
            level->cost.currency = money;
            level->cost.amount = amount;
            // The level's values are derived from its price so that a test can tell the levels
            // apart: 50 gives output 5, input 2 and 0.5 s, and 80 gives 8, 4 and 0.8 s. The first
            // two divide whole numbers, so 50 / 20 drops its half; the duration divides by a float
            // to keep its fraction.
            level->outputCapacity = amount / 10;
            level->inputCapacity = amount / 20;
            level->produceDuration = amount / 100.0f;
            item->upgrades.push_back(level);
        }
        item->timerGroup.zoneGroup = {ZoneType::Currency, 2.0f, 3.0f};
        item->timerGroup.upgradeGroup = {ZoneType::Currency, 2.0f, 3.0f};
        return item;
    }

    // Everything but the buildings, which each test builds with BuildAll (after adjusting them).
    void MakeWorld() {
        engine::GameObject* fakes = engine::GameObject::Create("Fakes");
        menu = fakes->AddComponent<FakeMenu>();
        menu->journal = &journal;
        onboarding = fakes->AddComponent<FakeOnboarding>();
        onboarding->journal = &journal;
        // The seams are filled before a building exists, so whatever a building looks up when it
        // starts is already there. The same onboarding fake serves both carrying and buildings.
        auto& seams = engine->GetSubsystem<Managers::ManagerSeams>();
        seams.menuManager = menu;
        engine->GetSubsystem<CarryingSeams>().onboarding = onboarding;
        engine->GetSubsystem<BuildingSeams>().onboarding = onboarding;

        engine::GameObject* adsObject = engine::GameObject::Create("Ads");
        ads = adsObject->AddComponent<FakeAds>();
        engine::GameObject* gm = engine::GameObject::Create("GameManager");
        // Objects are kept inactive while their components are added and wired, here and below.
        // Activated first, a component could start with its fields still null.
        gm->SetActive(false);
        gm->AddComponent<Managers::GameManager>()->appLovinMaxManager = ads;
        gm->SetActive(true);
        Managers::AdsManager::Init(ads);

        MakeWallet();
        MakePlayerAndLevel();
    }

    void MakeWallet() {
        wallet = game_testing::MakeWallet({.money = money}).inventory;
        // Fills the wallet only from zero, so money it already holds isn't raised by another 1000.
        if (IdleInventory::TotalMoney() == 0) IdleInventory::EarnMoney(1000);
    }

    // The player, its references and the level point at one another, so they are built in that
    // order and linked as soon as both ends exist.
    void MakePlayerAndLevel() {
        engine::GameObject* player = engine::GameObject::Create("Player");
        player->SetActive(false);
        // There is no floor in this scene; with gravity the player would fall further with each
        // step.
        player->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        auto* collider = player->AddComponent<engine::CapsuleCollider>();
        playerCharacter = player->AddComponent<Character>();
        playerCharacter->SetCharacterType(CharacterType::Player);
        brain = player->AddComponent<PlayerBrain>();
        auto item = std::make_shared<PlayerItem>();
        item->id = "player";
        item->cost.currency = money;
        brain->characterItem = item;
        brain->_character = playerCharacter;
        brain->collider = collider;
        player->SetActive(true);

        engine::GameObject* refsObject = engine::GameObject::Create("PlayerRefs");
        refsObject->SetActive(false);
        playerRefs = refsObject->AddComponent<PlayerRefs>();
        playerRefs->playerBrain = brain;
        playerRefs->playerCharacter = playerCharacter;
        playerRefs->playerTransform = player->transform();
        playerRefs->moneyPoint = engine::GameObject::Create("MoneyPoint", player->transform())->transform();
        // Set after the player is already active, because the references need the finished brain
        // first.
        brain->playerRefs = playerRefs;
        refsObject->SetActive(true);

        engine::GameObject* levelObject = engine::GameObject::Create("Level");
        levelObject->SetActive(false);
        auto* level = levelObject->AddComponent<Managers::Level>();
        visibility = levelObject->AddComponent<FakeVisibility>();
        level->playerRefs = playerRefs;
        // The level reaches the visibility event through this field, so raising it on the fake
        // acts for the whole level.
        level->raycastController = visibility;
        levelObject->SetActive(true);
        Managers::LevelManager::Instance();
    }

    // One building, inactive until BuildAll, with every part the fixture names.
    Parts MakeBuilding(const std::string& id, std::shared_ptr<BuildingItem> item, bool withUpgradeZone) {
        Parts p;
        p.root = engine::GameObject::Create("Building " + id);
        p.root->SetActive(false);
        // This id is also the key of the building's record, which is how SaveBefore and Saved find
        // it.
        p.root->AddComponent<ZorvStudio::UniqueIdComponent>()->uniqueId = id;
        p.root->AddComponent<DefaultOpener>();
        p.building = p.root->AddComponent<Building>();
        p.building->buildingItem = std::move(item);
        p.building->useLocked = true;
        p.building->useLockedItem = true;
        p.buy = engine::GameObject::Create("Buy " + id, p.root->transform())->AddComponent<DropZone>();
        p.building->dropZone = p.buy;
        if (withUpgradeZone) {
            p.upgrade = engine::GameObject::Create("Upgrade " + id, p.root->transform())->AddComponent<DropZone>();
            // Buying and upgrading use the same zone type; this flag marks the one that pays for
            // levels.
            p.upgrade->isLevelUpgrade = true;
            p.building->upgradeZone = p.upgrade;
        }
        p.locked = engine::GameObject::Create("Locked " + id, p.root->transform())->AddComponent<LockedZone>();
        p.locked->lockedObject = engine::GameObject::Create("Padlock " + id, p.root->transform());
        p.locked->title = engine::GameObject::CreateWith<engine::RectTransform>("Title " + id, p.root->transform())
                              ->AddComponent<engine::TextMeshProUGUI>();
        p.building->lockedZone = p.locked;
        p.wait = engine::GameObject::Create("Wait " + id, p.root->transform())->AddComponent<Zone>();
        p.building->waitZone = p.wait;
        p.openObject = engine::GameObject::Create("Open " + id, p.root->transform());
        p.hideObject = engine::GameObject::Create("Hide " + id, p.root->transform());
        // One group of two lists: the first is shown once the building is open, the second until
        // then.
        p.building->buildingObjects.push_back({{p.openObject}, {p.hideObject}});
        p.tempObject = engine::GameObject::Create("Temp " + id, p.root->transform());
        p.building->tempObjects = {p.tempObject};
        p.tempAnimator =
            engine::GameObject::Create("TempAnim " + id, p.root->transform())->AddComponent<engine::Animator>();
        p.building->tempAnimators = {p.tempAnimator};
        // A separate list from the one above, with its own trigger: kTemp2 here, kAnim there. An
        // unlock also takes these animators out of the building's hierarchy.
        p.tempAnimator2 =
            engine::GameObject::Create("TempAnim2 " + id, p.root->transform())->AddComponent<engine::Animator>();
        p.building->tempAnimators2 = {p.tempAnimator2};
        p.changer = engine::GameObject::Create("Look " + id, p.root->transform())->AddComponent<MaterialChanger>();
        p.changer->transparentMaterial = std::make_shared<engine::Material>("glass");
        p.changer->activeMaterial = std::make_shared<engine::Material>("paint");
        p.building->materialChangers = {p.changer};
        p.canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas " + id, p.root->transform())
                       ->AddComponent<engine::Canvas>();
        p.building->disableCanvas = {p.canvas};
        return p;
    }

    void MakeBuildings() {
        a = MakeBuilding("a", oven, true);
        // A starts available by its own setting. B isn't given it and waits for A's unlock.
        a.building->isAvailable = true;
        b = MakeBuilding("b", fridge, false);
        a.building->nextBuildings = {b.building};
    }
    void BuildAll() {
        // Activation makes the buildings load or create their records; the frame after it lets
        // them finish setting up. That frame also counts on their timers.
        a.root->SetActive(true);
        b.root->SetActive(true);
        Step();
    }
    // World, buildings, one frame: A available and initialised.
    void MakeAll() {
        MakeWorld();
        MakeBuildings();
        BuildAll();
    }
    // As MakeAll, with A bought (100 paid) and at its first level by an earlier run, and settled.
    void MakeAllWithABought() {
        MakeWorld();
        Record saved(true, true, oven);
        // The unlocked flag doesn't fill in the price, so the full 100 is entered by hand. The
        // wallet isn't charged for it and still starts at 1000.
        saved.cost.paidAmount = 100;
        SaveBefore("a", saved);
        MakeBuildings();
        BuildAll();
        // Half a second, enough for the zones' 0.25 s animations to end before a test looks at
        // them.
        Step(30);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(kFrame);
    }

    // The player's stay in a zone becomes ready for action.
    void Trigger(Parts& p, DropZone& zone) {
        // Puts the zone straight into its ready state with the player in it, skipping the
        // collision and the wait. The handler runs at once, but a money payment advances only with
        // the steps that follow.
        zone.zoneAction.SetFields(1.0f, ZoneState::ReadyForAction, playerCharacter, nullptr);
        p.building->DropZoneHandle(zone);
    }
    void TriggerBuy(Parts& p) { Trigger(p, *p.buy); }
    // Just marks the exit. A running payment notices it in a later step, so callers step before
    // checking what was saved.
    void Leave(DropZone& zone) { zone.SetCharacterExit(); }

    Record Saved(const std::string& key) {
        // An unknown key gives a default Record instead of failing, so a mistyped key shows up as
        // wrong values.
        return engine::SaveSystem::Store().Load<Record>(key, IdleFiles::Buildings(), Record{});
    }
    // Follows persistData without a check, so it needs a building that has been activated. The
    // reference is to the live record, and tests also write through it.
    Record& RecordOf(Parts& p) { return *p.building->persistData; }

    // A record saved before the engine starts, as an earlier run would have left it.
    void SaveBefore(const std::string& key, const Record& record) {
        // Uses the same key and file as Saved, and must come before BuildAll to have an effect.
        engine::SaveSystem::Store().Save(key, record, IdleFiles::Buildings());
    }
};

}  // namespace building_testing
