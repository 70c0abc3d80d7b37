// The café at work in the booted first level, from a folder whose tutorial is finished and whose
// hall, café and first table are bought; the chef is walked by the stick. Pizzas are put on the
// machine's output by hand, as the line would, so each test reaches its point in seconds.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/prefabs/PrefabParts.h"
#include "content/prefabs/Prefabs.h"
#include "engine/animation/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/storage/SaveSystem.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/buildings/Building.h"
#include "game/buildings/cafe/ChairGroup.h"
#include "game/buildings/cafe/Plate.h"
#include "game/carrying/items/SimpleItem.h"
#include "game/carrying/money/MoneySpawner.h"
#include "game/carrying/money/PointRandomizer.h"
#include "game/characters/cafe/RoomCustomerBrain.h"
#include "game/characters/customers/CustomerStacker.h"
#include "game/characters/player/PlayerBrain.h"
#include "game/characters/staff/AIWorkerEasyBrain.h"
#include "game/characters/staff/AreaController.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/state/managers/GameManager.h"
#include "game/state/managers/SoundManager.h"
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

constexpr int kPizzaValue = 3;

std::vector<Plate*> Seats(const std::string& table) {
    std::vector<Plate*> out;
    for (auto* plate : engine::FindObjectsOfType<Plate>(true))
        if (plate->gameObject()->name().rfind(table + "Seat", 0) == 0) out.push_back(plate);
    return out;
}
int Seated(const std::string& table) {
    int n = 0;
    for (auto* plate : Seats(table)) n += plate->hasCustomer ? 1 : 0;
    return n;
}

// Loose money lying in the café.
std::set<Idle::SimpleItem*> CafePickups() {
    std::set<Idle::SimpleItem*> out;
    for (auto* item : engine::FindObjectsOfType<Idle::SimpleItem>())
        if (item->gameObject()->activeInHierarchy() && item->value > 0 && item->transform()->position().x < -15.0f)
            out.insert(item);
    return out;
}

AIWorkerEasyBrain* Worker(WorkerType type) {
    for (auto* w : engine::FindObjectsOfType<AIWorkerEasyBrain>())
        if (w->workerType == type) return w;
    return nullptr;
}

// At the machine's output, kept stocked (the hall's worker takes from it too), until the chef
// carries `wanted`; then to `to` until `done`.
template <typename Done>
bool Carry(Bot& bot, int wanted, const std::string& to, Done done) {
    int wait = 0;  // frames until the next top-up: what was laid is still landing
    if (!Go(
            bot, "PizzaMachineOutput",
            [wanted, &wait] {
                if (--wait <= 0 && Stored("PizzaMachineOutput") == 0) {
                    StockPizzas("PizzaMachineOutput", wanted - Carried("pizza"), kPizzaValue);
                    wait = 30;
                }
                return Carried("pizza") >= wanted;
            },
            40.0f))
        return false;
    return Go(bot, to, done, 40.0f);
}

class CafeFloor : public PreparedGame {
protected:
    void SetUp() override { Prepare({"DoughTable", "SauceWorker1", "WorkerHire", "Cafe", "CafeTable1"}); }
};

