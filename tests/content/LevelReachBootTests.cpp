// What reaches what in the booted first level, from folders whose tutorial is finished: the chef
// trades only with storages its body touches, the first hired hall worker's half of the hall lists
// the courier counter, the drinks tour comes in whichever session the drinks do, and each room's front wall
// fades only while the camera is over that room.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/prefabs/PrefabParts.h"
#include "content/prefabs/Prefabs.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/storage/SaveSystem.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/buildings/Building.h"
#include "game/characters/customers/CustomerManager.h"
#include "game/characters/staff/AIWorkerEasyBrain.h"
#include "game/characters/staff/AreaController.h"
#include "game/characters/staff/WorkerManager.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/shell/world/Fader.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"
#include "tests/content/BootSupport.h"
#include "tests/content/BotSupport.h"

namespace content_testing {

namespace {

namespace Idle = ZorvStudio::ArcadeIdleSystem;
using namespace Game::Scripts;
using content_testing::NamedComponent;
using content_testing::PreparedGame;
using content_testing::StockPizzas;
using content_testing::route::Go;
using Idle::IdleInventory;

// Tops a storage up once it runs low, each frame it is called; what was laid is given half a
// second to land before the next look.
struct Restock {
    std::string storage;
    int low = 3;
    int n = 6;
    int wait = 0;
    void operator()() {
        if (--wait > 0 || Stored(storage) >= low) return;
        StockPizzas(storage, n, 2);
        wait = 30;
    }
};

// How far the chef's body is from the storage's volume, on the floor.
float Gap(const std::string& storage) {
    const engine::Bounds b = Bot::Find(storage)->gameObject()->GetComponent<engine::BoxCollider>()->bounds();
    const engine::Vector3 at = Bot::Find("Player")->position();
    const float dx = std::max({b.min().x - at.x, 0.0f, at.x - b.max().x});
    const float dz = std::max({b.min().z - at.z, 0.0f, at.z - b.max().z});
    return std::sqrt(dx * dx + dz * dz) - 0.4f;  // the chef's capsule radius
}

float WallAlpha(const std::string& wall) {
    auto* fader = NamedComponent<Fader>(wall);
    if (!fader || fader->renderers().empty() || !fader->renderers()[0]) return -1.0f;
    return fader->renderers()[0]->color.a;
}

class LevelReach : public PreparedGame {};

// The money magnet's 2 m reach is not the chef's body: standing a metre off the dough table's
// output takes nothing, stepping onto it does.
TEST_F(LevelReach, TheChefTradesOnlyWithAStorageItsBodyTouches) {
    Prepare({"DoughTable"});
    Boot boot(folder);
    Enter(boot);
    Bot bot(*boot.engine, &boot.log);
    ASSERT_TRUE(bot.Wait([] { return Stored("DoughTableOutput") >= 3; }, 30.0f));
    ASSERT_TRUE(bot.WalkTo(
        "DoughTableOutput", [] { return Gap("DoughTableOutput") < 1.2f; }, 20.0f));
    bot.Wait([] { return false; }, 3.0f);
    ASSERT_GT(Gap("DoughTableOutput"), 0.5f) << "the chef slid into the storage";
    EXPECT_EQ(Carried("dough"), 0) << "taken from " << Gap("DoughTableOutput") << " m off";
    EXPECT_TRUE(bot.WalkTo(
        "DoughTableOutput", [] { return Carried("dough") > 0; }, 10.0f));
    EXPECT_EQ(bot.fault(), "");
}

// The first hire goes to the hall's left half, whose registry lists the counter once, as the
// right half's does, after the dock's purchase in an earlier session.
TEST_F(LevelReach, TheFirstHiredHallWorkersHalfListsTheCourierCounter) {
    Prepare({"DoughTable", "SauceWorker1", "WorkerHire", "Cafe", "CafeTable1", "DrinkMachine", "CourierDock"});
    Boot boot(folder);
    Enter(boot);
    Bot bot(*boot.engine, &boot.log);
    std::vector<AIWorkerEasyBrain*> hall;
    for (auto* w : engine::FindObjectsOfType<AIWorkerEasyBrain>())
        if (w->workerType == WorkerType::Factory) hall.push_back(w);
    ASSERT_EQ(hall.size(), 1u);
    EXPECT_EQ(hall[0]->areaType, AreaType::Room1Left);
    auto* counter = NamedComponent<Idle::Storage>("CourierCounter");
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(hall[0]->areaController.Get(), nullptr);
    auto* workers = WorkerManager::Instance();
    for (AreaType half : {AreaType::Room1Left, AreaType::Room1Right}) {
        AreaController* area = workers->GetArea(half, Idle::GameAreaLevel::Pizza);
        ASSERT_NE(area, nullptr);
        const auto& inputs = area->pizzaInputs.all;
        EXPECT_EQ(std::count_if(inputs.begin(), inputs.end(), [&](const auto& s) { return s.Get() == counter; }), 1)
            << "half " << static_cast<int>(half);
    }
    EXPECT_EQ(hall[0]->areaController.Get(), workers->GetArea(AreaType::Room1Left, Idle::GameAreaLevel::Pizza));
    EXPECT_EQ(bot.fault(), "");
}

// A player who quits after the tutorial and before the drinks sees the drinks tour in the session
// the drinks come, 3 s after the fourth person heads for one, and never again after that.
TEST_F(LevelReach, TheDrinksTourComesInTheSessionTheDrinksComeAndOnlyOnce) {
    Prepare({"DoughTable", "SauceWorker1", "WorkerHire", "Cafe", "CafeTable1"});
    auto serve = [](Bot& bot, int persons) {
        auto* customers = CustomerManager::Instance();
        int heading = 0;
        float fourth = -1.0f;
        const engine::EventHandle handle = customers->onCustomerGoingToDrink.Attach(customers, [&] {
            if (++heading == 4) fourth = engine::Time::time();
        });
        Restock shelf{"CheckoutPizzas", 3, 8};
        bot.Wait(
            [&] {
                shelf();
                return heading >= persons;
            },
            240.0f);
        customers->onCustomerGoingToDrink.Detach(handle);
        EXPECT_GE(heading, persons);
        return fourth;
    };
    auto tours = [] {
        const std::vector<int>& asked = OnBoarding::Instance()->requestedTours();
        return std::count(asked.begin(), asked.end(), 6);
    };
    {
        Boot boot(folder);
        Enter(boot);
        Bot bot(*boot.engine, &boot.log);
        IdleInventory::EarnMoney(500);
        ASSERT_TRUE(Go(
            bot, "DrinkMachine", [] { return Unlocked("DrinkMachine"); }, 40.0f));
        const float fourth = serve(bot, 4);
        ASSERT_GE(fourth, 0.0f);
        const float due = fourth + OnBoarding::Instance()->drinkDelay;
        float asked = -1.0f;
        ASSERT_TRUE(bot.Wait(
            [&] {
                if (asked < 0.0f && tours() > 0) asked = engine::Time::time();
                return asked >= 0.0f;
            },
            10.0f))
            << "no drinks tour";
        EXPECT_NEAR(asked, due, 0.1f);
        serve(bot, 6);
        EXPECT_EQ(tours(), 1);
        EXPECT_EQ(bot.fault(), "");
    }
    server.Push(engine::testing::LoopbackHttpServer::Status(200, OpenAnswer()));
    Boot again(folder);
    Enter(again);
    Bot bot(*again.engine, &again.log);
    serve(bot, 5);
    bot.Wait([] { return false; }, 5.0f);
    EXPECT_EQ(tours(), 0) << "the drinks tour came again after a restart";
}

// Each room's front wall fades while the camera is over that room and only then.
TEST_F(LevelReach, EachFrontWallFadesOnlyWhileTheCameraIsOverItsRoom) {
    Prepare({"DoughTable", "SauceWorker1", "WorkerHire", "Cafe"});
    Boot boot(folder);
    Enter(boot);
    Bot bot(*boot.engine, &boot.log);
    bot.Wait([] { return false; }, 1.0f);
    EXPECT_NEAR(WallAlpha("FrontWall"), Fader::kFadedAlpha, 1e-3f);
    EXPECT_NEAR(WallAlpha("CafeFrontWall"), 1.0f, 1e-3f) << "the café wall faded over the hall";
    ASSERT_TRUE(Go(
        bot, "CafeTable2", [] { return Bot::Find("Player")->position().x < -22.0f; }, 30.0f));
    bot.Wait([] { return false; }, 1.0f);
    EXPECT_NEAR(WallAlpha("FrontWall"), 1.0f, 1e-3f) << "the hall's wall faded over the café";
    EXPECT_NEAR(WallAlpha("CafeFrontWall"), Fader::kFadedAlpha, 1e-3f);
    EXPECT_EQ(bot.fault(), "");
}

}  // namespace

}  // namespace content_testing
