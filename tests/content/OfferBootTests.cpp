// The level's world offers, played by input alone in the booted first level: each appears at a
// reward point after its (shortened) delay, fades when ignored and comes back, and is claimed by the
// stick and taps for an advertisement, tickets and nothing in turn; each claim grants once. The
// vehicle offer never shows, for the chef starts in another costume than the Chef.
#include <string>

#include "content/prefabs/OfferRecipe.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/RewardedAdService.h"
#include "engine/storage/SaveSystem.h"
#include "framework/core/pools/MyPooling.h"
#include "framework/core/pools/ZObjectPool.h"
#include "framework/ui/Popup.h"
#include "game/buildings/Building.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/items/SimpleItem.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/carrying/storages/Storage.h"
#include "game/characters/looks/ModelType.h"
#include "game/characters/player/PlayerBrain.h"
#include "game/rewards/manager/RewardManager.h"
#include "game/rewards/offers/MoneyBag.h"
#include "game/rewards/offers/MoneyVacuumer.h"
#include "game/rewards/offers/ResourceThrower.h"
#include "game/rewards/offers/SuperWorkerItem.h"
#include "game/rewards/offers/Vehicle.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/state/ads/AdsManager.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"
#include "tests/content/BootSupport.h"
#include "tests/content/BotSupport.h"

namespace content_testing {

namespace {

using content_testing::route::Go;
using content_testing::route::InCafe;

using Game::Scripts::RewardItem;
using ZorvStudio::ArcadeIdleSystem::CurrencyType;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;

template <typename T>
T* Placed() {
    for (T* offer : engine::FindObjectsOfType<T>(true)) return offer;
    return nullptr;
}

Game::Scripts::Building* BuildingNamed(const std::string& name) {
    engine::Transform* t = Bot::Find(name);
    return t ? t->gameObject()->GetComponent<Game::Scripts::Building>() : nullptr;
}

bool Showing(const RewardItem& offer) {
    return offer.popup && offer.popup->state == ZorvStudio::Popup::State::Showing && offer.popup->popupContent &&
           offer.popup->popupContent->localScale().x > 0.99f;
}

int Pizzas(const ZorvStudio::ArcadeIdleSystem::IdleStack& stack) {
    int n = 0;
    for (const auto& item : stack.allResItems)
        if (item && item->currency && item->currency->id == "pizza") ++n;
    return n;
}

class OfferBoot : public BootedGame {
protected:
    OfferBoot() {
        // The mediation stand-in fills and answers on its own, half a second after the show.
        WriteAnsweringAccount(folder, server);
        Phone("");
        PlayFirstRun();
    }

    // The phone's remote values (each "key": "text", comma first).
    void Phone(const std::string& remotes) { WriteAnsweringPhone(folder, remotes); }

    // Walks into the open offer's zone until its popup has grown in.
    static bool Visit(Bot& bot, RewardItem& offer, const std::string& zone) {
        if (!bot.Wait([&] { return offer.isOpen(); }, 30.0f)) return false;
        return Go(
            bot, zone, [&] { return Showing(offer); }, 30.0f);
    }

    // The three ways to pay, one per opening; `granted` reads the grant's measure, and `one` is
    // what a claim adds to it while the chef stands in the zone. `between` runs after each claim.
    template <typename Granted>
    void ClaimThreeWays(Bot& bot, RewardItem& offer, const std::string& zone, Granted granted, int one,
                        const std::function<void()>& between = {}) {
        const std::string popup = "RewardCanvas/" + offer.gameObject()->name() + "Popup/Content/";
        // An advertisement: the game holds still until the stand-in rewards, which it does twice.
        ASSERT_TRUE(Visit(bot, offer, zone)) << "the chef never got the popup";
        ASSERT_TRUE(
            bot.Wait([] { return Game::Scripts::Managers::AdsManager::Instance()->IsRewardedAdsReady(); }, 10.0f));
        int before = granted();
        ASSERT_TRUE(bot.Tap(popup + "Rewarded"));
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_FALSE(offer.isClaimed());
        ASSERT_TRUE(bot.Wait([&] { return offer.isClaimed(); }, 3.0f));
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        engine::PlatformSystem::Current().rewardedAds().EmitReward(kRewardedAdUnit);
        bot.Wait([] { return false; }, 2.0f);
        EXPECT_EQ(granted() - before, one) << "rewarded";
        if (between) between();

        // Tickets, at the next opening.
        IdleInventory::EarnMoney(offer.TicketAmount(), IdleInventory::GetCurrencyByType(CurrencyType::Ticket));
        ASSERT_TRUE(Visit(bot, offer, zone));
        const int tickets = IdleInventory::TotalTicket();
        before = granted();
        ASSERT_TRUE(bot.Tap(popup + "Ticket"));
        bot.Wait([] { return false; }, 2.0f);
        EXPECT_EQ(IdleInventory::TotalTicket(), tickets - offer.TicketAmount());
        EXPECT_EQ(granted() - before, one) << "tickets";
        if (between) between();

        // Free, on an opening that offers it.
        ASSERT_TRUE(Visit(bot, offer, zone));
        offer.popup->SetButtonsActivity(false);
        before = granted();
        ASSERT_TRUE(bot.Tap(popup + "Free"));
        bot.Wait([] { return false; }, 2.0f);
        EXPECT_EQ(granted() - before, one) << "free";
    }

