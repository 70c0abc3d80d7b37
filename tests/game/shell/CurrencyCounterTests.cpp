/*
 * Earns currency through the wallet and steps frames to check what the HUD counters do in
 * response: their compact text, the swell and shake tweens, and the controller's ticket event. The
 * fixture builds its counters on top of the engine and wallet that the base fixture has already
 * set up. Tweens progress only when a test calls Frame, so each timing check depends on the frames
 * stepped before it.
 */
#include <vector>

#include "engine/tween/Tweens.h"
#include "game/carrying/CarryingSeams.h"
#include "game/state/managers/ManagerSeams.h"
#include "tests/game/shell/HudTestSupport.h"

namespace hud_testing {
namespace {

// Member order matters: the controller is initialised from the three counter pointers, so it must
// stay below them.
class CounterTest : public HudTest {
protected:
    CurrencyUI* moneyUi = MakeCounter("money", money);
    CurrencyUI* diamondUi = MakeCounter("diamond", diamond);
    TicketUI* ticketUi = MakeCounter<TicketUI>("ticket", ticket);
    CurrencyUIController* controller = MakeController({moneyUi, diamondUi, ticketUi});

    void SetUp() override {
        // Half a second of frames ends the swell of the first text, so a later isSwelling can only
        // come from the test's own change.
        Frame();    // counters start: "0" shown
        Frame(30);  // first swells over
    }
};

TEST_F(CounterTest, TheTextIsCompactAndOnlyAVisibleChangeSwells) {
    EXPECT_EQ(Text(moneyUi), "0");
    IdleInventory::EarnMoney(12300);
    EXPECT_EQ(Text(moneyUi), "12.3K");
    EXPECT_TRUE(moneyUi->isSwelling());
    Frame(30);
    EXPECT_FALSE(moneyUi->isSwelling());
    IdleInventory::EarnMoney(1);  // 12301 still reads 12.3K
    EXPECT_EQ(Text(moneyUi), "12.3K");
    EXPECT_FALSE(moneyUi->isSwelling());
    IdleInventory::EarnMoney(5, diamond);
    EXPECT_EQ(Text(diamondUi), "5");
    EXPECT_TRUE(diamondUi->isSwelling());
    EXPECT_FALSE(moneyUi->isSwelling());
    EXPECT_FALSE(ticketUi->isSwelling());
}

TEST_F(CounterTest, TheSwellGoesToOnePointTwoAndBackAndDropsRequestsMeanwhile) {
    engine::Transform* icon = moneyUi->icon.Get();
    IdleInventory::EarnMoney(10);
    Frame(12);  // 0.2 s
    EXPECT_NEAR(icon->localScale().x, 1.2f, 0.02f);
    IdleInventory::EarnMoney(10);  // dropped: the running swell ends as planned
    EXPECT_EQ(Text(moneyUi), "20");
    Frame(12);
    EXPECT_NEAR(icon->localScale().x, 1.0f, 0.02f);
    // The 24 frames so far make 0.4 s; one more lets the tween finish, and the tolerance tightens
    // from 0.02 to 1e-4.
    Frame();
    EXPECT_FALSE(moneyUi->isSwelling());
    EXPECT_NEAR(icon->localScale().x, 1.0f, 1e-4f);
}

TEST_F(CounterTest, ShakesWithinHalfASecondGiveOneShakeReachedThroughTheMenu) {
    ASSERT_EQ(Game::Scripts::Managers::ManagerSeams::MenuManager(), menu);
    engine::RectTransform* group = moneyUi->groupRect.Get();
    const engine::Vector2 start = group->anchoredPosition();
    // The count is compared with this baseline, so tweens that already play elsewhere don't
    // matter.
    const int before = engine::Tweens::PlayingCount();
    Game::Scripts::Managers::ManagerSeams::MenuManager()->ShakeMoney();
    Frame(10);
    menu->ShakeMoney();
    Frame(10);
    menu->ShakeMoney();
    EXPECT_EQ(engine::Tweens::PlayingCount(), before + 1);
    EXPECT_TRUE(moneyUi->isShaking());
    EXPECT_FALSE(diamondUi->isShaking());
    // The requests came at frames 0, 10 and 20. Frame 32 is past the first shake's half second but
    // only 0.2 s after the last request, so a restarted shake would still be running here.
    Frame(12);  // 0.53 s after the first
    EXPECT_FALSE(moneyUi->isShaking());
    EXPECT_NEAR(group->anchoredPosition().x, start.x, 1e-3f);
    EXPECT_NEAR(group->anchoredPosition().y, start.y, 1e-3f);
    menu->ShakeMoney();
    EXPECT_TRUE(moneyUi->isShaking());
}

TEST_F(CounterTest, ATicketChangeIsAnnouncedAndItsContainerPops) {
    int raised = 0;
    controller->onTicketChanged.Attach([&] { ++raised; });
    IdleInventory::EarnMoney(1, ticket);
    EXPECT_EQ(raised, 1);
    IdleInventory::EarnMoney(1);
    EXPECT_EQ(raised, 1);

    ticketUi->container = GameObject::Create("container")->transform();
    engine::Transform* box = ticketUi->container.Get();
    ticketUi->Animate();
    EXPECT_FLOAT_EQ(box->localScale().x, 0.0f);
    struct Step {
        int frames;
        float scale, z;
    };
    // Frame counts from the start: 0.3 s, 0.6 s, 0.7 s, 0.9 s, 1.0 s.
    int done = 0;
    // Step frames are absolute, so the loop runs only the difference: 18, 18, 6, 12 and 6.
    for (const Step& s :
         std::vector<Step>{{18, 1.2f, 0}, {36, 1.0f, 0}, {42, 1.0f, -7.5f}, {54, 1.0f, 7.5f}, {60, 1.0f, 0}}) {
        Frame(s.frames - done);
        done = s.frames;
        EXPECT_NEAR(box->localScale().x, s.scale, 0.03f) << s.frames;
        float z = box->localEulerAngles().z;
        // Euler angles may read from 0 to 360; this turns 352.5 into -7.5.
        if (z > 180) z -= 360;
        EXPECT_NEAR(z, s.z, 0.3f) << s.frames;
    }
}

TEST_F(CounterTest, TwoCountersForOneCurrencyKeepTheFirstAndLogTheSecond) {
    CurrencyUI* second = MakeCounter("second money", money);
    CurrencyUIController* other = MakeController({moneyUi, second});
    Frame();
    EXPECT_EQ(other->CounterOf(money), moneyUi);
    EXPECT_TRUE(log.Contains("second money"));
}

TEST_F(CounterTest, ADestroyedCounterIsNoLongerCalledByTheWallet) {
    // Each level brings its own HUD counter; the wallet stays.
    for (int level = 0; level < 3; ++level) {
        CurrencyUI* hud = MakeCounter("hud money", money);
        Frame();
        IdleInventory::EarnMoney(1000);
        EXPECT_EQ(Text(hud), Text(moneyUi));
        engine::Object::Destroy(hud->gameObject());
        Frame();
    }
    IdleInventory::EarnMoney(1000);
    EXPECT_EQ(Text(moneyUi), "4000");
    // The three left are the fixture's own; the ticket counter is included because TicketUI
    // derives from CurrencyUI.
    EXPECT_EQ(engine::FindObjectsOfType<CurrencyUI>().size(), 3u);
}

}  // namespace
}  // namespace hud_testing
