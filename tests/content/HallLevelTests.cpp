// The pizza hall's buildings as the level places them: level-up pads, the timings they pair, the
// "UNLOCK" markers and the zone-complete hints. Booted from the data folder, frame by frame; the
// chef is set down on a pad and lifted off it again.
#include <string>
#include <vector>

#include <set>
#include "content/prefabs/Prefabs.h"
#include "engine/animation/AudioSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/storage/SaveSystem.h"
#include "engine/ui/Joystick.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/buildings/Building.h"
#include "game/buildings/Producer.h"
#include "game/buildings/machine/Machine.h"
#include "game/buildings/machine/Saucer.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/storages/OutputStorage.h"

#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/view/FrameRenderer.h"
#include "engine/view/Picture.h"
#include "game/buildings/machine/PlayerTranslate.h"
#include "game/characters/staff/AIManagerBrain.h"
#include "game/characters/staff/WorkerManager.h"
#include "game/shell/costume/ModelSelectController.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/shell/onboarding/TutorialItems.h"
#include "game/shell/staff/CharacterUpgradeCanvas.h"
#include "game/shell/staff/CharacterUpgradeView.h"
#include "game/shell/visibility/RaycastController.h"
#include "game/state/managers/InputManager.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/managers/SoundManager.h"
#include "game/state/saved/BuildingPersistData.h"
#include "game/state/saved/IdleFiles.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"
#include "tests/content/BootSupport.h"

using namespace content_testing;
using Game::Scripts::Building;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;
using Record = ZorvStudio::ArcadeIdleSystem::Data::BuildingPersistData;