    // It opens at a reward point within its delay, fades when ignored and comes back.
    static void AppearsFadesAndReturns(Bot& bot, RewardItem& offer, float delay) {
        ASSERT_TRUE(bot.Wait([&] { return offer.isOpen(); }, delay + 2.0f)) << offer.gameObject()->name();
        ASSERT_TRUE(offer.rewardPoint) << "at a reward point";
        EXPECT_EQ(offer.transform()->position(), offer.rewardPoint->transform()->position());
        EXPECT_TRUE(bot.Wait([&] { return !offer.isOpen(); }, static_cast<float>(offer.fadeDuration) + 2.0f));
        EXPECT_TRUE(bot.Wait([&] { return offer.isOpen(); }, delay + 2.0f)) << "back after its delay";
    }
};

TEST_F(OfferBoot, TheGoldPizzaPutsItsPizzasOnTheChefsStack) {
    Phone(R"(, "rwPizzaShowDelay": "4")");
    Boot boot(folder);
    Enter(boot);
    auto* offer = Placed<Game::Scripts::ResourceThrower>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(Game::Scripts::RewardManager::Existing()->resourceThrower.Get(), offer);
    Bot bot(*boot.engine, &boot.log);
    AppearsFadesAndReturns(bot, *offer, 4.0f);
    auto* stack = Bot::Find("PlayerStack")->gameObject()->GetComponent<ZorvStudio::ArcadeIdleSystem::IdleStack>();
    ClaimThreeWays(
        bot, *offer, "GoldPizzaZone", [&] { return Pizzas(*stack); }, 40);
    EXPECT_EQ(bot.fault(), "");
}

TEST_F(OfferBoot, TheMoneyBagPaysTwoHundredIntoTheWallet) {
    Phone(
        R"(, "money_bag_data": "{\"1\": {\"amount\": 20, \"value\": 10, \"show_delay\": 4, \"fade_duration\": 30, \"ticket_amount\": 1}, \"2\": {\"amount\": 40, \"value\": 10, \"show_delay\": 4, \"fade_duration\": 30, \"ticket_amount\": 2}, \"3\": {\"amount\": 60, \"value\": 10, \"show_delay\": 4, \"fade_duration\": 30, \"ticket_amount\": 2}}")");
    Boot boot(folder);
    Enter(boot);
    auto* bag = Placed<Game::Scripts::MoneyBag>();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->level2Building.Get(), BuildingNamed("SauceWorker1"));
    EXPECT_EQ(bag->level3Building.Get(), BuildingNamed("Cafe"));
    Bot bot(*boot.engine, &boot.log);
    AppearsFadesAndReturns(bot, *bag, 4.0f);
    EXPECT_EQ(bag->fadeText->text(), "+200");
    ClaimThreeWays(
        bot, *bag, "MoneyBagZone", [] { return IdleInventory::TotalMoney(); }, 200);
    EXPECT_EQ(bot.fault(), "");
}

// The robot works 20 s here: a pile dropped over the café's robot points meanwhile is collected by
// it, note by note, and credited once.
TEST_F(OfferBoot, TheVacuumRobotCollectsTheCafesNotesForItsTimeAndComesBack) {
    Phone(R"(, "rwMoneyVacuumerShowDelay": "4", "rwMoneyVacuumerDuration": "20")");
    Boot boot(folder);
    Enter(boot);
    auto* offer = Placed<Game::Scripts::MoneyVacuumer>();
    ASSERT_NE(offer, nullptr);
    Bot bot(*boot.engine, &boot.log);
    EXPECT_FALSE(bot.Wait([&] { return offer->isOpen(); }, 8.0f)) << "not before the café works";
    IdleInventory::EarnMoney(2000);
    for (const char* name : {"SauceWorker1", "WorkerHire", "Cafe", "CafeTable1"}) {
        BuildingNamed(name)->UnlockBuilding(true);
        boot.Run(90);
    }
    Game::Scripts::RobotBrain* robot = offer->robotBrain.Get();
    ASSERT_NE(robot, nullptr);
    ASSERT_NE(robot->robotDestinations, nullptr);
    ASSERT_GE(robot->robotDestinations->availableTargets.size(), 5u) << "the table's four and the window's pile";
    EXPECT_EQ(Game::Scripts::RewardManager::Existing()->vacuumer.Get(), offer);
    AppearsFadesAndReturns(bot, *offer, 4.0f);

    auto pile = [&] {
        // The chef waits in the hall, out of the notes' reach.
        Go(
            bot, "CafeBorderMain", [] { return false; }, 3.0f);
        const int before = IdleInventory::TotalMoney();
        // Two notes at each point the robot drives to, as a table's customers leave theirs.
        std::vector<ZorvStudio::ArcadeIdleSystem::SimpleItem*> notes;
        std::vector<engine::Transform*> points;
        for (const auto& point : robot->robotDestinations->availableTargets) points.push_back(point.Get());
        for (const auto& point : robot->robotDestinations->visitedTargets) points.push_back(point.Get());
        for (engine::Transform* point : points)
            for (int i = 0; i < 2; ++i) {
                auto* note = dynamic_cast<ZorvStudio::ArcadeIdleSystem::SimpleItem*>(
                    ZorvStudio::MyPooling::Instance()->GetSimpleItem("money"));
                ASSERT_NE(note, nullptr);
                note->value = 1;
                note->transform()->SetPosition(point->position() +
                                               engine::Vector3(0.3f * static_cast<float>(i), 0.05f, 0.0f));
                note->SetCollider(true);
                notes.push_back(note);
            }
        ASSERT_TRUE(bot.Wait([&] { return !robot->gameObject()->activeSelf(); }, 25.0f))
            << "the robot stops at its time";
        bot.Wait([] { return false; }, 1.0f);
        int left = 0;
        for (auto* note : notes) left += note->gameObject()->activeInHierarchy() && !note->isBeingCollected() ? 1 : 0;
        EXPECT_EQ(left, 0) << "every note collected";
        EXPECT_EQ(IdleInventory::TotalMoney() - before, static_cast<int>(notes.size())) << "each note credited once";
        EXPECT_FALSE(offer->isOpen());
    };
    ClaimThreeWays(
        bot, *offer, "MoneyVacuumerZone",
        [&] { return robot->robotTaskCycle == Game::Scripts::RobotTaskCycle::Target ? 1 : 0; }, 1, pile);
    EXPECT_EQ(bot.fault(), "");
}

// The worker works 12 s here, carrying the machine's pizzas to the checkout counter.
TEST_F(OfferBoot, TheSuperWorkerCarriesPizzasToTheCheckoutForItsTimeAndComesBack) {
    Phone(R"(, "rwSuperWorkerShowDelay": "4", "rwSuperWorkerDuration": "12")");
    Boot boot(folder);
    Enter(boot);
    auto* offer = Placed<Game::Scripts::SuperWorkerItem>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(Game::Scripts::RewardManager::Existing()->superWorkerItem.Get(), offer);
    Bot bot(*boot.engine, &boot.log);
    AppearsFadesAndReturns(bot, *offer, 4.0f);
    auto* output = Bot::Find("PizzaMachineOutput")->gameObject()->GetComponent<ZorvStudio::ArcadeIdleSystem::Storage>();
    // The counter hands what it takes to its pizza shelf, where the customers take them.
    auto* counter = Bot::Find("CheckoutPizzas")->gameObject()->GetComponent<ZorvStudio::ArcadeIdleSystem::Storage>();
    ASSERT_NE(output, nullptr);
    ASSERT_NE(counter, nullptr);
    auto carry = [&] {
        // Baked pizzas in the machine's output, as the line would leave them.
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* go =
                ZorvStudio::ZObjectPool::Instance()->CreateObject(Game::Content::Prefabs::GoldPizzaItem());
            auto* pizza = go->GetComponent<ZorvStudio::ArcadeIdleSystem::ResourceItem>();
            output->StartCoroutine(output->AddItem(pizza, 0.1f));
        }
        size_t delivered = 0;
        const bool done = bot.Wait(
            [&] {
                delivered = std::max(delivered, counter->items.size());
                return !offer->hasTimerEffect;
            },
            20.0f);
        EXPECT_TRUE(done) << "the worker stops at its time";
        EXPECT_GT(delivered, 0u) << "pizzas reached the counter";
        EXPECT_EQ(output->items.size(), 0u);
        EXPECT_FALSE(offer->isOpen());
    };
    ClaimThreeWays(
        bot, *offer, "SuperWorkerZone", [&] { return offer->hasTimerEffect ? 1 : 0; }, 1, carry);
    EXPECT_EQ(bot.fault(), "");
}

TEST_F(OfferBoot, TheVehicleOfferIsWithdrawnForTheChefsStartingCostume) {
    Phone(R"(, "rwVehicleShowDelay": "4")");
    Boot boot(folder);
    Enter(boot);
    auto* offer = Placed<Game::Scripts::Vehicle>();
    ASSERT_NE(offer, nullptr);
    auto* brain = Bot::Find("Player")->gameObject()->GetComponent<Game::Scripts::PlayerBrain>();
    EXPECT_EQ(brain->currentModel, Game::Scripts::ModelType::Alien);
    EXPECT_TRUE(offer->isRemoved());
    EXPECT_FALSE(offer->gameObject()->activeSelf());
    // Five minutes of play, frame by frame.
    bool shown = false;
    for (int frame = 0; frame < 300 * 60 && !shown; ++frame) {
        boot.engine->Step(kFrame);
        shown = offer->isOpen() || offer->gameObject()->activeSelf();
    }
    EXPECT_FALSE(shown);
}

}  // namespace

}  // namespace content_testing
