/*
 * Puts an elite pack panel in a shop screen and follows its bundle from the remote offers, past
 * the saved date, into the inventory. The caption and the button run on different timers: the
 * caption turns to CLAIM soon after the date, while the button opens at a check about every 120 s
 * or when the panel is enabled. Build activates the shop and so runs that first check, which is
 * why the offer and the date are set before it. A claim moves the date on by 24 h and closes the
 * button again.
 */
#include "game/rewards/claims/EliteClaimPanel.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/saved/PersistManager.h"
#include "tests/game/rewards/ClaimTestSupport.h"

namespace claim_testing {
namespace {

using Managers::PersistManager;
using ZorvStudio::RemoteConfigs::Bundle;
using ZorvStudio::RemoteConfigs::OfferRemoteItem;
using ZorvStudio::RemoteConfigs::RemoteConfigData;

class EliteTest : public ClaimTest {
protected:
    EliteClaimPanel* elite = nullptr;
    engine::GameObject* shop = nullptr;  // the shop screen the panel sits in

    PersistManager* Persist() const { return PersistManager::Instance(); }

    // Stores the entry under the key that Build gives the panel. Passing no bundle still leaves an
    // entry, which is not the same as having none.
    static void Offer(std::optional<Bundle> bundle) {
        OfferRemoteItem item;
        item.offerKey = "elite_pack";
        item.bundle = bundle;
        RemoteConfigData::Configs().shopOffers.Set("elite_pack", item);
    }

