// The drink yard as the real content builds it: where the road's served persons go with and
// without the drink machine, across restarts, and what they pay at its point.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/prefabs/PrefabParts.h"
#include "content/prefabs/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/rendering/MeshFilter.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/view/FrameRenderer.h"
#include "engine/view/PngFile.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/buildings/Building.h"
#include "game/buildings/cafe/Plate.h"
#include "game/carrying/items/SimpleItem.h"
#include "game/carrying/money/MoneySpawner.h"
#include "game/carrying/storages/CourierInputStorage.h"
#include "game/carrying/storages/Storage.h"
#include "game/characters/cafe/CafeCustomerManager.h"
#include "game/characters/cafe/RoomCustomerBrain.h"
#include "game/characters/customers/CourierTask.h"
#include "game/characters/customers/CustomerAnimator.h"
#include "game/characters/customers/CustomerManager.h"
#include "game/characters/customers/CustomerStacker.h"
#include "game/characters/customers/DrinkComplete.h"
#include "game/characters/staff/WorkerManager.h"
#include "game/shell/onboarding/OnBoarding.h"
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

// Pizzas of kPizzaValue put straight into a storage (the counter's shelf by default).
void StockCounter(int n, const std::string& storage = "CheckoutPizzas") {
    auto* shelf = Bot::Find(storage)->gameObject()->GetComponent<ZorvStudio::ArcadeIdleSystem::Storage>();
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

// ---- the rest of the yard, bought through the real buildings

class Yard : public BootedGame {
protected:
    static void BuyInTurn(Boot& boot, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            Buy(name);
            boot.Run(90);
        }
    }
    static bool RunUntil(Boot& boot, float seconds, const std::function<bool()>& done) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !done(); ++i) boot.Step();
        return done();
    }
};

// Persons heading for a drink count down the hint: the fourth one's drinks tour is asked for
// 3 s later, once, and frames the drink machine.
TEST_F(Yard, TheFourthPersonHeadingForADrinkBringsTheDrinksTourThreeSecondsLaterOnce) {
    Boot boot(folder);
    Enter(boot);
    auto* onboarding = Game::Scripts::OnBoarding::Instance();
    ASSERT_GE(onboarding->tutorialTargets.size(), 7u);
    ASSERT_EQ(onboarding->tutorialTargets[6].targets.size(), 1u);
    EXPECT_EQ(onboarding->tutorialTargets[6].targets[0].Get(), Bot::Find("DrinkMachine"));
    onboarding->RaiseTutorialFinished();
    boot.Run(2);
    ASSERT_TRUE(onboarding->isTutorialFinished);
    Buy("DrinkMachine");
    boot.Run(2);
    std::vector<int> headed;
    int frame = 0, fourth = -1, toured = -1;
    Customers()->onCustomerGoingToDrink.Attach([&] {
        headed.push_back(frame);
        if (headed.size() == 4) fourth = frame;
    });
    engine::Random::ScriptIntDraws(std::vector<int>(400, 4));
    auto tours = [&] {
        return std::count(onboarding->requestedTours().begin(), onboarding->requestedTours().end(), 6);
    };
    for (; frame < 240 * 60 && headed.size() < 6; ++frame) {
        if (Stored("CheckoutPizzas") < 4) StockCounter(4);
        boot.Step();
        if (toured < 0 && tours() > 0) toured = frame;
    }
    ASSERT_GE(headed.size(), 6u);
    EXPECT_EQ(tours(), 1);
    EXPECT_NEAR(static_cast<float>(toured - fourth) / 60.0f, 3.0f, 2.0f / 60.0f);
}