// The table's seats fill, the table hands each seated customer the newest pizza it holds, each
// eats its 5 to 7, and 1.8 s after the last has finished the seats' pooled values jump out as
// pickups, each worth int(multiplier x value).
TEST_F(CafeFloor, TheTableFeedsItsSeatsTheNewestPizzaAndTheirPooledMoneyLaunchesAfterTheMeal) {
    Boot boot(folder);
    Enter(boot);
    Bot bot(*boot.engine, &boot.log);
    // An income upgrade: 1.5 times, so a value of 3 pays 4 and 6 pays 9.
    engine::FindObjectOfType<PlayerBrain>()->PersistData()->income = 1.5f;
    const std::vector<Plate*> seats = Seats("CafeTable1");
    ASSERT_EQ(seats.size(), 4u);
    ASSERT_TRUE(bot.Wait([] { return Seated("CafeTable1") == 4; }, 90.0f)) << "seated " << Seated("CafeTable1");

    auto* input = NamedComponent<Idle::Storage>("CafeTable1Input");
    auto* group = NamedComponent<ChairGroup>("CafeTable1Open");
    ASSERT_NE(input, nullptr);
    ASSERT_NE(group, nullptr);
    // What each seated customer is to eat, read as it sits (the count runs down as it eats).
    std::map<Plate*, int> meal;
    for (Plate* seat : seats) {
        auto* customer = dynamic_cast<RoomCustomerBrain*>(seat->RoomCustomer());
        ASSERT_NE(customer, nullptr);
        meal[seat] = customer->pizzaAmount();
        EXPECT_GE(meal[seat], 5);
        EXPECT_LE(meal[seat], 7);
    }
    // Watched on every frame: what each plate was handed, and when the group paid what.
    std::vector<const Idle::ResourceItem*> listedBefore;
    std::map<Plate*, int> served;
    std::map<Plate*, const Idle::ResourceItem*> onPlate;
    std::string fault;
    float paidAt = -1.0f, launchedAt = -1.0f;
    std::vector<int> owed;
    group->onEveryoneFull.Attach(group, [&] {
        paidAt = engine::Time::time();
        for (Plate* seat : seats)
            for (int v : seat->values) owed.push_back(static_cast<int>(1.5f * static_cast<float>(v)));
    });
    std::set<Idle::SimpleItem*> launched;
    auto watch = [&] {
        size_t handed = 0;
        for (Plate* seat : seats) {
            const Idle::ResourceItem* now = seat->pizza();
            if (now && now != onPlate[seat]) {
                ++handed;
                ++served[seat];
                // The newest of the pile, or one the chef dropped just now.
                const auto at = std::find(listedBefore.begin(), listedBefore.end(), now);
                if (at != listedBefore.end() && static_cast<size_t>(listedBefore.end() - at) > handed && fault.empty())
                    fault = "a plate was handed pizza " + std::to_string(at - listedBefore.begin()) + " of " +
                            std::to_string(listedBefore.size()) + ", not the newest";
            }
            onPlate[seat] = now;
        }
        listedBefore.clear();
        for (const auto& item : input->items) listedBefore.push_back(item.Get());
        if (paidAt >= 0.0f && launchedAt < 0.0f && !CafePickups().empty()) {
            launchedAt = engine::Time::time();
            launched = CafePickups();
        }
        return paidAt >= 0.0f && launchedAt >= 0.0f;
    };
    int total = 0;
    for (auto& [seat, n] : meal) total += n;
    for (int trip = 0; trip < 8 && !watch(); ++trip) {
        const int left = total - static_cast<int>(input->items.size());
        ASSERT_TRUE(Carry(bot, std::min(left, 6), "CafeTable1Input", [&] { return watch() || Carried("pizza") == 0; }));
        bot.Wait(watch, 6.0f);
    }
    ASSERT_TRUE(bot.Wait(watch, 30.0f)) << "paid at " << paidAt;
    EXPECT_EQ(fault, "");
    for (auto& [seat, n] : meal) EXPECT_EQ(served[seat], n) << seat->gameObject()->name();
    // One pickup per pizza of the seat that ate most, the others' values added into it.
    int most = 0;
    for (auto& [seat, n] : meal) most = std::max(most, n);
    EXPECT_EQ(static_cast<int>(owed.size()), most);
    EXPECT_NEAR(launchedAt - paidAt, Plate::kMoneyDelay, 2.5f * kFrame);
    std::vector<int> got;
    for (auto* item : launched) got.push_back(item->value);
    std::sort(got.begin(), got.end());
    std::sort(owed.begin(), owed.end());
    EXPECT_EQ(got, owed);
    int sum = 0;
    for (int v : owed) sum += v;
    EXPECT_GT(sum, total * kPizzaValue) << "the multiplier was not applied";
    EXPECT_EQ(bot.fault(), "");
}

