// The drink yard as the real content builds it: where the road's served persons go with and
// without the drink machine, across restarts, and what they pay at its point.
#include <string>
#include <vector>

#include "content/prefabs/PrefabParts.h"
#include "content/prefabs/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshPath.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/buildings/Building.h"
#include "game/carrying/money/MoneySpawner.h"
#include "game/carrying/storages/Storage.h"
#include "game/characters/customers/CustomerManager.h"
#include "game/characters/customers/CustomerStacker.h"
#include "game/characters/customers/DrinkComplete.h"
#include "game/state/wallet/IdleInventory.h"
#include "tests/content/BootSupport.h"
#include "tests/content/BotSupport.h"

using namespace content_testing;
using Game::Scripts::CustomerStacker;
using Game::Scripts::FactoryCustomerRoadState;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;

namespace {

constexpr int kPizzaValue = 2;
constexpr int kDrinkValue = 3;  // the yard's drink, before the multiplier (1 on a fresh save)

Game::Scripts::CustomerManager* Customers() { return Game::Scripts::CustomerManager::Instance(); }

ZorvStudio::ArcadeIdleSystem::MoneySpawner* Pile(const std::string& name) {
    engine::Transform* t = Bot::Find(name);
    return t ? t->gameObject()->GetComponent<ZorvStudio::ArcadeIdleSystem::MoneySpawner>() : nullptr;
}
int Notes(const std::string& pile) {
    auto* p = Pile(pile);
    return p ? static_cast<int>(p->createdObjectsTransforms.size()) : -1;
}

// Pizzas of kPizzaValue put straight onto the counter's shelf.
void StockCounter(int n) {
    auto* shelf = Bot::Find("CheckoutPizzas")->gameObject()->GetComponent<ZorvStudio::ArcadeIdleSystem::Storage>();
    for (int i = 0; i < n; ++i) {
        auto* go = ZorvStudio::ZObjectPool::Instance()->CreateObject(Game::Content::Prefabs::DoughItem());
        auto* pizza = go->GetComponent<ZorvStudio::ArcadeIdleSystem::ResourceItem>();
        pizza->SetActiveBakedFolder();
        pizza->currency = Game::Content::Prefabs::Parts::CurrencyNamed("pizza");
        pizza->value = kPizzaValue;
        shelf->StartCoroutine(shelf->AddItem(pizza, 0.05f));
    }
}

void Buy(const std::string& name) {
    IdleInventory::EarnMoney(500);
    BuildingNamed(name)->UnlockBuilding(true);
}

// What became of the first served person.
struct Served {
    bool wentForDrinks = false;
    bool leftTheLevel = false;
    int drinksHeld = 0;
};

// Stocks the counter for one order, follows the first person served to the level's exit.
Served ServeOne(Boot& boot) {
    Served s;
    // Every order draws 7 pizzas; drinks are always 2.
    engine::Random::ScriptIntDraws(std::vector<int>(40, 7));
    StockCounter(7);
    engine::Ref<CustomerStacker> person;
    for (int i = 0; i < 60 * 60 && !person; ++i) {
        boot.Step();
        for (auto* c : engine::FindObjectsOfType<CustomerStacker>())
            if (c->roadState != FactoryCustomerRoadState::Pizza) person = c;
    }
    if (!person) {
        ADD_FAILURE() << "nobody was served";
        return s;
    }
    for (int i = 0; i < 90 * 60 && person; ++i) {
        CustomerStacker* c = person.Get();
        if (c->roadState == FactoryCustomerRoadState::Drink) s.wentForDrinks = true;
        int drinks = 0;
        for (const auto& item : c->resourceItems)
            if (item && item->currency && item->currency->id == "drink") ++drinks;
        s.drinksHeld = std::max(s.drinksHeld, drinks);
        boot.Step();
    }
    s.leftTheLevel = !person;
    return s;
}

enum class Restart { None, BeforePurchase, AfterPurchase };

struct Case {
    const char* name;
    bool bought;
    Restart restart;
};

class DrinkYard : public BootedGame, public ::testing::WithParamInterface<Case> {};

TEST_P(DrinkYard, ServedPersonsGoWhereTheMachineSaysAndPayEachDrinkIntoItsPile) {
    const Case c = GetParam();
    auto phase = [&](Boot& boot, bool buyNow) {
        Enter(boot);
        if (buyNow) {
            Buy("DrinkMachine");
            boot.Run(2);
        }
    };
    std::unique_ptr<Boot> boot = std::make_unique<Boot>(folder);
    phase(*boot, c.bought && c.restart != Restart::BeforePurchase);
    if (c.restart != Restart::None) {
        boot.reset();
        server.Push(engine::testing::LoopbackHttpServer::Status(200, OpenAnswer()));
        boot = std::make_unique<Boot>(folder);
        phase(*boot, c.bought && c.restart == Restart::BeforePurchase);
    }
    ASSERT_NE(Customers(), nullptr);
    // Registered once, at the purchase or at the start that finds it bought.
    int points = 0;
    for (const auto& point : Customers()->customerDrinkPoints) points += point ? 1 : 0;
    EXPECT_EQ(points, c.bought ? 1 : 0);

    const Served s = ServeOne(*boot);
    EXPECT_EQ(s.wentForDrinks, c.bought);
    EXPECT_TRUE(s.leftTheLevel) << "the served person never walked out";
    EXPECT_EQ(s.drinksHeld, c.bought ? 2 : 0);
    EXPECT_EQ(Notes("DrinkMachineMoney"), c.bought ? 2 * kDrinkValue : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DrinkYard,
                         ::testing::Values(Case{"NotBought", false, Restart::None}, Case{"Bought", true, Restart::None},
                                           Case{"NotBoughtRestarted", false, Restart::AfterPurchase},
                                           Case{"BoughtThenRestarted", true, Restart::AfterPurchase},
                                           Case{"RestartedThenBought", true, Restart::BeforePurchase}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