    // The panel in a shop screen, shown with the shop; its date a minute ago unless the test moved it.
    void Build() {
        shop = Rect("Shop", canvas)->gameObject();
        // Kept off while the panel is wired, so that enabling it at the end finds its fields set.
        shop->SetActive(false);
        engine::RectTransform* root = Rect("Elite", shop->transform());
        elite = root->gameObject()->AddComponent<EliteClaimPanel>();
        elite->offerKey = "elite_pack";
        elite->useHourFormat = false;
        elite->group = Rect("Group", root)->gameObject();
        // Off at first, so a test that finds it on knows the panel showed it.
        elite->group->SetActive(false);
        engine::RectTransform* buttonRect = Rect("Claim", elite->group->transform());
        elite->button = buttonRect->gameObject()->AddComponent<engine::Button>();
        elite->claimButton = elite->button;
        elite->bottomText = Rect("Caption", buttonRect)->gameObject()->AddComponent<engine::TextMeshProUGUI>();
        // Takes the panel's references by reference and fills them in. The text is a child of its
        // icon, so switching the icon off hides the amount too.
        auto currency = [&](const std::string& name, engine::Ref<engine::Image>& icon,
                            engine::Ref<engine::TextMeshProUGUI>& text) {
            engine::RectTransform* r = Rect(name, elite->group->transform());
            icon = r->gameObject()->AddComponent<engine::Image>();
            text = Rect(name + "Value", r)->gameObject()->AddComponent<engine::TextMeshProUGUI>();
        };
        currency("Money", elite->moneyIcon, elite->moneyValueText);
        currency("Diamond", elite->diamondIcon, elite->diamondValueText);
        currency("Ticket", elite->ticketIcon, elite->ticketValueText);
        shop->SetActive(true);
        Frame();
    }
    bool Interactable() const { return elite->button->interactable(); }
};

TEST_F(EliteTest, ShowsTheBundleAndClaimsItInSteps) {
    // Money, tickets, diamonds, in that order: the zero is what hides the diamond icon.
    Offer(Bundle{5000, 3, 0});
    Persist()->SetNextElitePackRewardDate(engine::Clock::Now() - 1min);
    Build();
    EXPECT_TRUE(elite->group->activeSelf());
    EXPECT_FALSE(elite->diamondIcon->gameObject()->activeSelf());
    EXPECT_EQ(elite->moneyValueText->text(), "5000");
    EXPECT_EQ(elite->ticketValueText->text(), "3");
    EXPECT_EQ(elite->bottomText->text(), "CLAIM");
    ASSERT_TRUE(Interactable());

    const int money = Money(), tickets = Tickets();
    const engine::SystemTime claimedAt = engine::Clock::Now();
    elite->OnClaimButtonClicked();
    EXPECT_FALSE(Interactable());
    EXPECT_EQ(Persist()->claimedElitePackReward(), 1);
    // Counted from the moment of the claim. Counting from the old date, a minute ago, would come
    // out a minute short.
    EXPECT_EQ(Persist()->nextElitePackRewardDate(), claimedAt + 24h);
    EXPECT_EQ(Events("elite_claim"), std::vector<std::string>{"factory:elite_claim:offer:time:no_level"});
    // Tickets land between 0.03 and 0.13 s and money between 0.58 and 1.18 s. The diamonds have no
    // amount and take no slot, so money is second in line.
    Seconds(0.03f);
    EXPECT_EQ(Tickets(), tickets);
    Seconds(0.1f);
    EXPECT_EQ(Tickets() - tickets, 3);
    Seconds(0.45f);
    EXPECT_EQ(Money(), money);
    Seconds(0.6f);
    EXPECT_EQ(Money() - money, 5000);
    // The countdown to the new date (its whole day not shown).
    engine::Clock::Advance(1s);
    // Half a second is enough for the caption to refresh. Running frames does not move the clock,
    // so the one second advanced above is all that is missing from 24 h.
    Seconds(0.5f);
    EXPECT_EQ(elite->bottomText->text(), "23:59:59");
}

TEST_F(EliteTest, TheNextClaimWaitsForTheDateAndACheckAfterIt) {
    Offer(Bundle{100, 1, 1});
    Persist()->SetNextElitePackRewardDate(engine::Clock::Now() + 2h + 5min);
    Build();
    EXPECT_EQ(elite->bottomText->text(), "02:05:00");
    EXPECT_FALSE(Interactable());

    engine::Clock::Advance(2h + 5min + 1s);
    Seconds(1.0f);
    EXPECT_EQ(elite->bottomText->text(), "CLAIM");
    EXPECT_FALSE(Interactable()) << "the button waits for the check";
    // 118 s after Build the button is still shut, and at 121 s it is open: the check at about 120
    // s did it, not the caption.
    Seconds(117.0f);
    EXPECT_FALSE(Interactable());
    Seconds(3.0f);
    EXPECT_TRUE(Interactable());

    // After a claim, enabling the panel past the date opens it at once.
    elite->OnClaimButtonClicked();
    // The claim set the date 24 h ahead, so 25 h puts it an hour in the past.
    engine::Clock::Advance(25h);
    shop->SetActive(false);
    shop->SetActive(true);
    EXPECT_TRUE(Interactable());

    // The cheat brings the check within half a second.
    elite->OnClaimButtonClicked();
    engine::Clock::Advance(25h);
    // The date has passed again, but without the cheat the button still waits for the slow check.
    Seconds(1.0f);
    EXPECT_FALSE(Interactable());
    elite->CheatTime();
    Seconds(0.4f);
    EXPECT_FALSE(Interactable());
    Seconds(0.2f);
    EXPECT_TRUE(Interactable());
}

TEST_F(EliteTest, WithoutAnEntryTheButtonNeverOpens) {
    for (bool withBundle : {false, true}) {
        SCOPED_TRACE(withBundle ? "an entry without a bundle" : "no entry");
        RemoteConfigData::Configs().shopOffers.clear();
        if (!withBundle) Offer(std::nullopt);
        Persist()->SetNextElitePackRewardDate(engine::Clock::Now() - 1min);
        // Emptied before Build, so the count below covers this pass alone.
        log.Clear();
        Build();
        EXPECT_FALSE(Interactable());
        // 241 s take in two checks, at about 120 and 240 s, which fits the two messages expected.
        Seconds(241.0f);
        EXPECT_EQ(log.Count("Elite claim panel offer remote item is null, can't show."), 2);
        EXPECT_FALSE(Interactable());
        const int money = Money();
        // Calls the handler although the button is shut: it must pay nothing and count nothing by
        // itself.
        elite->OnClaimButtonClicked();
        Seconds(2.0f);
        EXPECT_EQ(Money(), money);
        EXPECT_EQ(Persist()->claimedElitePackReward(), 0);
        // Removed before the next pass, or this panel would go on checking and add its messages to
        // that pass's count.
        engine::Object::Destroy(shop);
        Frame();
    }
}

TEST_F(EliteTest, TheShopOpeningSendsShowOnlyWhileClaimable) {
    Offer(Bundle{100, 0, 0});
    Persist()->SetNextElitePackRewardDate(engine::Clock::Now() - 1min);
    Build();
    elite->OnShow();
    EXPECT_EQ(Count("elite_claim:offer:time:show"), 1);
    elite->OnClaimButtonClicked();
    // The claim has moved the date a day ahead, so this second opening adds nothing to the running
    // total of 1.
    elite->OnShow();
    EXPECT_EQ(Count("elite_claim:offer:time:show"), 1);
}

}  // namespace
}  // namespace claim_testing