// Café money the chef walks over is credited once each, however long the chef stands on it; a
// pickup back from the pool and thrown again is credited again.
TEST_F(CafeFloor, TheChefsMagnetCreditsEachCafePickupOnceAndAReusedOneAgain) {
    Boot boot(folder);
    Enter(boot);
    Bot bot(*boot.engine, &boot.log);
    auto* scatter = NamedComponent<Idle::PointRandomizer>("CafeTable1MoneyArea");
    ASSERT_NE(scatter, nullptr);
    auto money = IdleInventory::GetCurrencyByType(Idle::CurrencyType::Money);
    ASSERT_TRUE(Go(
        bot, "CafeTable1MoneyArea", [] { return route::InCafe(Bot::Find("Player")->position()); }, 40.0f));

    std::set<Idle::SimpleItem*> first;
    const std::set<Idle::SimpleItem*> lying = CafePickups();
    scatter->SpawnCurrency(5, money, 3);
    for (auto* item : CafePickups())
        if (!lying.count(item)) first.insert(item);
    ASSERT_EQ(first.size(), 3u);
    int before = IdleInventory::TotalMoney();
    ASSERT_TRUE(Go(
        bot, "CafeTable1MoneyArea",
        [&] {
            for (auto* item : first)
                if (item->gameObject()->activeInHierarchy()) return false;
            return true;
        },
        20.0f))
        << "the pickups were not all swallowed";
    bot.Wait([] { return false; }, 2.0f);
    EXPECT_EQ(IdleInventory::TotalMoney(), before + 15);

    // Thrown one by one until one of the first three comes back out of the pool.
    std::set<Idle::SimpleItem*> second;
    bool reused = false;
    for (int i = 0; i < 60 && !reused; ++i) {
        const std::set<Idle::SimpleItem*> had = CafePickups();
        scatter->SpawnCurrency(7, money, 1);
        for (auto* item : CafePickups())
            if (!had.count(item)) {
                second.insert(item);
                reused = reused || first.count(item) > 0;
            }
    }
    ASSERT_TRUE(reused);
    boot.Run(30);  // they land and can be taken
    before = IdleInventory::TotalMoney();
    ASSERT_TRUE(Go(
        bot, "CafeTable1MoneyArea",
        [&] {
            for (auto* item : second)
                if (item->gameObject()->activeInHierarchy()) return false;
            return true;
        },
        10.0f));
    bot.Wait([] { return false; }, 2.0f);
    EXPECT_EQ(IdleInventory::TotalMoney(), before + 7 * static_cast<int>(second.size()));
    EXPECT_EQ(bot.fault(), "");
}

// A car at the window takes its pizzas one by one, pays each into the window's pile, sounds
// "carComplete" and drives on.
TEST_F(CafeFloor, ACarAtTheWindowPaysPerPizzaSoundsItsCompletionAndDrivesOn) {
    Boot boot(folder);
    Enter(boot);
    Bot bot(*boot.engine, &boot.log);
    auto* pile = NamedComponent<Idle::MoneySpawner>("CafeCarRoadMoney");
    ASSERT_NE(pile, nullptr);
    CustomerStacker* car = nullptr;
    auto atWindow = [&] {
        for (auto* c : engine::FindObjectsOfType<CustomerStacker>())
            if (c->customerType == Stack::CustomerType::Car && !c->resVars.empty() &&
                std::abs(c->transform()->position().z - Bot::Find("CafeWindow")->position().z) < 1.5f)
                car = c;
        return car != nullptr;
    };
    ASSERT_TRUE(bot.Wait(atWindow, 60.0f)) << "no car stopped at the window";
    engine::Ref<CustomerStacker> ref(car);
    const int wanted = car->resVars[0].remainingItem;
    ASSERT_GT(wanted, 0);
    auto* sounds = Managers::SoundManager::Instance()->audioSource.Get();
    ASSERT_NE(sounds, nullptr);
    auto played = [&] {
        int n = 0;
        for (const auto& play : sounds->recentPlays()) n += play.clip == "carComplete" ? 1 : 0;
        return n;
    };
    const int playedBefore = played();
    const engine::Vector3 stop = car->transform()->position();
    // Paid as each pizza lands, its value in notes: never more notes than the pizzas in its hands
    // are worth. The chef may sweep the pile meanwhile, so the notes are counted as they come.
    std::string fault;
    int notes = 0;
    size_t lying = pile->createdObjectsTransforms.size();
    auto watch = [&] {
        const size_t now = pile->createdObjectsTransforms.size();
        if (now > lying) notes += static_cast<int>(now - lying);
        lying = now;
        CustomerStacker* c = ref.Get();
        const int held = c ? static_cast<int>(c->resourceItems.size()) : wanted;
        if (notes > held * kPizzaValue && fault.empty())
            fault = std::to_string(notes) + " notes for " + std::to_string(held) + " pizzas";
        return !c || (c->transform()->position() - stop).magnitude() > 3.0f;
    };
    ASSERT_TRUE(Carry(bot, wanted, "CafeWindowPizzas", [&] {
        watch();
        return Carried("pizza") == 0;
    }));
    ASSERT_TRUE(bot.Wait(watch, 30.0f)) << "the car did not drive on";
    EXPECT_EQ(fault, "");
    EXPECT_EQ(notes, wanted * kPizzaValue);
    EXPECT_EQ(played(), playedBefore + 1);
    EXPECT_EQ(bot.fault(), "");
}

