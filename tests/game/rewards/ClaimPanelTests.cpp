/*
 * Drives a claim panel through its pending claim, its staggered credits, its countdown button and
 * its delayed popup. The pending-claim tests read the recording controller's counter, while the
 * credit tests compare inventory balances with those taken at the start. Two kinds of time are in
 * play: Frame and Seconds run the delays and fades, and Clock::Advance moves the date that the
 * countdown is measured against.
 */
#include <tuple>

#include "game/state/saved/PersistManager.h"
#include "tests/game/rewards/ClaimTestSupport.h"

namespace claim_testing {
namespace {

using Game::Scripts::Managers::PersistManager;

// ---- the pending claim

TEST_F(ClaimTest, OpeningDoesNotGrantAndTheButtonGrantsOnce) {
    // The reward screen behind the panel closes in the frame the panel opens, as the daily and
    // shake screens do.
    MakePanel<ClaimPanel>("Screen");
    // MakePanel has just pointed `fader` at the new screen. That one is kept aside and `fader`
    // goes back to the claim panel's, because PanelShown reads through it.
    ZorvStudio::PanelFader* screenFader = fader;
    fader = panel->panelFader.Get();
    screenFader->SetFade(false, true);
    Seconds(1.0f);

    panel->OpenClaimPopup();
    // No frame runs between the opening and this close, so the claim must survive a surface
    // closing in its own opening frame; the count of 0 below shows that it does.
    screenFader->SetFade(true, true);
    Frame();
    EXPECT_EQ(controller->claims, 0);
    EXPECT_TRUE(panel->isClaimable());
    EXPECT_TRUE(PanelShown());

    Seconds(1.0f);
    panel->OnClaimButtonClicked();
    EXPECT_EQ(controller->claims, 1);
    EXPECT_FALSE(panel->isClaimable());
    // A second click, then another surface opening and closing: three more chances to grant, and
    // the count has to stay at 1.
    panel->OnClaimButtonClicked();
    other->Show(false);
    Frame();
    other->Hide(false, true);
    Seconds(1.0f);
    EXPECT_EQ(controller->claims, 1);
    EXPECT_FALSE(PanelShown());
}

TEST_F(ClaimTest, ALaterSurfaceOpeningOrClosingGrantsOnce) {
    for (bool byOpening : {true, false}) {
        SCOPED_TRACE(byOpening ? "opening" : "closing");
        // Both passes use the same panel and controller, so the count starts again from zero.
        controller->claims = 0;
        if (!byOpening) {
            // A surface that stays open under the panel.
            other->hidePanelOnPanelOpened = false;
            other->Show(false);
            Seconds(1.0f);
        }
        // In the closing pass `other` is already shown by now, so its opening came before the
        // claim was pending and cannot be what grants it.
        panel->OpenClaimPopup();
        Seconds(1.0f);
        if (byOpening)
            other->Show(false);
        else
            other->Hide(false, true);
        // Read with no frame in between: the grant happens inside the Show or Hide call, while the
        // panel's own fade takes longer.
        EXPECT_EQ(controller->claims, 1);
        Seconds(1.0f);
        EXPECT_FALSE(PanelShown());
        EXPECT_FALSE(panel->isClaimable());
        // The opening pass still has `other` on screen. Hiding it tidies up for the next pass and
        // also shows that the closing grants nothing more.
        if (byOpening) other->Hide(false, true);
        Seconds(1.0f);
        EXPECT_EQ(controller->claims, 1);
    }
}

TEST_F(ClaimTest, NothingHappensWithNothingPending) {
    panel->OnClaimButtonClicked();
    other->Show(false);
    Seconds(1.0f);
    other->Hide(false, true);
    Seconds(1.0f);
    EXPECT_EQ(controller->claims, 0);
}

TEST_F(ClaimTest, AClaimWhileTheFaderIsLockedClosesThePanelWhenTheLockEnds) {
    panel->OpenClaimPopup();
    Frame();
    // One frame after the opening the fader is still locked. The claim counts at once, but the
    // panel is still up 0.3 s later and goes when the lock has ended.
    panel->OnClaimButtonClicked();
    EXPECT_EQ(controller->claims, 1);
    Seconds(0.3f);
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(fader->isOpen());
    Seconds(1.5f);
    EXPECT_FALSE(PanelShown());
    // The manager must have let go of the panel too, not just have its content switched off.
    EXPECT_FALSE(ZorvStudio::PopupManager::Instance()->IsAnyPanelOpen());
}

// ---- staggered credits

struct Credits {
    const char* label;
    int tickets, diamonds, money;
    // The value EarnCurrencies hands back: 0.05 s plus 0.6 s for each currency with an amount.
    float returned;
    float ticketAt, diamondAt, moneyAt;  // 0: not credited
};

class EarnCurrenciesTest : public ClaimTest, public ::testing::WithParamInterface<Credits> {};

TEST_P(EarnCurrenciesTest, CreditsEachCurrencyAtItsDelay) {
    const Credits& c = GetParam();
    const int startMoney = Money(), startDiamonds = Diamonds(), startTickets = Tickets();
    EXPECT_FLOAT_EQ(panel->EarnCurrencies(c.tickets, {}, c.diamonds, {}, c.money, {}), c.returned);
    auto credited = [&] {
        return std::make_tuple(Tickets() - startTickets, Diamonds() - startDiamonds, Money() - startMoney);
    };
    // Time is summed frame by frame. The small tolerance keeps rounding in that sum from costing
    // an extra frame, and since runTo can only go forward, the moments must be visited in
    // ascending order.
    float now = 0.0f;
    auto runTo = [&](float t) {
        while (now + 1e-4f < t) {
            Frame();
            now += reward_testing::kFrame;
        }
    };
    // Sampled two frames either side of each expected moment (one piece each, so no spread).
    const float margin = 2 * reward_testing::kFrame;
    for (auto [at, index, amount] : {std::tuple{c.ticketAt, 0, c.tickets}, std::tuple{c.diamondAt, 1, c.diamonds},
                                     std::tuple{c.moneyAt, 2, c.money}}) {
        // Zero can mark a currency as not credited because the earliest real credit comes at 0.05
        // s.
        if (at == 0.0f) continue;
        runTo(at - margin);
        auto before = credited();
        // std::get needs an index known at compile time, so the loop's index is mapped by hand.
        int got = index == 0 ? std::get<0>(before) : index == 1 ? std::get<1>(before) : std::get<2>(before);
        EXPECT_EQ(got, 0) << "currency " << index << " before " << at;
        runTo(at + margin);
        auto after = credited();
        got = index == 0 ? std::get<0>(after) : index == 1 ? std::get<1>(after) : std::get<2>(after);
        EXPECT_EQ(got, amount) << "currency " << index << " after " << at;
    }
    // Well past the last credit at 1.25 s. Comparing all three totals also catches a double credit
    // or one in a currency that was not asked for.
    runTo(3.0f);
    EXPECT_EQ(credited(), std::make_tuple(c.tickets, c.diamonds, c.money));
}

// AllThree traced: tickets at 0.05, diamonds at 0.65, money at 1.25, and 1.85 returned. A currency
// without an amount takes no slot, so in MoneyOnly the money moves up to 0.05 and 0.65 is
// returned.
INSTANTIATE_TEST_SUITE_P(Claims, EarnCurrenciesTest,
                         ::testing::Values(Credits{"Nothing", 0, 0, 0, 0.05f, 0, 0, 0},
                                           Credits{"MoneyOnly", 0, 0, 1, 0.65f, 0, 0, 0.05f},
                                           Credits{"AllThree", 1, 1, 1, 1.85f, 0.05f, 0.65f, 1.25f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ClaimTest, ACurrencyWithoutItsFloaterIsCreditedAtOnce) {
    MenuManager::Instance()->diamondFloater = nullptr;
    const int start = Diamonds();
    panel->EarnCurrencies(0, {}, 4, {}, 0, {});
    // No frame has run since the call, so the amount did not wait for a delay.
    EXPECT_EQ(Diamonds() - start, 4);
    EXPECT_TRUE(log.Contains("no floater"));
}

// ---- dated button

class DatedButtonTest : public ClaimTest,
                        public ::testing::WithParamInterface<std::tuple<bool, const char*, const char*>> {};

TEST_P(DatedButtonTest, CountsDownWithoutDaysAndTurnsIntoClaim) {
    auto [hourFormat, first, minuteLater] = GetParam();
    panel->useHourFormat = hourFormat;
    // 26 h 5 min ahead, yet both formats start at 2 h 5 min: the whole day is dropped from the
    // text.
    PersistManager::Instance()->SetNextElitePackRewardDate(engine::Clock::Now() + 24h + 2h + 5min);
    panel->SetButtonParams();
    EXPECT_EQ(panel->bottomText->text(), first);
    EXPECT_FALSE(panel->claimButton->interactable());

    engine::Clock::Advance(1min);
    Seconds(0.4f);
    EXPECT_EQ(panel->bottomText->text(), first) << "refreshed only every half second";
    Seconds(0.2f);
    EXPECT_EQ(panel->bottomText->text(), minuteLater);

    // With the minute above this adds up to 26 h 5 min, exactly the date, so reaching it is enough
    // to claim.
    engine::Clock::Advance(24h + 2h + 4min);
    Seconds(0.6f);
    EXPECT_EQ(panel->bottomText->text(), "CLAIM");
    EXPECT_TRUE(panel->claimButton->interactable());
}

INSTANTIATE_TEST_SUITE_P(Claims, DatedButtonTest,
                         ::testing::Values(std::tuple{true, "2h 5m", "2h 4m"},
                                           std::tuple{false, "02:05:00", "02:04:00"}),
                         [](const auto& info) { return std::get<0>(info.param) ? "Hours" : "Clock"; });

// ---- texts and the delayed popup

TEST_F(ClaimTest, AnEmptyTextHidesItsField) {
    panel->SetValues(nullptr, "", "CLAIM");
    EXPECT_FALSE(panel->topText->gameObject()->activeSelf());
    EXPECT_TRUE(panel->bottomText->gameObject()->activeSelf());
    EXPECT_EQ(panel->bottomText->text(), "CLAIM");
    // The empty side is swapped, to show that a field hidden by one call comes back with the next
    // text.
    panel->SetValues(nullptr, "$5", "");
    EXPECT_TRUE(panel->topText->gameObject()->activeSelf());
    EXPECT_EQ(panel->topText->text(), "$5");
    EXPECT_FALSE(panel->bottomText->gameObject()->activeSelf());
}

TEST_F(ClaimTest, TheDelayedPopupHideIsAnnouncedAfterItsDelay) {
    panel->popup = other;
    int hidden = 0;
    panel->onClaimHidedWithDelay.Attach([&hidden] { ++hidden; });
    panel->SetPanelWithDelay(true, true, 0.5f);
    Seconds(0.4f);
    EXPECT_EQ(other->state, ZorvStudio::Popup::State::Hidden);
    Seconds(0.2f);
    EXPECT_EQ(other->state, ZorvStudio::Popup::State::Showing);
    // Hiding has its own delay of 1 s, and the event is due with the hiding, not with the request:
    // none at 0.9 s, one at 1.1 s.
    panel->SetPanelWithDelay(false, true, 1.0f);
    Seconds(0.9f);
    EXPECT_EQ(hidden, 0);
    Seconds(0.2f);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(other->state, ZorvStudio::Popup::State::Hidden);
}

}  // namespace
}  // namespace claim_testing
