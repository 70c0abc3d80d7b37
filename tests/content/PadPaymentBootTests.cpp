// The pizza machine's upgrade pad in the first level, walked onto by stick: it pays until the level
// is bought wherever on it the chef stops, and a moment hidden from sight (a popup over the chef)
// only pauses the payment: the chef standing on stays pays the rest, and no more than that level.
#include "game/carrying/zones/DropZone.h"
#include "game/characters/player/PlayerBrain.h"
#include "game/state/wallet/IdleInventory.h"
#include "tests/content/BootSupport.h"
#include "tests/content/BotSupport.h"

using namespace content_testing;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;

namespace {

constexpr const char* kPad = "PizzaMachineUpgrade";

class PadPayment : public PreparedGame {
protected:
    // Booted with the hall's first purchases made, money enough for every level, and the stick live.
    void Start() {
        Prepare({"DoughTable", "SauceWorker1", "WorkerHire", "SauceWorker2"});
        boot = std::make_unique<Boot>(folder);
        Enter(*boot);
        for (int i = 0; i < 300 && !Bot::StickLive(); ++i) boot->Step();
        boot->Run(60);
        IdleInventory::EarnMoney(1000);
        bot = std::make_unique<Bot>(*boot->engine, &boot->log);
        level = route::Level("PizzaMachine");
        ASSERT_GE(level, 0);
        ASSERT_NE(Bot::Find(kPad), nullptr);
    }
    // Walks onto the pad's point `offset` from its middle by stick, from two metres south of it.
    void WalkOnto(const engine::Vector3& offset) {
        const engine::Vector3 at = Bot::Find(kPad)->position() + offset;
        for (const engine::Vector3& to : {at - engine::Vector3(0.0f, 0.0f, 2.0f), at})
            bot->WalkToPoint(
                to, [to] { return route::Reached(to); }, 10.0f);
    }
    static bool Bought(int level) { return route::Level("PizzaMachine") > level; }
    static bool ChefSeen() {
        auto* brain = Bot::Find("Player")->gameObject()->GetComponent<Game::Scripts::PlayerBrain>();
        return brain && brain->isVisible;
    }

    std::unique_ptr<Boot> boot;
    std::unique_ptr<Bot> bot;
    int level = -1;
};

TEST_F(PadPayment, ThePadPaysUntilTheLevelIsBoughtWhereverOnItTheChefStops) {
    Start();
    // The pad is 2 m square; the chef's body reaches 0.4 m round its centre. One level per spot.
    const std::vector<std::pair<const char*, engine::Vector3>> spots = {
        {"the middle", {0.0f, 0.0f, 0.0f}},
        {"just inside the south edge", {0.0f, 0.0f, -0.8f}},
    };
    for (const auto& [where, offset] : spots) {
        SCOPED_TRACE(where);
        const int before = route::Level("PizzaMachine");
        WalkOnto(offset);
        const engine::Vector3 stood = Bot::Find("Player")->position();
        // The zone's fill and the payment take about a second each.
        EXPECT_TRUE(bot->Wait([before] { return Bought(before); }, 3.0f))
            << route::OwedLevel("PizzaMachine") << " still owed";
        EXPECT_LT(route::FlatDistance(Bot::Find("Player")->position(), stood), 0.05f);
    }
    EXPECT_EQ(route::Level("PizzaMachine"), level + 2);
    EXPECT_EQ(bot->fault(), "");
}

TEST_F(PadPayment, AChefHiddenByAPopupWhilePayingPaysTheRestOnceSeenAgainAndNoMore) {
    Start();
    WalkOnto({0.0f, 0.0f, -0.8f});
    const int owed = route::OwedLevel("PizzaMachine");
    ASSERT_TRUE(bot->Wait([owed] { return route::OwedLevel("PizzaMachine") < owed; }, 2.0f));
    ASSERT_FALSE(Bought(level));
    // The settings popup covers the chef: the payment stops while it is open.
    ASSERT_TRUE(bot->Tap("SettingsButton"));
    ASSERT_TRUE(bot->Wait([] { return !ChefSeen(); }, 1.0f));
    bot->Wait([] { return false; }, 0.5f);
    const int hidden = route::OwedLevel("PizzaMachine");
    bot->Wait([] { return false; }, 1.0f);
    EXPECT_EQ(route::OwedLevel("PizzaMachine"), hidden);
    ASSERT_GT(hidden, 0);
    ASSERT_TRUE(bot->Tap("SettingsClose"));
    ASSERT_TRUE(bot->Wait([] { return ChefSeen(); }, 2.0f));
    // Still standing where it stood, the chef pays the rest: a fresh fill, then the payment.
    EXPECT_TRUE(bot->Wait([this] { return Bought(level); }, 3.5f)) << route::OwedLevel("PizzaMachine") << " still owed";
    ASSERT_EQ(route::Level("PizzaMachine"), level + 1);

    // Hidden again once the level is bought, the chef who stays on the pad buys no further level.
    const int money = IdleInventory::TotalMoney();
    ASSERT_TRUE(bot->Tap("SettingsButton"));
    bot->Wait([] { return false; }, 1.0f);
    ASSERT_TRUE(bot->Tap("SettingsClose"));
    bot->Wait([] { return false; }, 3.0f);
    EXPECT_EQ(route::Level("PizzaMachine"), level + 1);
    EXPECT_EQ(IdleInventory::TotalMoney(), money);
    EXPECT_EQ(bot->fault(), "");
}

}  // namespace