// The café's drink stand: a customer seated after it is bought fetches its drink at the stand,
// leaves one pickup worth 4 there, and puts the drink by its plate; it goes when the plate pays.
TEST_F(Yard, ACafeCustomerFetchesADrinkAtTheStandPaysFourAndPutsItByThePlate) {
    Boot boot(folder);
    Enter(boot);
    // The stand before the table: every customer seated fetches a drink.
    BuyInTurn(boot, {"SauceWorker1", "WorkerHire", "Cafe", "DrinkMachine", "CafeDrinks", "CafeTable1"});
    auto* cafe = engine::FindObjectOfType<Game::Scripts::CafeCustomerManager>();
    ASSERT_NE(cafe, nullptr);
    EXPECT_TRUE(cafe->isDrinkAvailable);
    ASSERT_EQ(cafe->drinkPointRandomizer.size(), 1u);
    Game::Scripts::Plate* seat = nullptr;
    ASSERT_TRUE(RunUntil(boot, 60.0f, [&] {
        for (auto* plate : engine::FindObjectsOfType<Game::Scripts::Plate>())
            if (plate->hasCustomer) seat = plate;
        return seat != nullptr;
    })) << "nobody sat down";
    auto* brain = dynamic_cast<Game::Scripts::RoomCustomerBrain*>(seat->RoomCustomer());
    ASSERT_NE(brain, nullptr);
    EXPECT_TRUE(brain->hasDrink);
    int fours = 0;
    const engine::Vector3 stand = Bot::Find("CafeDrinksMoneyArea")->position();
    for (auto* item : engine::FindObjectsOfType<ZorvStudio::ArcadeIdleSystem::SimpleItem>())
        if (item->value == 4 && (item->transform()->position() - stand).magnitude() < 1.5f) ++fours;
    int drinkers = 0;
    for (auto* c : engine::FindObjectsOfType<Game::Scripts::RoomCustomerBrain>()) drinkers += c->hasDrink ? 1 : 0;
    EXPECT_EQ(fours, drinkers) << "one pickup worth 4 by the stand for each drink fetched";
    boot.Run(60);  // the drink hops onto the table
    engine::Transform* drink = brain->customerAnimator->heldDrink();
    ASSERT_NE(drink, nullptr);
    EXPECT_EQ(drink->parent(), seat->drinkTransform.Get());
    EXPECT_LT((drink->position() - seat->drinkTransform->position()).magnitude(), 0.05f);
    EXPECT_TRUE(drink->gameObject()->activeInHierarchy());
    // Fed until its table pays: the drink goes with the meal.
    engine::Ref<engine::Transform> kept(drink);
    ASSERT_TRUE(RunUntil(boot, 120.0f, [&] {
        if (Stored("CafeTable1Input") < 2) StockCounter(2, "CafeTable1Input");
        return !kept || !kept->gameObject()->activeInHierarchy();
    })) << "the drink stayed on the table";
}

