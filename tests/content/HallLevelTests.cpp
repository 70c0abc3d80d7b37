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
#include "game/state/saved/IdleFiles.h"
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

}  // namespace