namespace {

engine::GameObject* Named(const std::string& name) { return engine::GameObject::Find(name); }
Building* BuildingNamed(const std::string& name) {
    engine::GameObject* go = Named(name);
    return go ? go->GetComponent<Building>() : nullptr;
}
Game::Scripts::Machine* TheMachine() { return Named("PizzaMachineLine")->GetComponent<Game::Scripts::Machine>(); }
Record Saved(const std::string& key) {
    return engine::SaveSystem::Store().Load<Record>(key, ZorvStudio::ArcadeIdleSystem::IdleFiles::Buildings(),
                                                    Record{});
}

class HallLevels : public BootedGame {
protected:
    // Sets the chef down on the named object, or well away from every zone.
    static void PutChef(const std::string& on) {
        engine::Transform* chef = Named("Player")->transform();
        const engine::Vector3 at =
            on.empty() ? engine::Vector3(4.0f, 0.0f, -12.0f) : Named(on)->transform()->position();
        chef->SetPosition(engine::Vector3(at.x, chef->position().y, at.z));
    }
    // One stay on the pad buys one level; false when none came within 5 s.
    static bool BuyLevel(Boot& boot, const std::string& building) {
        const int before = BuildingNamed(building)->persistData->currentLevel;
        PutChef(building + "Upgrade");
        for (int i = 0; i < 300 && BuildingNamed(building)->persistData->currentLevel == before; ++i) boot.Step();
        PutChef("");
        boot.Run(10);
        return BuildingNamed(building)->persistData->currentLevel == before + 1;
    }
};

struct LevelCase {
    const char* building;
    int levels;  // levels bought past the first
    bool restart;
    int capacity;    // the dough table's output, the machine's input
    float duration;  // the dough table's period, the machine's take
    bool padOpen;
};

// The dough table's levels take hold at once and after a restart; the machine's take its timing
// from its level and its input room from the dough table's largest output; the last level closes
// the pad.
TEST_F(HallLevels, ALevelBoughtOnThePadChangesCapacityAndTimingAtOnceAndAfterARestart) {
    const std::vector<LevelCase> cases = {
        {"DoughTable", 1, false, 10, 1.2f, true},  {"DoughTable", 1, true, 10, 1.2f, true},
        {"DoughTable", 2, false, 12, 1.0f, false}, {"DoughTable", 2, true, 12, 1.0f, false},
        {"PizzaMachine", 1, false, 8, 0.8f, true}, {"PizzaMachine", 2, true, 8, 0.6f, false},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(std::string(c.building) + " +" + std::to_string(c.levels) + (c.restart ? " restarted" : ""));
        engine::testing::TempFolder own;
        WriteInstall(own, server);
        server.Push(engine::testing::LoopbackHttpServer::Status(200, OpenAnswer()));
        auto check = [&c] {
            Building* building = BuildingNamed(c.building);
            ASSERT_NE(building, nullptr);
            const Record saved = Saved(c.building);
            EXPECT_EQ(saved.currentLevel, c.levels);
            EXPECT_EQ(saved.IsMaxLevel(), !c.padOpen);
            auto* producer = BuildingNamed("DoughTable")->GetComponent<Game::Scripts::Producer>();
            if (std::string(c.building) == "DoughTable") {
                EXPECT_EQ(saved.outputCapacity, c.capacity);
                EXPECT_FLOAT_EQ(saved.produceDuration, c.duration);
                EXPECT_EQ(producer->outputStorage->capacity, c.capacity);
                EXPECT_FLOAT_EQ(producer->duration(), c.duration);
            } else {
                EXPECT_FLOAT_EQ(saved.produceDuration, c.duration);
                EXPECT_EQ(TheMachine()->inputStorage->capacity, c.capacity);
                EXPECT_FLOAT_EQ(TheMachine()->pizzaTime, c.duration);
            }
        };
        {
            Boot boot(own);
            Enter(boot);
            boot.Run(150);  // the first step's show hands the stick back
            IdleInventory::EarnMoney(1000);
            BuildingNamed("DoughTable")->UnlockBuilding(true);
            boot.Run(70);
            EXPECT_TRUE(BuildingNamed("DoughTable")->upgradeZone->gameObject()->activeSelf());
            for (int level = 0; level < c.levels; ++level)
                ASSERT_TRUE(BuyLevel(boot, c.building)) << "level " << level + 2;
            if (!c.restart) {
                check();       // ten frames after the level-up
                boot.Run(60);  // the pad folds away
                EXPECT_EQ(BuildingNamed(c.building)->upgradeZone->gameObject()->activeSelf(), c.padOpen);
                continue;
            }
        }
        server.Push(engine::testing::LoopbackHttpServer::Status(200, OpenAnswer()));
        Boot again(own);
        Enter(again);
        again.Run(70);  // the pairing applies a second after the start
        check();
        EXPECT_EQ(BuildingNamed(c.building)->upgradeZone->gameObject()->activeSelf(), c.padOpen);
    }
}

// Each marker names the building before it while that one is for sale, and folds away once its own
// buy zone opens; the dough table, offered from the start, has none.
TEST_F(HallLevels, AMarkerNamesTheBuildingForSaleBeforeItAndFoldsWhenItsOwnZoneOpens) {
    Boot boot(folder);
    Enter(boot);
    EXPECT_EQ(BuildingNamed("DoughTable")->lockedZone.Get(), nullptr);
    Building* chef = BuildingNamed("SauceWorker1");
    ASSERT_NE(chef->lockedZone.Get(), nullptr);
    EXPECT_TRUE(chef->lockedZone->gameObject()->activeInHierarchy());
    EXPECT_TRUE(chef->lockedZone->lockedObject->activeSelf());
    EXPECT_EQ(chef->lockedZone->title->text(), "UNLOCK Dough Table");
    EXPECT_FALSE(chef->dropZone->gameObject()->activeInHierarchy());
    // The hire zone's waits for the sauce chef to be offered.
    EXPECT_FALSE(BuildingNamed("WorkerHire")->lockedZone->gameObject()->activeInHierarchy());

    BuildingNamed("DoughTable")->UnlockBuilding(true);
    boot.Run(120);  // the zone delay and the fold
    EXPECT_TRUE(chef->dropZone->gameObject()->activeInHierarchy());
    EXPECT_FALSE(chef->lockedZone->gameObject()->activeInHierarchy() &&
                 chef->lockedZone->transform()->localScale().x > 0.01f);
    Building* hire = BuildingNamed("WorkerHire");
    EXPECT_TRUE(hire->lockedZone->gameObject()->activeInHierarchy());
    EXPECT_EQ(hire->lockedZone->title->text(), "UNLOCK Sauce Chef");
}

// After the tutorial, buying a building with a tutorial target frames it once, briefly; that show
// is not one of the tutorial's steps, the sleeping sauce chef's is.
TEST_F(HallLevels, BuyingTheSauceChefOrTheHireZoneAfterTheTutorialShowsTheZoneCompleteHintOnce) {
    {
        Boot boot(folder);
        Enter(boot);
        Game::Scripts::Managers::PersistManager::Instance()->SetIsTutorialDone(true);
        engine::SaveSystem::Store().Save(Game::Scripts::OnBoarding::kCountKey,
                                         Game::Scripts::OnBoarding::kFinishedCount);
    }
    server.Push(engine::testing::LoopbackHttpServer::Status(200, OpenAnswer()));
    Boot boot(folder);
    Enter(boot);
    boot.Run(30);
    auto* onBoarding = engine::FindObjectOfType<Game::Scripts::OnBoarding>();
    ASSERT_NE(onBoarding, nullptr);
    IdleInventory::EarnMoney(500);
    BuildingNamed("DoughTable")->UnlockBuilding(true);
    boot.Run(60);
    engine::VirtualCamera* camera = onBoarding->targetVirtualCamera.Get();
    // Pays the building's zone and counts the shows that frame it.
    auto buy = [&](Building* building) {
        int shows = 0;
        bool showing = false;
        PutChef(building->dropZone->gameObject()->name());
        for (int i = 0; i < 600; ++i) {
            boot.Step();
            const bool now = camera->priority == Game::Scripts::OnBoarding::kShowPriority &&
                             camera->follow.Get() == building->transform();
            shows += now && !showing ? 1 : 0;
            showing = now;
            if (i == 300) PutChef("");
        }
        EXPECT_TRUE(building->IsUnlocked()) << building->gameObject()->name();
        EXPECT_FALSE(showing);
        return shows;
    };
    auto count = [] { return engine::SaveSystem::Store().Load(Game::Scripts::OnBoarding::kCountKey, 0); };
    EXPECT_EQ(buy(BuildingNamed("SauceWorker1")), 1);
    // The bought chef falls asleep, and the show that points at it is a step of its own.
    EXPECT_EQ(count(), Game::Scripts::OnBoarding::kFinishedCount + 1);
    EXPECT_EQ(buy(BuildingNamed("WorkerHire")), 1);
    EXPECT_EQ(count(), Game::Scripts::OnBoarding::kFinishedCount + 1);
}

int Played(const std::string& clip) {
    auto* sound = Game::Scripts::Managers::SoundManager::Instance();
    engine::AudioSource* source = sound ? sound->audioSource.Get() : nullptr;
    if (!source) return 0;
    int n = 0;
    for (const engine::AudioPlayRecord& r : source->recentPlays()) n += r.clip == clip ? 1 : 0;
    return n;
}
Game::Scripts::Saucer* SaucerOf(const std::string& building) {
    return Named(building)->GetComponentInChildren<Game::Scripts::Saucer>(true);
}
bool Asleep(const std::string& building) {
    for (const auto& chef : Game::Scripts::WorkerManager::Instance()->chefTransforms)
        if (chef.Get() == SaucerOf(building)->transform()) return SaucerOf(building)->isSleeping;
    return false;
}

// A sauce chef bought falls asleep at once and the tutorial points at it; it snores every two
// seconds until the chef walks in and slaps it awake; alone for ten seconds it sleeps again, and the
// strip along the line wakes both chefs in turn. A sleeping chef's station adds nothing.
TEST_F(HallLevels, SauceChefsSleepWhenLeftAloneSnoreAndAreWokenByTheChefOrTheLine) {
    Boot boot(folder);
    Enter(boot);
    boot.Run(150);
    IdleInventory::EarnMoney(500);
    BuildingNamed("DoughTable")->UnlockBuilding(true);
    boot.Run(60);
    Game::Scripts::Machine* machine = TheMachine();
    EXPECT_EQ(machine->sauces.size(), 3u);
    PutChef("SauceWorker1Buy");
    for (int i = 0; i < 400 && !BuildingNamed("SauceWorker1")->IsUnlocked(); ++i) boot.Step();
    ASSERT_TRUE(BuildingNamed("SauceWorker1")->IsUnlocked());
    boot.Run(30);
    Game::Scripts::Saucer* first = SaucerOf("SauceWorker1");
    EXPECT_EQ(first->saucerIndex, 1);
    EXPECT_FLOAT_EQ(first->saucerLazyTime, 10.0f);
    EXPECT_TRUE(Asleep("SauceWorker1"));
    EXPECT_FALSE(machine->IsSauceOn(1));
    auto* onBoarding = engine::FindObjectOfType<Game::Scripts::OnBoarding>();
    boot.Run(150);  // the show over the sleeping chef
    EXPECT_TRUE(onBoarding->tutorialItems->zoneArrow->activeSelf());
    const int snores = Played("sleep");
    boot.Run(360);
    EXPECT_EQ(Played("sleep") - snores, 3);

    PutChef("SauceWorker1Chef");
    boot.Run(3);
    EXPECT_FALSE(first->isSleeping);
    EXPECT_TRUE(machine->IsSauceOn(1));
    EXPECT_TRUE(first->slapHand->activeSelf());
    EXPECT_FALSE(onBoarding->tutorialItems->zoneArrow->activeSelf());
    EXPECT_FALSE(onBoarding->tutorialItems->playerArrow->activeSelf());
    const int slaps = Played("slap");
    boot.Run(30);
    EXPECT_EQ(Played("slap") - slaps, 1);
    EXPECT_FALSE(first->slapHand->activeSelf());
    boot.Run(660);  // the chef stays: the sauce chef stays up
    EXPECT_FALSE(first->isSleeping);

    // The second chef comes after the hire.
    BuildingNamed("WorkerHire")->UnlockBuilding(true);
    boot.Run(60);
    BuildingNamed("SauceWorker2")->UnlockBuilding(true);
    PutChef("");
    boot.Run(60);
    EXPECT_EQ(machine->lineLengthIndex(), 2);
    EXPECT_TRUE(machine->IsSauceOn(2));
    // A pizza through the line with both awake, and one with the second asleep.
    auto pizzaValue = [&] {
        auto* pool = ZorvStudio::ZObjectPool::Instance();
        auto* dough = pool->CreateObject(Game::Content::Prefabs::DoughItem())
                          ->GetComponent<ZorvStudio::ArcadeIdleSystem::ResourceItem>();
        auto* output = Named("PizzaMachineOutput")->GetComponent<ZorvStudio::ArcadeIdleSystem::Storage>();
        int value = -1;
        // The hired worker may take it at once: its value is read as it lands.
        auto landed = output->onAddItem.Attach([&value](ZorvStudio::ArcadeIdleSystem::ResourceItem* item) {
            if (item) value = item->value;
        });
        machine->StartCoroutine(machine->inputStorage->AddItem(dough, 0.1f));
        for (int i = 0; i < 900 && value < 0; ++i) boot.Step();
        output->onAddItem.Detach(landed);
        return value;
    };
    const int both = pizzaValue();
    boot.Run(700);  // both fall asleep, alone
    EXPECT_TRUE(Asleep("SauceWorker1"));
    EXPECT_TRUE(Asleep("SauceWorker2"));
    PutChef("PizzaMachineLineSaucersArea");
    boot.Run(7);
    EXPECT_FALSE(Asleep("SauceWorker1"));
    EXPECT_TRUE(Asleep("SauceWorker2"));
    boot.Run(6);
    EXPECT_FALSE(Asleep("SauceWorker2"));
    PutChef("SauceWorker1Chef");  // the first stays up, the second is left alone
    boot.Run(660);
    EXPECT_FALSE(Asleep("SauceWorker1"));
    EXPECT_TRUE(Asleep("SauceWorker2"));
    const int secondAsleep = pizzaValue();
    EXPECT_EQ(both, 4);  // the dough's coin, the machine's own sauce and both chefs'
    EXPECT_EQ(secondAsleep, 3);
}

// The manager's row on the staff screen, by its character.
Game::Scripts::CharacterUpgradeView* ManagerRow() {
    auto* canvas = engine::FindObjectOfType<Game::Scripts::CharacterUpgradeCanvas>();
    for (const auto& view :
         canvas->GetUpgradeViewport(Game::Scripts::CharacterUpgradeUIType::FactoryWorker)->characterUpgradeViews)
        if (view && view->characterItem && view->characterItem->id == "manager") return view.Get();
    return nullptr;
}

// Hired on the staff screen, the manager walks to the sleeping chef and wakes it; left alone for
// 20 s it dozes off until the chef walks into it; a restart brings back the one manager.
TEST_F(HallLevels, TheHiredManagerWakesASleepingChefDozesOffAloneAndComesBackOnce) {
    {
        Boot boot(folder);
        Enter(boot);
        boot.Run(150);
        IdleInventory::EarnMoney(1000);
        for (const char* name : {"DoughTable", "SauceWorker1", "WorkerHire"}) {
            BuildingNamed(name)->UnlockBuilding(true);
            boot.Run(60);
        }
        PutChef("");
        ASSERT_TRUE(Asleep("SauceWorker1"));
        auto* workers = engine::FindObjectOfType<Game::Scripts::WorkerManager>();
        ASSERT_EQ(workers->characterUpgradeViews.size(), 3u);
        Game::Scripts::CharacterUpgradeView* row = ManagerRow();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(workers->characterUpgradeViews[2].Get(), row);
        // Row 1 hires the café's workers.
        ASSERT_NE(workers->characterUpgradeViews[1].Get(), nullptr);
        EXPECT_EQ(dynamic_cast<Game::Scripts::CharacterUpgradeView*>(workers->characterUpgradeViews[1].Get())
                      ->characterItem->id,
                  "cafe_worker");
        engine::FindObjectOfType<Game::Scripts::CharacterUpgradeCanvas>()->upgradeZones[0]->onZoneWaitComplete.Raise();
        boot.Run(40);
        Named("TabFACTORY")->GetComponent<engine::Button>()->onClick.Raise();
        boot.Run(10);
        EXPECT_EQ(row->buyButton->group.text->text(), "$250");
        const int money = IdleInventory::TotalMoney();
        row->buyButton->group.button->onClick.Raise();
        boot.Run(2);
        EXPECT_EQ(IdleInventory::TotalMoney(), money - 250);
        auto managers = engine::FindObjectsOfType<Game::Scripts::AIManagerBrain>();
        ASSERT_EQ(managers.size(), 1u);
        Game::Scripts::AIManagerBrain* manager = managers[0];
        EXPECT_TRUE(manager->gameObject()->CompareTag("ManagerWorker"));
        EXPECT_FLOAT_EQ(manager->lazyTime, 20.0f);
        int frames = 0;
        for (; frames < 1200 && Asleep("SauceWorker1"); ++frames) boot.Step();
        EXPECT_FALSE(Asleep("SauceWorker1")) << "the manager never woke the chef";
        for (int i = 0; i < 1500 && !manager->isSleeping; ++i) boot.Step();
        EXPECT_TRUE(manager->isSleeping);
        engine::Transform* chef = Named("Player")->transform();
        const engine::Vector3 at = manager->transform()->position();
        chef->SetPosition(engine::Vector3(at.x, chef->position().y, at.z + 0.6f));
        boot.Run(5);
        EXPECT_FALSE(manager->isSleeping);
    }
    server.Push(engine::testing::LoopbackHttpServer::Status(200, OpenAnswer()));
    Boot again(folder);
    Enter(again);
    again.Run(10);
    EXPECT_EQ(engine::FindObjectsOfType<Game::Scripts::AIManagerBrain>().size(), 1u);
}

// The staff zone's sign waits for the end of the tutorial; the staff-upgrade hint pops it in and
// tours the zone.
TEST_F(HallLevels, TheStaffHintPopsTheStaffZonesSignInAndToursTheZone) {
    Boot boot(folder);
    Enter(boot);
    auto* onBoarding = engine::FindObjectOfType<Game::Scripts::OnBoarding>();
    ASSERT_EQ(onBoarding->openerGroup2.size(), 1u);
    engine::GameObject* sign = onBoarding->openerGroup2[0].openerObject.Get();
    EXPECT_EQ(sign->name(), "StaffZoneMarker");
    EXPECT_FALSE(sign->activeSelf());
    ASSERT_EQ(onBoarding->tutorialTargets[3].targets.size(), 1u);
    EXPECT_EQ(onBoarding->tutorialTargets[3].targets[0].Get(), Named("StaffZone")->transform());
    onBoarding->StartHrUpgradeTutorial();
    EXPECT_TRUE(sign->activeSelf());
    EXPECT_EQ(onBoarding->requestedTours(), std::vector<int>{3});
}

// With the costume popup open, its preview figure stands in for the chef: the chef counts as
// hidden, once, and the buy zone it stands in takes no more money until the popup closes.
TEST_F(HallLevels, TheCostumePopupHidesTheChefAndStopsTheBuyZonesPayment) {
    Boot boot(folder);
    Enter(boot);
    boot.Run(150);
    auto* level = LevelManager::Instance()->CurrentLevel();
    auto* check = dynamic_cast<Game::Scripts::RaycastController*>(level->raycastController.Get());
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->transform()->parent(), level->transform());
    engine::GameObject* stick = Game::Scripts::Managers::InputManager::Instance()->joystick->gameObject();
    EXPECT_TRUE(check->IsObjectIgnored(stick));
    EXPECT_TRUE(check->isPlayerVisible);
    int hidden = 0;
    check->onPlayerInvisible().Attach([&hidden] { ++hidden; });
    IdleInventory::EarnMoney(100);
    Building* table = BuildingNamed("DoughTable");
    PutChef("DoughTableBuy");
    for (int i = 0; i < 200 && table->persistData->cost.paidAmount < 10; ++i) boot.Step();
    ASSERT_GE(table->persistData->cost.paidAmount, 10);
    ASSERT_FALSE(table->IsUnlocked());
    auto* costumes = engine::FindObjectOfType<Game::Scripts::ModelSelectController>();
    costumes->modelPopupButton->onClick.Raise();
    for (int i = 0; i < 60 && check->isPlayerVisible; ++i) boot.Step();  // the blink, then the preview
    EXPECT_FALSE(check->isPlayerVisible);
    EXPECT_EQ(hidden, 1);
    const int money = IdleInventory::TotalMoney();
    boot.Run(180);
    EXPECT_EQ(IdleInventory::TotalMoney(), money);
    EXPECT_FALSE(table->IsUnlocked());
    EXPECT_EQ(hidden, 1);
    costumes->closeButton->onClick.Raise();
    boot.Run(60);
    EXPECT_TRUE(check->isPlayerVisible);
}

