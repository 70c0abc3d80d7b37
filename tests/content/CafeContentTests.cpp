// The café in the first level: a locked door until its buy zone is paid, open from then on; and the
// level's buy zones apart from one another.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/buildings/Building.h"
#include "game/buildings/ToggleControl.h"
#include "game/buildings/cafe/IdleDoor.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"
#include "tests/content/BootSupport.h"

using namespace content_testing;
using engine::testing::LoopbackHttpServer;
using Game::Scripts::Building;
using Game::Scripts::IdleDoor;
using Game::Scripts::Managers::PersistManager;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;

namespace {

Building* BuildingNamed(const char* name) {
    for (Building* b : engine::FindObjectsOfType<Building>(true))
        if (b->gameObject()->name() == name) return b;
    return nullptr;
}

// Pays a building's price from the wallet and completes its buy zone.
void Buy(Boot& boot, const char* name) {
    Building* building = BuildingNamed(name);
    ASSERT_NE(building, nullptr) << name;
    IdleInventory::EarnMoney(building->buildingItem->cost.amount);
    ASSERT_TRUE(building->SpendMoney(building->buildingItem->cost.amount)) << name;
    building->UnlockBuilding(false);
    boot.Run(120);
    ASSERT_TRUE(building->IsUnlocked()) << name;
}

bool DoorOpen(const IdleDoor& door) {
    return door.doorObject && door.doorObject->activeSelf() && door.toggleControl && door.toggleControl->canWork &&
           !door.hideObjects.empty() && door.hideObjects[0] && !door.hideObjects[0]->activeSelf();
}

class CafeContent : public ::testing::Test {
protected:
    engine::testing::TempFolder folder;
    LoopbackHttpServer server;

    CafeContent() {
        WriteInstall(folder, server);
        server.SetDefault(LoopbackHttpServer::Status(204));
    }
};

// A chef standing in two buy zones pays into both at once, so neither may lie on another, whatever
// opens first.
TEST_F(CafeContent, NoTwoBuyZonesOfTheLevelOverlap) {
    server.Push(LoopbackHttpServer::Status(200, OpenAnswer()));
    Boot boot(folder);
    ASSERT_TRUE(boot.RunUntilInLevel(600)) << "after " << boot.frames << " frames";
    boot.Run(3);
    struct Zone {
        std::string name;
        engine::Bounds at;
    };
    std::vector<Zone> zones;
    for (Building* b : engine::FindObjectsOfType<Building>(true)) {
        // Owned from the start, a building's zone never takes money.
        if (b->IsUnlocked()) continue;
        auto* box = b->dropZone ? b->dropZone->gameObject()->GetComponent<engine::BoxCollider>() : nullptr;
        if (box) zones.push_back({b->gameObject()->name(), box->bounds()});
    }
    ASSERT_GE(zones.size(), 10u);
    for (size_t i = 0; i < zones.size(); ++i)
        for (size_t j = i + 1; j < zones.size(); ++j) {
            const engine::Bounds& a = zones[i].at;
            const engine::Bounds& b = zones[j].at;
            bool apart = false;
            for (int axis = 0; axis < 3; ++axis)
                apart = apart || a.max()[axis] <= b.min()[axis] || b.max()[axis] <= a.min()[axis];
            EXPECT_TRUE(apart) << zones[i].name << " and " << zones[j].name;
        }
}

TEST_F(CafeContent, TheCafeDoorStaysClosedUntilBoughtAndStaysOpenAfterARestart) {
    server.Push(LoopbackHttpServer::Status(200, OpenAnswer()));
    {
        Boot boot(folder);
        ASSERT_TRUE(boot.RunUntilInLevel(600)) << "after " << boot.frames << " frames";
        boot.Run(3);
        auto* door = engine::FindObjectOfType<IdleDoor>();
        ASSERT_NE(door, nullptr);
        Building* cafe = BuildingNamed("Cafe");
        ASSERT_NE(cafe, nullptr);
        EXPECT_FALSE(DoorOpen(*door));
        EXPECT_TRUE(door->hideObjects[0]->activeSelf());
        EXPECT_FALSE(PersistManager::Instance()->isCafeUnlocked());
        // Offered only once the hire zone is bought, which comes after the sauce chef.
        EXPECT_FALSE(cafe->dropZone->gameObject()->activeInHierarchy());
        EXPECT_GT(cafe->buildingItem->cost.amount, BuildingNamed("WorkerHire")->buildingItem->cost.amount);
        Buy(boot, "SauceWorker1");
        Buy(boot, "WorkerHire");
        EXPECT_TRUE(cafe->dropZone->gameObject()->activeInHierarchy());
        EXPECT_FALSE(PersistManager::Instance()->isCafeUnlocked());

        boot.log.Clear();
        Buy(boot, "Cafe");
        EXPECT_TRUE(PersistManager::Instance()->isCafeUnlocked());
        EXPECT_TRUE(DoorOpen(*door));
        // The unlocker found the level's café manager and started it once, its reception linked.
        EXPECT_EQ(boot.log.Count("CafeUnlocker"), 0);
        EXPECT_EQ(boot.log.Count("CafeCustomerManager: no cafeReception set"), 0);
    }
    server.Push(LoopbackHttpServer::Status(200, OpenAnswer()));
    Boot second(folder);
    ASSERT_TRUE(second.RunUntilInLevel(600));
    second.Run(3);
    EXPECT_TRUE(PersistManager::Instance()->isCafeUnlocked());
    auto* door = engine::FindObjectOfType<IdleDoor>();
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(DoorOpen(*door));
    Building* cafe = BuildingNamed("Cafe");
    ASSERT_NE(cafe, nullptr);
    EXPECT_TRUE(cafe->IsUnlocked());
    EXPECT_EQ(second.log.Count("CafeCustomerManager: no cafeReception set"), 0);
}

}  // namespace