// The courier dock: the van drives once the dock is bought, stops by the counter, boxes six
// pizzas, pays their sum once into the dock's pile, and comes round again after its wait.
TEST_F(Yard, TheCourierBoxesSixPizzasPaysTheirSumOnceAndComesRoundAgain) {
    Boot boot(folder);
    Enter(boot);
    engine::Transform* van = Bot::Find("CourierVan");
    EXPECT_EQ(van, nullptr) << "the van waits for the dock";
    // The hall's right-hand workers fill the counter once the dock is bought.
    auto servedByHall = [] {
        auto* workers = Game::Scripts::WorkerManager::Instance();
        auto* area = workers ? workers->GetArea(Game::Scripts::AreaType::Room1Right,
                                                ZorvStudio::ArcadeIdleSystem::GameAreaLevel::Pizza)
                             : nullptr;
        if (!area) return false;
        for (const auto& input : area->pizzaInputs.all)
            if (input && input->gameObject()->name() == "CourierCounter") return true;
        return false;
    };
    BuyInTurn(boot, {"SauceWorker1", "WorkerHire", "Cafe", "CafeTable1", "DrinkMachine"});
    EXPECT_FALSE(servedByHall());
    BuyInTurn(boot, {"CourierDock"});
    EXPECT_TRUE(servedByHall());
    van = Bot::Find("CourierVan");
    ASSERT_NE(van, nullptr);
    auto* task = van->gameObject()->GetComponent<Game::Scripts::CourierTask>();
    ASSERT_TRUE(RunUntil(boot, 20.0f, [&] { return task->isCollecting(); })) << "the van never stopped";
    EXPECT_NEAR(van->position().x, -3.0f, 0.2f);
    EXPECT_EQ(task->currentWantedPizza(), 6);
    auto* box = van->GetComponentInChildren<ZorvStudio::ArcadeIdleSystem::CourierInputStorage>();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->trigger);
    EXPECT_FALSE(box->trigger->enabled()) << "nobody drops into the van";
    boot.Run(60);
    EXPECT_TRUE(task->isCollecting()) << "it waits for its pizzas";
    StockCounter(7, "CourierCounter");
    ASSERT_TRUE(RunUntil(boot, 10.0f, [&] { return !task->isCollecting(); }));
    EXPECT_EQ(Stored("CourierCounter"), 1);
    boot.Run(30);
    EXPECT_EQ(Stored("CourierBox"), 6);
    EXPECT_EQ(Notes("CourierDockMoney"), 6 * kPizzaValue);
    // To the route's end, the wait there, and round again to the counter.
    const float x = van->position().x;
    boot.Run(60);
    EXPECT_GT(van->position().x, x + 2.0f);
    ASSERT_TRUE(RunUntil(boot, 20.0f, [&] { return Stored("CourierBox") == 0; }))
        << "the van never reached its route's end";
    const engine::Vector3 parked = van->position();
    boot.Run(25 * 60);
    EXPECT_EQ(van->position(), parked) << "it waits 30 s";
    ASSERT_TRUE(RunUntil(boot, 20.0f, [&] { return task->isCollecting(); }));
    EXPECT_TRUE(RunUntil(boot, 0.5f, [&] { return task->currentWantedPizza() == 5; }))
        << "the counter's last pizza goes first";
    EXPECT_EQ(Notes("CourierDockMoney"), 6 * kPizzaValue);
}

// Bought in an earlier session, the yard's buildings are as bought at the next start: the van
// drives, the café's customers fetch drinks, the hall's workers serve the dock's counter.
TEST_F(Yard, TheYardBoughtInAnEarlierSessionWorksAtTheNextStart) {
    {
        Boot boot(folder);
        Enter(boot);
        BuyInTurn(boot,
                  {"SauceWorker1", "WorkerHire", "Cafe", "CafeTable1", "DrinkMachine", "CafeDrinks", "CourierDock"});
    }
    server.Push(engine::testing::LoopbackHttpServer::Status(200, OpenAnswer()));
    Boot boot(folder);
    Enter(boot);
    for (const char* name : {"DrinkMachine", "CafeDrinks", "CourierDock"}) EXPECT_TRUE(Unlocked(name)) << name;
    auto* cafe = engine::FindObjectOfType<Game::Scripts::CafeCustomerManager>();
    ASSERT_NE(cafe, nullptr);
    EXPECT_TRUE(cafe->isDrinkAvailable);
    EXPECT_EQ(cafe->drinkPointRandomizer.size(), 1u);
    engine::Transform* van = Bot::Find("CourierVan");
    ASSERT_NE(van, nullptr) << "the van stays parked";
    auto* task = van->gameObject()->GetComponent<Game::Scripts::CourierTask>();
    EXPECT_TRUE(RunUntil(boot, 20.0f, [&] { return task->isCollecting(); })) << "the van never reached the counter";
    auto* workers = Game::Scripts::WorkerManager::Instance();
    auto* area = workers ? workers->GetArea(Game::Scripts::AreaType::Room1Right,
                                            ZorvStudio::ArcadeIdleSystem::GameAreaLevel::Pizza)
                         : nullptr;
    ASSERT_NE(area, nullptr);
    int counters = 0;
    for (const auto& input : area->pizzaInputs.all)
        counters += input && input->gameObject()->name() == "CourierCounter" ? 1 : 0;
    EXPECT_EQ(counters, 1);
}