// The belt carries the chef: stepping on an idle belt lifts it in place; with a pizza on the line
// it rides at the machine's line speed; stepping off leaves it where it stands and stops the marker.
// A worker on the belt starts nothing.
TEST_F(HallLevels, TheChefRidesTheBeltWhileTheLineCarriesPizzas) {
    Boot boot(folder);
    Enter(boot);
    boot.Run(150);
    Game::Scripts::Machine* machine = TheMachine();
    Game::Scripts::PlayerTranslate* ride = machine->playerTranslate.Get();
    ASSERT_NE(ride, nullptr);
    engine::Transform* chef = Named("Player")->transform();
    engine::Transform* model = Named("PlayerModel")->transform();
    // An intruder on the workers' layer first.
    engine::GameObject* worker = engine::GameObject::Create("Intruder");
    worker->SetLayer(engine::LayerMask::NameToLayer("Worker"));
    worker->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    worker->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 1.0f, 0.5f});
    const engine::Vector3 belt = machine->transform()->position() + engine::Vector3(3.0f, 0.52f, 0.0f);
    worker->transform()->SetPosition(belt);
    boot.Run(5);
    EXPECT_FALSE(ride->isCharacterIn);
    engine::Object::Destroy(worker);

    chef->SetPosition(belt);
    boot.Run(30);
    EXPECT_TRUE(ride->isCharacterIn);
    EXPECT_GT(model->localPosition().y, 1.0f);  // lifted onto the belt
    EXPECT_NEAR(chef->position().x, belt.x, 0.05f);
    EXPECT_EQ(chef->parent(), LevelManager::Instance()->CurrentLevel()->transform());

    auto* dough = ZorvStudio::ZObjectPool::Instance()
                      ->CreateObject(Game::Content::Prefabs::DoughItem())
                      ->GetComponent<ZorvStudio::ArcadeIdleSystem::ResourceItem>();
    machine->StartCoroutine(machine->inputStorage->AddItem(dough, 0.1f));
    for (int i = 0; i < 300 && chef->parent() != ride->followerTransform.Get(); ++i) boot.Step();
    ASSERT_EQ(chef->parent(), ride->followerTransform.Get());
    EXPECT_FLOAT_EQ(ride->speed(), machine->currentSpeed);
    EXPECT_TRUE(ride->cubeSplineController->enabled());
    const float from = chef->position().x;
    boot.Run(30);
    EXPECT_NEAR(chef->position().x - from, machine->currentSpeed * 0.5f, 0.1f);

    const engine::Vector3 off = chef->position() + engine::Vector3(0.0f, 0.0f, -2.0f);
    chef->SetPosition(off);
    boot.Run(3);
    EXPECT_FALSE(ride->isCharacterIn);
    EXPECT_NE(chef->parent(), ride->followerTransform.Get());
    EXPECT_FALSE(ride->cubeSplineController->enabled());
    EXPECT_NEAR(chef->position().x, off.x, 0.05f);
    EXPECT_NEAR(chef->position().z, off.z, 0.05f);
    boot.Run(20);
    EXPECT_NEAR(model->localPosition().y, 0.0f, 1e-3f);
}

