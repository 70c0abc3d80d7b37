// A bot plays the first level from a fresh save: headless, the real engine, physics and
// navigation, fixed 1/60 s frames. It steers only through the movement stick's touches and
// finds its targets by object name.
#include <cmath>
#include <iostream>
#include <tuple>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Joystick.h"
#include "game/buildings/Building.h"
#include "game/buildings/machine/Machine.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/carrying/storages/Storage.h"
#include "game/characters/player/Character.h"
#include "game/characters/staff/AIWorkerEasyBrain.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/state/managers/InputManager.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"
#include "tests/content/BootSupport.h"
#include "tests/content/BotSupport.h"

using namespace content_testing;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;

namespace {

class LevelBot : public ::testing::Test {
public:
    engine::testing::TempFolder folder;
};

struct Milestones {
    float firstMoney = -1.0f, allMoney = -1.0f, unlocked = -1.0f, firstDough = -1.0f;
    float firstPizza = -1.0f, firstCustomerPaid = -1.0f, secondZonePaid = -1.0f, hired = -1.0f, workerCarried = -1.0f;
    int trips = 0;
    int tutorialStepWithFirstPizzas = -1;  // the tutorial's count once the chef first holds pizzas
    int money = -1;                        // the wallet when the play stopped
    // Up to the first customer's money: spawns, orders and the money pile are all behind it.
    auto Opening() const { return std::tie(firstMoney, allMoney, unlocked, firstDough, firstPizza, firstCustomerPaid); }
};

// Where a play stops.
enum class Until { FirstDough, FirstCustomerPaid, WorkerCarries };

// From a fresh save in `folder`: the pile, the dough table's buy zone and its first dough; then
// the machine, the checkout and the customers' money; then the sauce chef's zone, the hire zone
// and the hired worker's first pizza.
Milestones PlayLevel(const engine::testing::TempFolder& folder, Until until) {
    Milestones m;
    Boot boot(folder);
    // Play as a player would logs no error, however far it got.
    struct NoErrors {
        const engine::LogCapture& log;
        ~NoErrors() {
            for (const engine::LogEntry& e : log.entries())
                if (e.level == engine::LogLevel::Error) ADD_FAILURE() << "logged: " << e.message;
        }
    } noErrors{boot.log};
    EXPECT_TRUE(boot.RunUntilInLevel(600)) << "after " << boot.frames << " frames";
    if (!Bot::Find("Player") || !Bot::Find("StartMoney")) {
        ADD_FAILURE() << "the level has no Player or StartMoney";
        return m;
    }
    EXPECT_EQ(IdleInventory::TotalMoney(), 0);
    EXPECT_FALSE(Unlocked("DoughTable"));
    // The first tutorial step shows the pile with the camera, holding the stick until it is done.
    for (int i = 0; i < 300 && !Bot::StickLive(); ++i) boot.Step();
    Bot bot(*boot.engine);
    if (!bot.WalkTo(
            "StartMoney", [] { return IdleInventory::TotalMoney() > 0; }, 30.0f))
        return m;
    m.firstMoney = bot.time();
    if (!bot.WalkTo(
            "StartMoney", [] { return IdleInventory::TotalMoney() == 50; }, 5.0f))
        return m;
    m.allMoney = bot.time();
    if (!bot.WalkTo(
            "DoughTableBuy", [] { return Unlocked("DoughTable"); }, 30.0f))
        return m;
    m.unlocked = bot.time();
    EXPECT_EQ(IdleInventory::TotalMoney(), 10);  // the pile's 50 less the table's 40
    if (!bot.WalkTo(
            "DoughTableOutput", [] { return Carried("dough") > 0; }, 30.0f))
        return m;
    m.firstDough = bot.time();
    auto settle = [&boot, &m] {
        boot.Run(2);  // the records settle
        m.money = IdleInventory::TotalMoney();
        return m;
    };
    if (until == Until::FirstDough) return settle();
    // One trip of a full stack through the line to the counter and the customers' money.
    auto trip = [&bot, &m, until]() {
        ++m.trips;
        if (!bot.WalkTo(
                "DoughTableOutput", [] { return Carried("dough") >= 6; }, 60.0f))
            return false;
        if (!bot.WalkTo(
                "PizzaMachineInput", [] { return Carried("dough") == 0; }, 30.0f))
            return false;
        if (m.firstPizza < 0.0f) {
            if (!bot.Wait([] { return Stored("PizzaMachineOutput") > 0; }, 60.0f)) return false;
            m.firstPizza = bot.time();
        }
        if (!bot.WalkTo(
                "PizzaMachineOutput", [] { return Carried("pizza") >= 6; }, 60.0f))
            return false;
        if (m.tutorialStepWithFirstPizzas < 0)
            m.tutorialStepWithFirstPizzas = Game::Scripts::OnBoarding::Instance()->tutorialCount();
        if (!bot.WalkTo(
                "CheckoutCounter", [] { return Carried("pizza") == 0; }, 30.0f))
            return false;
        const int before = IdleInventory::TotalMoney();
        if (!bot.WalkTo(
                "RoadMoney", [before] { return IdleInventory::TotalMoney() > before; }, 60.0f))
            return false;
        if (m.firstCustomerPaid < 0.0f) {
            m.firstCustomerPaid = bot.time();
            if (until == Until::FirstCustomerPaid) return false;  // the play stops here
        }
        // What the customers still owe for the pizzas on the counter comes in while the chef waits.
        bot.WalkTo(
            "RoadMoney", [] { return Stored("CheckoutPizzas") == 0; }, 30.0f);
        bot.Wait([] { return false; }, 1.5f);
        return true;
    };
    auto earn = [&](const std::string& building) {
        const int price = BuildingNamed(building)->GetRemainingAmount();
        while (IdleInventory::TotalMoney() < price && bot.time() < 600.0f)
            if (!trip()) return false;
        return IdleInventory::TotalMoney() >= price;
    };
    if (!earn("SauceWorker1")) return m;
    // The machine brings the chef's zone to the chef's place; once paid it folds away and the
    // chef starts a moment later.
    auto paid = [] { return BuildingNamed("SauceWorker1")->GetRemainingAmount() == 0; };
    if (!bot.WalkTo("SauceWorker1", paid, 60.0f)) return m;
    m.secondZonePaid = bot.time();
    EXPECT_TRUE(bot.Wait([] { return Unlocked("SauceWorker1"); }, 3.0f));
    // The bought chef lengthens the line and adds its sauce.
    auto* machine = Bot::Find("PizzaMachineLine")->gameObject()->GetComponent<Game::Scripts::Machine>();
    EXPECT_EQ(machine->lineLengthIndex(), 1);
    EXPECT_TRUE(machine->IsSauceOn(1));
    EXPECT_FLOAT_EQ(machine->currentSpeed, machine->speedMultiplier) << "the tutorial's speed outlived the tutorial";

    // The sauce chef offers the hire zone: a worker walks in and carries the line's pizzas.
    if (!earn("WorkerHire")) return m;
    if (!bot.WalkTo(
            "WorkerHire", [] { return Unlocked("WorkerHire"); }, 60.0f))
        return m;
    m.hired = bot.time();
    auto worker = [] { return engine::FindObjectOfType<Game::Scripts::AIWorkerEasyBrain>(); };
    if (!bot.Wait([worker] { return worker() != nullptr; }, 5.0f)) return m;
    auto workerCarries = [worker] {
        auto* stack = worker() ? worker()->stacker.Get() : nullptr;
        return stack && !stack->collectibleCurrencies.empty() && stack->HasCurrency(stack->collectibleCurrencies[0]);
    };
    // Dough into the line; the worker takes the pizzas at its output.
    if (!bot.WalkTo(
            "DoughTableOutput", [] { return Carried("dough") >= 6; }, 60.0f))
        return m;
    if (!bot.WalkTo(
            "PizzaMachineInput", [] { return Carried("dough") == 0; }, 30.0f))
        return m;
    if (!bot.Wait(workerCarries, 60.0f)) return m;
    m.workerCarried = bot.time();
    return settle();
}

TEST_F(LevelBot, FromAFreshSaveTheChefBuysTheDoughTableAndCarriesDoughThenTheSaveResumes) {
    const Milestones m = PlayLevel(folder, Until::FirstDough);
    std::cout << "[bot] first money " << m.firstMoney << " s, dough table " << m.unlocked << " s, first dough "
              << m.firstDough << " s\n";
    // Some 4.2 m to the pile on the way to the table at 9 m/s (6 m/s in the Alien costume every
    // launch starts in, 1.5 times as fast), less the pile's reach, then its second of flying notes.
    EXPECT_NEAR(m.firstMoney, 3.0f / 9.0f + 1.0f, 0.15f);
    ASSERT_GT(m.allMoney, 0.0f);
    // About 5 m of walking, then the zone's wait and the one-second payment.
    ASSERT_GT(m.unlocked, 0.0f);
    EXPECT_GT(m.unlocked - m.allMoney, 2.0f);
    EXPECT_LT(m.unlocked - m.allMoney, 8.0f);
    // The chef already stands on the output, which shares the buy zone's place.
    ASSERT_GT(m.firstDough, 0.0f);
    EXPECT_GT(m.firstDough - m.unlocked, 0.3f);
    EXPECT_LT(m.firstDough - m.unlocked, 3.0f);

    // A second run on the same data folder: the table is bought and the wallet is as it was.
    Boot second(folder);
    ASSERT_TRUE(second.RunUntilInLevel(600));
    second.Run(2);
    EXPECT_TRUE(Unlocked("DoughTable"));
    EXPECT_EQ(m.money, 10);
    EXPECT_EQ(IdleInventory::TotalMoney(), 10);
    EXPECT_TRUE(Bot::Find("DoughTableOutput")->gameObject()->activeInHierarchy());
    // The machine and the checkout are the hall's own; the sauce chef waits to be bought.
    EXPECT_TRUE(Unlocked("PizzaMachine"));
    EXPECT_TRUE(Unlocked("Checkout"));
    EXPECT_NE(Bot::Find("CheckoutCounter"), nullptr);
    ASSERT_NE(BuildingNamed("SauceWorker1"), nullptr);
    EXPECT_FALSE(Unlocked("SauceWorker1"));

    // A chef's wait fires once a stay, at whichever storage trigger comes first: two storages under
    // one pair of feet could take that firing from the one the chef came for (a counter's shelves
    // or its customer side would keep a stack of pizzas from ever dropping). Every storage, bought
    // or not, has its own ground.
    using ZorvStudio::ArcadeIdleSystem::Storage;
    std::vector<std::pair<std::string, engine::Bounds>> grounds;
    for (Storage* storage : engine::FindObjectsOfType<Storage>(true)) {
        const int layer = storage->gameObject()->layer();
        if (layer != Game::Scripts::Character::kStorageLayer && layer != Game::Scripts::Character::kOutputStorageLayer)
            continue;
        for (engine::Collider* c : storage->gameObject()->GetComponents<engine::Collider>())
            if (c->isTrigger()) grounds.emplace_back(storage->gameObject()->name(), c->bounds());
    }
    EXPECT_GE(grounds.size(), 4u);  // the table, the line's two ends, the counter
    for (size_t i = 0; i < grounds.size(); ++i)
        for (size_t j = i + 1; j < grounds.size(); ++j)
            EXPECT_FALSE(grounds[i].second.Intersects(grounds[j].second))
                << grounds[i].first << " and " << grounds[j].first;
}

// The tutorial played by the stick alone from a fresh save: at each step the zone marker floats
// over that step's target, the first pizza's camera show frames the pizza on the machine, and
// serving it ends the tutorial.
TEST_F(LevelBot, TheTutorialIsPlayedByTheStickAndItsMarkerStandsOverEachStepsTarget) {
    Boot boot(folder);
    ASSERT_TRUE(boot.RunUntilInLevel(600));
    struct NoErrors {
        const engine::LogCapture& log;
        ~NoErrors() {
            for (const engine::LogEntry& e : log.entries())
                if (e.level == engine::LogLevel::Error) ADD_FAILURE() << "logged: " << e.message;
        }
    } noErrors{boot.log};
    boot.Run(2);
    auto* onBoarding = Game::Scripts::OnBoarding::Instance();
    ASSERT_NE(onBoarding, nullptr);
    engine::GameObject* marker = onBoarding->tutorialItems->zoneArrow.Get();
    // The marker over the named object (its x and z), the step's text on the banner.
    auto expectStep = [&](int count, const std::string& target, const std::string& text) {
        SCOPED_TRACE(text);
        EXPECT_EQ(onBoarding->tutorialCount(), count);
        engine::Transform* t = Bot::Find(target);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(marker->activeInHierarchy());
        const engine::Vector3 at = marker->transform()->position();
        EXPECT_NEAR(at.x, t->position().x, 0.01f);
        EXPECT_NEAR(at.z, t->position().z, 0.01f);
        EXPECT_EQ(onBoarding->tutorialText->text(), text);
    };
    auto counted = [&](int count) { return [onBoarding, count] { return onBoarding->tutorialCount() >= count; }; };
    for (int i = 0; i < 300 && !Bot::StickLive(); ++i) boot.Step();
    expectStep(2, "StartMoney", "PICK UP THE MONEY");
    Bot bot(*boot.engine);
    ASSERT_TRUE(bot.WalkTo(
        "StartMoney", [] { return IdleInventory::TotalMoney() == 50; }, 30.0f));
    ASSERT_TRUE(bot.Wait(counted(3), 5.0f));
    bot.Wait([] { return false; }, 1.5f);  // the tick, then the next text
    expectStep(3, "DoughTableBuy", "BUY THE DOUGH TABLE");
    ASSERT_TRUE(bot.WalkTo(
        "DoughTableBuy", [] { return Unlocked("DoughTable"); }, 30.0f));
    ASSERT_TRUE(bot.WalkTo("DoughTableOutput", counted(4), 30.0f));
    bot.Wait([] { return false; }, 1.5f);
    expectStep(4, "PizzaMachineInput", "CARRY DOUGH TO THE OVEN");
    ASSERT_TRUE(bot.WalkTo(
        "DoughTableOutput", [] { return Carried("dough") >= 6; }, 60.0f));
    ASSERT_TRUE(bot.WalkTo("PizzaMachineInput", counted(5), 30.0f));
    // The first pizza's show: the camera leaves the chef and frames the first dough on the machine.
    engine::Camera* camera = onBoarding->mainCamera.Get();
    ASSERT_NE(camera, nullptr);
    bool framedOnTheMachine = false;
    for (int i = 0; i < 6 * 60 && !framedOnTheMachine; ++i) {
        bot.Wait([] { return false; }, 1.0f / 60.0f);
        engine::Transform* pizza = onBoarding->firstDough();
        engine::Transform* chef = Bot::Find("Player");
        if (!pizza || !chef) continue;
        const engine::Vector3 seen = camera->WorldToViewportPoint(pizza->position());
        const float fromChef = (pizza->position() - chef->position()).magnitude();
        framedOnTheMachine = fromChef > 2.5f && std::abs(seen.x - 0.5f) < 0.2f && std::abs(seen.y - 0.5f) < 0.2f;
    }
    EXPECT_TRUE(framedOnTheMachine) << "the show never framed the first pizza away from the chef";
    ASSERT_TRUE(bot.WalkTo(
        "PizzaMachineInput", [] { return Carried("dough") == 0; }, 30.0f));
    expectStep(5, "PizzaMachineInput", "WATCH YOUR FIRST PIZZA");
    ASSERT_TRUE(bot.Wait([] { return Stored("PizzaMachineOutput") > 0; }, 60.0f));
    ASSERT_TRUE(bot.WalkTo("PizzaMachineOutput", counted(6), 30.0f));
    bot.Wait([] { return false; }, 1.5f);
    expectStep(6, "CheckoutCounter", "SERVE THE PIZZA");
    ASSERT_TRUE(bot.WalkTo(
        "CheckoutCounter", [] { return Game::Scripts::Managers::PersistManager::Instance()->isTutorialDone(); },
        60.0f));
    EXPECT_EQ(onBoarding->tutorialCount(), Game::Scripts::OnBoarding::kFinishedCount);
}

// The whole first loop from a fresh save: every milestone in order within ten simulated minutes;
// a restart finds the sauce chef and the hired worker; and a second play on a fresh folder reaches
// the opening milestones on the same frames.
TEST_F(LevelBot, TheFirstLoopIsPlayedToTheHireAndResumesWithTheWorkerAndPlaysTheSameWayTwice) {
    const Milestones m = PlayLevel(folder, Until::WorkerCarries);
    std::cout << "[bot] first money " << m.firstMoney << " s, dough table " << m.unlocked << " s, first dough "
              << m.firstDough << " s, first pizza " << m.firstPizza << " s, first customer paid " << m.firstCustomerPaid
              << " s, sauce chef " << m.secondZonePaid << " s, hire " << m.hired << " s, the worker carries "
              << m.workerCarried << " s, " << m.trips << " trips\n";
    const std::vector<float> order = {m.firstMoney,        m.unlocked,       m.firstDough, m.firstPizza,
                                      m.firstCustomerPaid, m.secondZonePaid, m.hired,      m.workerCarried};
    for (size_t i = 0; i < order.size(); ++i) {
        ASSERT_GT(order[i], 0.0f) << "milestone " << i << " not reached";
        if (i > 0) {
            EXPECT_GT(order[i], order[i - 1]) << "milestone " << i;
        }
    }
    EXPECT_LT(m.workerCarried, 600.0f);
    // Picking up the first pizzas starts the tutorial's last step (the count past it).
    EXPECT_EQ(m.tutorialStepWithFirstPizzas, 6);

    {
        // The restart: both staff buildings bought, one worker back at work, the wallet as it was,
        // and the tutorial, which the first pizzas on the counter ended, stays over.
        Boot second(folder);
        ASSERT_TRUE(second.RunUntilInLevel(600));
        second.Run(10);
        EXPECT_TRUE(Game::Scripts::Managers::PersistManager::Instance()->isTutorialDone());
        EXPECT_TRUE(Unlocked("SauceWorker1"));
        EXPECT_TRUE(Unlocked("WorkerHire"));
        EXPECT_EQ(IdleInventory::TotalMoney(), m.money);
        auto* machine = Bot::Find("PizzaMachineLine")->gameObject()->GetComponent<Game::Scripts::Machine>();
        EXPECT_EQ(machine->lineLengthIndex(), 1);
        EXPECT_TRUE(machine->IsSauceOn(1));
        const auto workers = engine::FindObjectsOfType<Game::Scripts::AIWorkerEasyBrain>();
        ASSERT_EQ(workers.size(), 1u);
        EXPECT_EQ(workers[0]->gameObject()->layer(), engine::LayerMask::NameToLayer("Worker"));
    }

    engine::testing::TempFolder other;
    const Milestones again = PlayLevel(other, Until::FirstCustomerPaid);
    EXPECT_EQ(again.Opening(), m.Opening());
}

}  // namespace
