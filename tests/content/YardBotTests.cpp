// A bot plays the level to its end from a fresh save by stick and taps alone: through the hall and
// the café to the drink machine, its first drinks paid and collected, the drinks tour, the café's
// drink stand and its first pickup, the courier dock and the courier's first payment, checking the
// level's invariants on every frame; a restart after the drinks tour finds it as saved.
#include <algorithm>
#include <iostream>
#include <map>

#include "engine/storage/SaveSystem.h"
#include "game/buildings/Building.h"
#include "game/buildings/machine/Saucer.h"
#include "game/carrying/items/SimpleItem.h"
#include "game/carrying/money/MoneyLauncher.h"
#include "game/carrying/money/MoneySpawner.h"
#include "game/characters/cafe/CafeCustomerManager.h"
#include "game/characters/cafe/RoomCustomerBrain.h"
#include "game/characters/customers/CustomerManager.h"
#include "game/characters/customers/DrinkComplete.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "tests/content/BootSupport.h"
#include "tests/content/BotSupport.h"

using namespace content_testing;
using namespace content_testing::route;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;

namespace {

// The level's buildings, in the order they are offered.
const char* const kBuildings[] = {"DoughTable", "PizzaMachine", "Checkout",     "SauceWorker1",
                                  "WorkerHire", "Cafe",         "SauceWorker2", "CafeTable1",
                                  "CafeTable2", "DrinkMachine", "CafeDrinks",   "CourierDock"};

int DrinkPoints() {
    auto* customers = Game::Scripts::CustomerManager::Instance();
    int n = 0;
    if (customers)
        for (const auto& point : customers->customerDrinkPoints) n += point ? 1 : 0;
    return n;
}
// Loose pickups worth a café drink by the stand.
int StandPickups() {
    engine::Transform* area = Bot::Find("CafeDrinksMoneyArea");
    if (!area) return 0;
    int n = 0;
    for (auto* item : engine::FindObjectsOfType<ZorvStudio::ArcadeIdleSystem::SimpleItem>())
        if (item->gameObject()->activeInHierarchy() && item->value == 4 &&
            (item->transform()->position() - area->position()).magnitude() < 2.0f)
            ++n;
    return n;
}

struct Route {
    float drinkMachine = -1, drinkPaid = -1, tour = -1, cafeDrinks = -1, cafePickup = -1, courierDock = -1,
          courierPaid = -1;
};

class YardBot : public BootedGame {};

TEST_F(YardBot, TheLevelIsPlayedToTheCourierFromAFreshSaveAndResumesAfterTheDrinkMachine) {
    Route r;
    std::map<std::string, bool> owned;
    int money = -1;
    float offset = 0.0f;
    {
        Boot boot(folder);
        ASSERT_TRUE(boot.RunUntilInLevel(600));
        for (int i = 0; i < 300 && !Bot::StickLive(); ++i) boot.Step();
        Bot bot(*boot.engine, &boot.log);
        auto* launcher = engine::FindObjectOfType<ZorvStudio::ArcadeIdleSystem::MoneyLauncher>();
        ASSERT_NE(launcher, nullptr);
        bot.WalkTo(
            "StartMoney", [launcher] { return launcher->isDone(); }, 5.0f);
        ASSERT_TRUE(bot.WalkTo(
            "DoughTableBuy", [] { return Unlocked("DoughTable"); }, 30.0f));
        ASSERT_TRUE(Buy(bot, "SauceWorker1", 600.0f));
        auto* first = BuildingNamed("SauceWorker1")->GetComponentInChildren<Game::Scripts::Saucer>(true);
        bot.Wait([first] { return first->isSleeping; }, 5.0f);
        ASSERT_TRUE(bot.WalkTo(
            "SauceWorker1Chef", [first] { return !first->isSleeping; }, 20.0f));
        for (const char* name : {"WorkerHire", "Cafe", "CafeTable1"}) ASSERT_TRUE(Buy(bot, name, 600.0f)) << name;
        std::cout << "[yard] table 1 at " << bot.time() << " s" << std::endl;
        ASSERT_TRUE(Buy(bot, "DrinkMachine", 800.0f));
        r.drinkMachine = bot.time();
        std::cout << "[yard] drink machine at " << r.drinkMachine << " s" << std::endl;
        EXPECT_EQ(DrinkPoints(), 1);
        auto* onboarding = Game::Scripts::OnBoarding::Instance();
        auto toured = [onboarding] {
            const auto& tours = onboarding->requestedTours();
            return std::find(tours.begin(), tours.end(), 6) != tours.end();
        };
        auto* drinks = Pile("DrinkMachineMoney");
        ASSERT_NE(drinks, nullptr);
        // The first drinks: a served person pays them at the machine; the chef takes the pile.
        while (r.drinkPaid < 0 && bot.time() < r.drinkMachine + 200.0f) {
            if (drinks->hasItem()) {
                const int before = IdleInventory::TotalMoney();
                if (TakePile(bot, "DrinkMachineMoney", true) && IdleInventory::TotalMoney() > before)
                    r.drinkPaid = bot.time();
                continue;
            }
            TakePile(bot, "RoadMoney");
            ASSERT_TRUE(FetchPizzas(bot));
            ASSERT_TRUE(bot.WalkTo(
                "CheckoutCounter", [] { return Carried("pizza") == 0; }, 30.0f));
            bot.WalkTo(
                "DrinkMachineMoney", [drinks] { return drinks->hasItem(); }, 10.0f);
        }
        std::cout << "[yard] first drinks paid and collected at " << r.drinkPaid << " s" << std::endl;
        // The drinks tour comes 3 s after the fourth person heading for a drink.
        while (!toured() && bot.time() < r.drinkMachine + 300.0f) {
            ASSERT_TRUE(HallTrip(bot));
            if (r.tour < 0 && toured()) r.tour = bot.time();
        }
        if (r.tour < 0 && toured()) r.tour = bot.time();
        std::cout << "[yard] drinks tour at " << r.tour << " s" << std::endl;
        bot.Wait([] { return false; }, 0.5f);  // the records settle
        money = IdleInventory::TotalMoney();
        for (const char* name : kBuildings) owned[name] = Unlocked(name);
        offset = bot.time();
        EXPECT_EQ(bot.fault(), "");
    }

    // The restart: the point registered once again, the wallet and the buildings as saved.
    server.Push(engine::testing::LoopbackHttpServer::Status(200, OpenAnswer()));
    Boot again(folder);
    ASSERT_TRUE(again.RunUntilInLevel(600));
    again.Run(3);
    EXPECT_EQ(DrinkPoints(), 1);
    EXPECT_EQ(IdleInventory::TotalMoney(), money);
    for (const char* name : kBuildings) EXPECT_EQ(Unlocked(name), owned[name]) << name;
    for (int i = 0; i < 300 && !Bot::StickLive(); ++i) again.Step();

    Bot bot(*again.engine, &again.log);
    auto now = [&] { return offset + bot.time(); };
    ASSERT_TRUE(Buy(bot, "CafeDrinks", 1200.0f - offset));
    r.cafeDrinks = now();
    std::cout << "[yard] cafe drinks at " << r.cafeDrinks << " s" << std::endl;
    // A café customer fetching a drink leaves its pickup by the stand; the chef takes it.
    while (r.cafePickup < 0 && now() < r.cafeDrinks + 400.0f) {
        if (StandPickups() > 0) {
            const int before = IdleInventory::TotalMoney();
            Go(
                bot, "CafeDrinksMoneyArea", [] { return StandPickups() == 0; }, 15.0f);
            if (IdleInventory::TotalMoney() > before) r.cafePickup = now();
            continue;
        }
        ASSERT_TRUE(FetchPizzas(bot));
        ASSERT_TRUE(Go(
            bot, "CafeTable1Input", [] { return Carried("pizza") == 0; }, 40.0f));
        bot.Wait([] { return StandPickups() > 0; }, 5.0f);
    }
    std::cout << "[yard] first cafe drink pickup at " << r.cafePickup << " s" << std::endl;
    ASSERT_TRUE(Buy(bot, "CourierDock", r.cafePickup + 300.0f - offset));
    r.courierDock = now();
    std::cout << "[yard] courier dock at " << r.courierDock << " s" << std::endl;
    auto* courier = Pile("CourierDockMoney");
    ASSERT_NE(courier, nullptr);
    while (r.courierPaid < 0 && now() < r.courierDock + 300.0f) {
        if (courier->hasItem()) {
            const int before = IdleInventory::TotalMoney();
            if (TakePile(bot, "CourierDockMoney", true) && IdleInventory::TotalMoney() > before) r.courierPaid = now();
            continue;
        }
        ASSERT_TRUE(FetchPizzas(bot));
        ASSERT_TRUE(bot.WalkTo(
            "CourierCounter", [] { return Carried("pizza") == 0; }, 30.0f));
        // A chef waiting on the pile takes the van's payment the moment it lands.
        const int before = IdleInventory::TotalMoney();
        bot.WalkTo(
            "CourierDockMoney",
            [courier, before] { return courier->hasItem() || IdleInventory::TotalMoney() > before; }, 8.0f);
        if (!courier->hasItem()) bot.Wait([before] { return IdleInventory::TotalMoney() > before; }, 3.0f);
        if (IdleInventory::TotalMoney() > before) r.courierPaid = now();
    }
    std::cout << "[yard] first courier payment at " << r.courierPaid << " s" << std::endl;

    // In order, and each in the time a player of the level takes, from the fresh save. The café's
    // drink pickup waits on a customer seated after the stand, and the courier on its six pizzas.
    EXPECT_GT(r.drinkMachine, 0.0f);
    EXPECT_LE(r.drinkMachine, 500.0f);
    EXPECT_GT(r.drinkPaid, r.drinkMachine);
    EXPECT_LE(r.drinkPaid, 520.0f);
    EXPECT_GT(r.tour, r.drinkMachine) << "the drinks tour was never asked for";
    EXPECT_LE(r.cafeDrinks, r.tour + 200.0f);
    EXPECT_LE(r.cafeDrinks, 600.0f);
    EXPECT_GT(r.cafePickup, r.cafeDrinks);
    EXPECT_LE(r.cafePickup, 640.0f);
    EXPECT_GT(r.courierDock, r.cafePickup);
    EXPECT_LE(r.courierDock, 680.0f);
    EXPECT_GT(r.courierPaid, r.courierDock);
    EXPECT_LE(r.courierPaid, 760.0f);
    EXPECT_EQ(bot.fault(), "");
}

}  // namespace