// A contact that ends with no exit (the box's trigger switched off at the stop while the chef
// touches it) leaves no wait behind: at the counter next the chef waits as long as a chef who
// comes from nowhere.
TEST_F(Yard, TheChefTouchingTheBoxWhenItsTriggerGoesOffGetsAFreshWaitAtTheCounter) {
    Boot boot(folder);
    Enter(boot);
    engine::Transform* chef = Bot::Find("Player");
    auto* stack = Bot::Find("PlayerStack")->gameObject()->GetComponent<ZorvStudio::ArcadeIdleSystem::IdleStack>();
    for (int i = 0; i < 6; ++i) {
        auto* pizza = ZorvStudio::ZObjectPool::Instance()
                          ->CreateObject(Game::Content::Prefabs::DoughItem())
                          ->GetComponent<ZorvStudio::ArcadeIdleSystem::ResourceItem>();
        pizza->SetActiveBakedFolder();
        pizza->currency = Game::Content::Prefabs::Parts::CurrencyNamed("pizza");
        stack->AddOneItem(pizza);
    }
    boot.Run(30);
    ASSERT_GT(Carried("pizza"), 2);
    auto put = [&](float x, float z) { chef->SetPosition({x, chef->position().y, z}); };
    // Frames from arriving at the counter to the first pizza leaving the chef; then away again.
    auto dropDelay = [&] {
        const int held = Carried("pizza");
        put(-3.0f, 20.6f);
        int frames = 0;
        for (; frames < 180 && Carried("pizza") >= held; ++frames) boot.Step();
        put(0.0f, 18.0f);
        boot.Run(30);
        return frames < 180 ? frames : -1;
    };
    Buy("DrinkMachine");
    Buy("CourierDock");
    boot.Run(2);
    ASSERT_GT(Carried("pizza"), 2) << "after the purchase";
    // Ahead of where the van stops: its box reaches the chef's reach a quarter second before it stands.
    put(-1.3f, 25.5f);
    auto* task = Bot::Find("CourierVan")->gameObject()->GetComponent<Game::Scripts::CourierTask>();
    ASSERT_TRUE(RunUntil(boot, 20.0f, [&] { return task->isCollecting(); }));
    ASSERT_EQ(Stored("CourierBox"), 0) << "the chef dropped into the van";
    boot.Run(2);
    ASSERT_GT(Carried("pizza"), 2) << "at the stop " << chef->position().x << "," << chef->position().z << " box "
                                   << Stored("CourierBox") << " counter " << Stored("CourierCounter") << " wanted "
                                   << task->currentWantedPizza() << " carried " << Carried("pizza");
    const int afterTheBox = dropDelay();
    const int fresh = dropDelay();
    ASSERT_GT(fresh, 0) << "the chef never dropped at the counter; after the box " << afterTheBox << ", carried "
                        << Carried("pizza") << ", counter " << Stored("CourierCounter");
    EXPECT_NEAR(afterTheBox, fresh, 1) << "the box's wait carried over to the counter";
}