// Everything bought, seen from the game's camera: a picture of many colours in which both sauce
// chefs, both level-up pads and the manager stand inside the frame, each its own colour at its centre.
TEST_F(HallLevels, ThePictureOfTheFinishedHallShowsTheChefsThePadsAndTheManager) {
    Boot boot(folder);
    Enter(boot);
    boot.Run(150);
    IdleInventory::EarnMoney(2000);
    for (const char* name : {"DoughTable", "SauceWorker1", "WorkerHire", "SauceWorker2"}) {
        BuildingNamed(name)->UnlockBuilding(true);
        boot.Run(90);
    }
    engine::FindObjectOfType<Game::Scripts::WorkerManager>()->SpawnWorkerManager(nullptr);
    engine::Transform* chef = Named("Player")->transform();
    chef->SetPosition(engine::Vector3(-6.0f, chef->position().y, 4.0f));
    boot.Run(600);  // the manager wakes the sleeping chef; the camera comes back to the chef
    auto managers = engine::FindObjectsOfType<Game::Scripts::AIManagerBrain>();
    ASSERT_EQ(managers.size(), 1u);
    engine::FrameRenderer renderer;
    const engine::Picture picture = renderer.Render(540, 960);
    std::set<uint32_t> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const engine::Rgba8 p = picture.At(x, y);
            colours.insert((static_cast<uint32_t>(p.r) << 16) | (static_cast<uint32_t>(p.g) << 8) | p.b);
        }
    EXPECT_GE(colours.size(), 10u);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The pixel where the object's centre projects: inside the frame, and of the object's hue.
    auto seen = [&](const engine::Transform& t, engine::Color own) {
        const engine::Vector3 s = camera->WorldToScreenPoint(t.position());
        const float x = s.x * 540.0f / static_cast<float>(engine::Camera::screenWidth());
        const float y = (static_cast<float>(engine::Camera::screenHeight()) - s.y) * 960.0f /
                        static_cast<float>(engine::Camera::screenHeight());
        if (x < 0 || y < 0 || x >= 540 || y >= 960)
            return "outside the frame at " + std::to_string(x) + ", " + std::to_string(y);
        const engine::Rgba8 p = picture.At(static_cast<int>(x), static_cast<int>(y));
        const float sum = static_cast<float>(p.r + p.g + p.b) + 1e-3f, ownSum = own.r + own.g + own.b;
        const float d = std::abs(p.r / sum - own.r / ownSum) + std::abs(p.g / sum - own.g / ownSum) +
                        std::abs(p.b / sum - own.b / ownSum);
        return d < 0.15f ? std::string()
                         : "another colour there (" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " +
                               std::to_string(p.b) + ")";
    };
    // Both wear the sauce chef's look from the model library.
    EXPECT_EQ(seen(*Named("SauceWorker1Chef")->transform(), engine::Color(0.96f, 0.78f, 0.25f, 1.0f)), "")
        << "sauce chef 1";
    EXPECT_EQ(seen(*Named("SauceWorker2Chef")->transform(), engine::Color(0.96f, 0.78f, 0.25f, 1.0f)), "")
        << "sauce chef 2";
    // The pads are see-through over the floor: green leads there.
    for (const char* pad : {"DoughTableUpgrade", "PizzaMachineUpgrade"})
        EXPECT_EQ(seen(*Named(pad)->transform(), engine::Color(0.55f, 0.85f, 0.55f, 1.0f)), "") << pad;
    engine::Transform* model = managers[0]->transform()->Find("ManagerModel");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(seen(*model->GetChild(0), engine::Color(0.3f, 0.4f, 0.85f, 1.0f)), "") << "the manager";
}

}  // namespace