// Each worker works only while the chef is in its own room, and from its own room's registry.
TEST_F(CafeFloor, EachWorkerWorksOnlyWhileTheChefIsInItsRoom) {
    Boot boot(folder);
    Enter(boot);
    Bot bot(*boot.engine, &boot.log);
    IdleInventory::EarnMoney(1000);
    ASSERT_TRUE(route::HireOnStaffScreen(bot, "CAFE", 0, [] { return Worker(WorkerType::Cafe) != nullptr; }));
    AIWorkerEasyBrain* hall = Worker(WorkerType::Factory);
    AIWorkerEasyBrain* cafe = Worker(WorkerType::Cafe);
    ASSERT_NE(hall, nullptr);
    ASSERT_NE(cafe, nullptr);
    ASSERT_NE(hall->areaController.Get(), nullptr);
    ASSERT_NE(cafe->areaController.Get(), nullptr);
    EXPECT_EQ(cafe->areaController->areaType, AreaType::Room2);
    EXPECT_NE(hall->areaController->areaType, AreaType::Room2);
    StockPizzas("PizzaMachineOutput", 20, kPizzaValue);
    // Distance walked by each over `seconds` of standing still.
    auto walked = [&](float seconds) {
        std::pair<float, float> d{0.0f, 0.0f};
        engine::Vector3 h = hall->transform()->position(), c = cafe->transform()->position();
        bot.Wait(
            [&] {
                d.first += (hall->transform()->position() - h).magnitude();
                d.second += (cafe->transform()->position() - c).magnitude();
                h = hall->transform()->position();
                c = cafe->transform()->position();
                return false;
            },
            seconds);
        return d;
    };
    ASSERT_EQ(Managers::GameManager::Instance()->currentRoom, Managers::RoomType::Factory);
    bot.Wait([] { return false; }, 1.5f);  // the café worker's start delay
    auto [hallWalked, cafeWalked] = walked(4.0f);
    EXPECT_GT(hallWalked, 1.0f) << "the hall's worker stood while the chef was in the hall";
    EXPECT_LT(cafeWalked, 0.3f) << "the café worker walked while the chef was in the hall";

    ASSERT_TRUE(Go(
        bot, "CafeTable1Input",
        [] { return Managers::GameManager::Instance()->currentRoom == Managers::RoomType::Cafe; }, 40.0f));
    std::tie(hallWalked, cafeWalked) = walked(4.0f);
    EXPECT_LT(hallWalked, 0.3f) << "the hall's worker walked while the chef was in the café";
    EXPECT_GT(cafeWalked, 1.0f) << "the café worker stood while the chef was in the café";
    EXPECT_EQ(bot.fault(), "");
}

}  // namespace

}  // namespace content_testing