// The yard bought and busy, seen from the camera following the chef into it: a picture of many
// colours in which the drink machine, its pile, the courier van and a person at the drink point
// stand inside the frame, each of its own colour where its centre projects.
TEST_F(Yard, ThePictureOfTheYardShowsTheMachineItsPileTheVanAndADrinkingPerson) {
    Boot boot(folder);
    Enter(boot);
    auto* onboarding = Game::Scripts::OnBoarding::Instance();
    onboarding->RaiseTutorialFinished();
    BuyInTurn(boot, {"SauceWorker1", "WorkerHire", "Cafe", "CafeTable1", "DrinkMachine", "CourierDock"});
    engine::Transform* chef = Bot::Find("Player");
    chef->SetPosition({2.5f, chef->position().y, 20.5f});
    engine::Random::ScriptIntDraws(std::vector<int>(400, 4));
    auto* point = Bot::Find("DrinkMachine")->gameObject()->GetComponent<Game::Scripts::DrinkComplete>();
    auto* task = Bot::Find("CourierVan")->gameObject()->GetComponent<Game::Scripts::CourierTask>();
    CustomerStacker* drinking = nullptr;
    ASSERT_TRUE(RunUntil(boot, 120.0f, [&] {
        if (Stored("CheckoutPizzas") < 4) StockCounter(4);
        drinking = nullptr;
        for (auto* c : engine::FindObjectsOfType<CustomerStacker>())
            if (c->roadState == FactoryCustomerRoadState::Disabled &&
                (c->transform()->position() - point->customerPoint->position()).magnitude() < 0.6f)
                drinking = c;
        return drinking && task->isCollecting() && Notes("DrinkMachineMoney") > 0 &&
               !onboarding->IsAnyTutorialShowing();
    })) << "no person at the drink point with the van at its stop";
    engine::FrameRenderer renderer;
    const engine::Picture picture = renderer.Render(540, 960);
    if (const char* out = std::getenv("ZS_YARD_PICTURE")) engine::PngFile::Write(picture, out);
    std::set<uint32_t> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const engine::Rgba8 p = picture.At(x, y);
            colours.insert((static_cast<uint32_t>(p.r) << 16) | (static_cast<uint32_t>(p.g) << 8) | p.b);
        }
    EXPECT_GE(colours.size(), 10u);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // Where `centre` projects: inside the frame, of the hue of one of the object's looks.
    auto seen = [&](engine::Transform& object, const engine::Vector3& centre) -> std::string {
        std::vector<engine::MeshRenderer*> looks;
        for (engine::MeshRenderer* r : object.gameObject()->GetComponentsInChildren<engine::MeshRenderer>())
            if (r->gameObject()->activeInHierarchy()) looks.push_back(r);
        if (looks.empty()) return "no look";
        const engine::Vector3 s = camera->WorldToScreenPoint(centre);
        const float x = s.x * 540.0f / static_cast<float>(engine::Camera::screenWidth());
        const float y = (static_cast<float>(engine::Camera::screenHeight()) - s.y) * 960.0f /
                        static_cast<float>(engine::Camera::screenHeight());
        if (x < 0 || y < 0 || x >= 540 || y >= 960)
            return "outside the frame at " + std::to_string(x) + ", " + std::to_string(y);
        const engine::Rgba8 p = picture.At(static_cast<int>(x), static_cast<int>(y));
        const float sum = static_cast<float>(p.r + p.g + p.b) + 1e-3f;
        for (engine::MeshRenderer* look : looks) {
            const engine::Color own = look->color;
            const float ownSum = own.r + own.g + own.b;
            const float d = std::abs(p.r / sum - own.r / ownSum) + std::abs(p.g / sum - own.g / ownSum) +
                            std::abs(p.b / sum - own.b / ownSum);
            if (d < 0.15f) return "";
        }
        return "another colour there (" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " +
               std::to_string(p.b) + ")";
    };
    auto firstLook = [](engine::Transform& t) {
        for (engine::MeshRenderer* r : t.gameObject()->GetComponentsInChildren<engine::MeshRenderer>())
            if (r->gameObject()->activeInHierarchy()) return r->transform()->position();
        return t.position();
    };
    engine::Transform* machine = Bot::Find("DrinkMachineOpen");
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(seen(*machine, firstLook(*machine)), "") << "the drink machine";
    engine::Transform* pile = Bot::Find("DrinkMachineMoney");
    engine::Transform* note = Pile("DrinkMachineMoney")->createdObjectsTransforms.front().Get();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(seen(*pile, note->position()), "") << "the drink machine's pile";
    engine::Transform* van = task->transform();
    EXPECT_EQ(seen(*van, firstLook(*van)), "") << "the courier van";
    EXPECT_EQ(seen(*drinking->transform(), firstLook(*drinking->transform())), "") << "the person at the drink point";
}

}  // namespace
