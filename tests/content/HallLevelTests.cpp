// The pizza hall's buildings as the level places them: level-up pads, the timings they pair, the
// "UNLOCK" markers and the zone-complete hints. Booted from the data folder, frame by frame; the
// chef is set down on a pad and lifted off it again.
#include <string>
#include <vector>

#include "engine/storage/SaveSystem.h"
#include "game/buildings/Building.h"
#include "game/buildings/Producer.h"
#include "game/buildings/machine/Machine.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/storages/OutputStorage.h"
#include "engine/camera/VirtualCamera.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/state/saved/IdleFiles.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/saved/BuildingPersistData.h"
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
    return engine::SaveSystem::Store().Load<Record>(key, ZorvStudio::ArcadeIdleSystem::IdleFiles::Buildings(), Record{});
}

class HallLevels : public BootedGame {
protected:
    // Sets the chef down on the named object, or well away from every zone.
    static void PutChef(const std::string& on) {
        engine::Transform* chef = Named("Player")->transform();
        const engine::Vector3 at = on.empty() ? engine::Vector3(4.0f, 0.0f, -12.0f) : Named(on)->transform()->position();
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
    int levels;      // levels bought past the first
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
        {"DoughTable", 1, false, 10, 1.2f, true},   {"DoughTable", 1, true, 10, 1.2f, true},
        {"DoughTable", 2, false, 12, 1.0f, false},  {"DoughTable", 2, true, 12, 1.0f, false},
        {"PizzaMachine", 1, false, 8, 0.8f, true},  {"PizzaMachine", 2, true, 8, 0.6f, false},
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
            for (int level = 0; level < c.levels; ++level) ASSERT_TRUE(BuyLevel(boot, c.building)) << "level " << level + 2;
            if (!c.restart) {
                check();  // ten frames after the level-up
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

// After the tutorial, buying a building with a tutorial target frames it once, briefly; the show
// is not one of the tutorial's steps, so the saved count stays.
TEST_F(HallLevels, BuyingTheSauceChefOrTheHireZoneAfterTheTutorialShowsTheZoneCompleteHintOnce) {
    {
        Boot boot(folder);
        Enter(boot);
        Game::Scripts::Managers::PersistManager::Instance()->SetIsTutorialDone(true);
        engine::SaveSystem::Store().Save(Game::Scripts::OnBoarding::kCountKey, Game::Scripts::OnBoarding::kFinishedCount);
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
    EXPECT_EQ(buy(BuildingNamed("SauceWorker1")), 1);
    EXPECT_EQ(buy(BuildingNamed("WorkerHire")), 1);
    EXPECT_EQ(engine::SaveSystem::Store().Load(Game::Scripts::OnBoarding::kCountKey, 0), Game::Scripts::OnBoarding::kFinishedCount);
}

}  // namespace
