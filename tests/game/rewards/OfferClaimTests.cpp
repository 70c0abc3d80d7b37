// Claiming an offer: the popup, an advertisement, tickets or nothing; one grant per opening; the
// answers that come late or twice; and the events each path sends.
#include "tests/game/rewards/RewardTestSupport.h"

namespace reward_testing {

namespace {

// Names the sprite now on the changer's first image, which tells the affordable state of the
// ticket button from the other. The changer must have at least one image.
std::string Sprite(ZorvStudio::ButtonChanger* changer) { return changer->images[0]->sprite().name; }

}  // namespace

// ---- advertisement

TEST_F(RewardTest, AnEarnedAdvertisementGrantsOnceWithItsEventsInOrder) {
    // Counts the game-wide advertisement signal separately from the offer's own grants, since an
    // unearned advertisement must raise neither.
    int watched = 0;
    game->onAdWatch.Attach([&] { ++watched; });
    ProbeOffer* offer = OpenProbe();
    Fill(offer);
    ZorvStudio::Popup* popup = Parts(offer).popup;
    ASSERT_EQ(popup->state, ZorvStudio::Popup::State::Showing);
    EXPECT_EQ(Count(":skip"), 0) << "the popup's own opening closes nothing";

    Click(Parts(offer).rewardButton);
    EXPECT_EQ(ads->shows, 1);
    // Time has to be stopped already when the advertisement is displayed, not some frames after
    // it.
    EXPECT_EQ(ads->timeScaleAtShow, 0.0f);
    EXPECT_EQ(popup->state, ZorvStudio::Popup::State::Hidden) << "hidden before the answer";
    // A second passes with no answer. Nothing may be granted on the strength of the advertisement
    // having started, and time must stay stopped.
    Seconds(1.0f);
    EXPECT_EQ(offer->grants, 0);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    ads->Finish(true);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(offer->grants, 1);
    EXPECT_EQ(Successes(), 1);
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(offer->currentCostType, CostType::Rewarded);
    // A claim sends two events in this order: one for the offer with its cost type, then one for
    // the point it stands on with the type "other".
    EXPECT_EQ(Events("no_level"), (std::vector<std::string>{"factory:probe:offer:rewarded:no_level",
                                                            "factory:rewarded_point_1:offer:other:no_level"}));
    EXPECT_EQ(Count(":skip"), 0) << "a claim is not a skip";
}

TEST_F(RewardTest, AnUnearnedAdvertisementSendsSkipOnlyAndTheOfferStaysOpen) {
    int watched = 0;
    game->onAdWatch.Attach([&] { ++watched; });
    ProbeOffer* offer = OpenProbe();
    Fill(offer);
    Click(Parts(offer).rewardButton);
    ads->Finish(false);
    // Time has to run again after an unearned answer too, or the game would stay frozen with no
    // reward given.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(offer->grants, 0);
    EXPECT_EQ(Successes(), 0);
    EXPECT_EQ(watched, 0);
    EXPECT_EQ(Events(":skip"), std::vector<std::string>{"factory:probe:offer:rewarded:skip"});
    EXPECT_EQ(Count("no_level"), 0);
    EXPECT_TRUE(offer->isOpen());

    Fill(offer);  // a new visit
    Click(Parts(offer).rewardButton);
    ads->Finish(true);
    EXPECT_EQ(offer->grants, 1);
}

TEST_F(RewardTest, AfterAGrantTheOpeningTakesNoOtherClaim) {
    ProbeOffer* offer = OpenProbe();
    // Five tickets are in the wallet, so the ticket button below is refused because the opening is
    // already claimed and not for lack of tickets.
    IdleInventory::EarnMoney(5, catalogue.ticket);
    Fill(offer);
    Click(Parts(offer).rewardButton);
    // The && calls the second Finish only if the first returned true, so a false first answer
    // would pass here as well. The grant count on the next line shows that one answer did arrive.
    EXPECT_FALSE(ads->Finish(true) && ads->Finish(true)) << "the manager answers once";
    EXPECT_EQ(offer->grants, 1);
    Click(Parts(offer).rewardButton);  // while the popup hides
    Click(Parts(offer).ticketButton);
    Click(Parts(offer).freeButton);
    EXPECT_EQ(ads->shows, 1);
    EXPECT_EQ(IdleInventory::TotalTicket(), 5);
    Fill(offer);
    EXPECT_EQ(Parts(offer).popup->state, ZorvStudio::Popup::State::Hidden) << "nothing more to offer";
    EXPECT_EQ(offer->grants, 1);

    // Closing and opening again lifts the block on claims. IncreaseShowTimer moves the timer close
    // enough to its delay for the offer to open within the seven frames, a sequence many tests
    // here repeat.
    offer->SetActivity(false, true, false);
    offer->IncreaseShowTimer();
    Frame(7);
    Fill(offer);
    Click(Parts(offer).freeButton);
    EXPECT_EQ(offer->grants, 2) << "the next opening";
}

// A doubled answer, or an answer for an offer gone or asleep, only gives the time back.
struct LateCase {
    const char* label;
    int what;  // 0 doubled, 1 destroyed, 2 inactive, 3 level unloaded
};

// Each case changes the offer between the request and the answer, then answers twice.
class LateAnswers : public RewardTest, public ::testing::WithParamInterface<LateCase> {};

TEST_P(LateAnswers, GrantAtMostOnceAndRestoreTime) {
    // The count is kept outside the offer because two of the cases destroy the offer before the
    // grants are checked.
    int grants = 0;
    ProbeOffer* offer = OpenProbe();
    offer->grantsOutside = &grants;
    Fill(offer);
    Click(Parts(offer).rewardButton);
    switch (GetParam().what) {
        case 0:
            break;
        case 1:
            engine::Object::Destroy(offer->gameObject());
            break;
        case 2:
            offer->gameObject()->SetActive(false);
            break;
        case 3:
            engine::Object::Destroy(level->gameObject());
            engine::Object::Destroy(offer->gameObject());
            break;
    }
    // A frame passes before the answer, so that a destroyed or deactivated offer is really gone or
    // asleep by then.
    Frame();
    ads->Finish(true);
    ads->Finish(true);
    Frame();
    // Time must come back even when no offer is left to receive the answer; otherwise the whole
    // game would stay stopped. Only the doubled case has a live offer, so only it grants.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(grants, GetParam().what == 0 ? 1 : 0);
}

// The labels become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LateAnswers,
                         ::testing::Values(LateCase{"Doubled", 0}, LateCase{"OfferDestroyed", 1},
                                           LateCase{"OfferInactive", 2}, LateCase{"LevelUnloaded", 3}),
                         [](const auto& info) { return std::string(info.param.label); });

// The same answer given twice grants once.
TEST_F(RewardTest, AnswersToTheSameCallbackTwiceGrantOnce) {
    // Keeps its own copy of the callback, so the test can call it twice directly. That goes round
    // Finish, which gives just one answer, and leaves the offer itself to refuse the second.
    struct Doubling : game_testing::ScriptedAds {
        Callback kept;
        void DisplayRewardedAd(Callback callback) override {
            // The copy has to be taken before the callback is moved on to the base class.
            kept = callback;
            ScriptedAds::DisplayRewardedAd(std::move(callback));
        }
    };
    auto* doubling = engine::GameObject::Create("Doubling")->AddComponent<Doubling>();
    // From here requests go to this manager and not to the fixture's ads, so ads->shows would not
    // count them.
    Managers::AdsManager::Init(doubling);
    ProbeOffer* offer = OpenProbe();
    Fill(offer);
    Click(Parts(offer).rewardButton);
    ASSERT_TRUE(doubling->kept);
    doubling->kept(true);
    doubling->kept(true);
    EXPECT_EQ(offer->grants, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// ---- tickets

TEST_F(RewardTest, TheTicketButtonShowsThePriceAndTheWalletState) {
    // The first value is the price in tickets for the reward type; the tests below change it to
    // reach the priced, unpriced and free cases.
    ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().rewardedTicketCosts.Set(
        RewardType::Money, ZorvStudio::RemoteConfigs::RWPopups{3, {}});
    ProbeOffer* offer = OpenProbe();
    EXPECT_EQ(offer->TicketAmount(), 3);
    Fill(offer);
    ZorvStudio::ButtonChanger* changer = Parts(offer).ticketChanger;
    EXPECT_EQ(changer->text->text(), "3");
    EXPECT_EQ(Sprite(changer), "short");
    // The popup is still open and no new visit is made, so the sprite can change only if the
    // button follows the wallet while it is shown.
    IdleInventory::EarnMoney(3, catalogue.ticket);
    EXPECT_EQ(Sprite(changer), "enough") << "refreshed on the wallet's change";

    ProbeOffer* unpriced = MakeOffer("unpriced", {0, 0, 8});
    unpriced->rewardType = RewardType::Boots;  // no entry: 1 ticket
    Activate(unpriced);
    EXPECT_EQ(unpriced->TicketAmount(), 1);

    // A price of 0 is not the same as having no entry: the missing entry above costs 1 ticket,
    // while an explicit 0 takes the ticket button away.
    ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().rewardedTicketCosts.Set(
        RewardType::GoldPizza, ZorvStudio::RemoteConfigs::RWPopups{0, {}});
    ProbeOffer* free = MakeOffer("gift", {0, 0, 9});
    free->rewardType = RewardType::GoldPizza;
    Activate(free);
    free->IncreaseShowTimer();
    Frame(7);
    Fill(free);
    EXPECT_FALSE(Parts(free).ticketButton->gameObject()->activeSelf()) << "a price of 0 hides it";
}

TEST_F(RewardTest, TicketsPayOnlyWhenTheWalletHoldsThem) {
    ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().rewardedTicketCosts.Set(
        RewardType::Money, ZorvStudio::RemoteConfigs::RWPopups{2, {}});
    ProbeOffer* offer = OpenProbe();
    // One ticket against a price of 2, so the first tap must take nothing. Two more make 3, and
    // the second tap leaves 3 - 2 = 1.
    IdleInventory::EarnMoney(1, catalogue.ticket);
    Fill(offer);
    Click(Parts(offer).ticketButton);
    EXPECT_EQ(offer->grants, 0);
    EXPECT_EQ(IdleInventory::TotalTicket(), 1);
    EXPECT_EQ(Parts(offer).popup->state, ZorvStudio::Popup::State::Showing) << "the popup stays";

    IdleInventory::EarnMoney(2, catalogue.ticket);
    // The opening has already sent its show event, so the count is compared with its value just
    // before the claim and not with zero.
    const int eventsBefore = Count("probe");
    Click(Parts(offer).ticketButton);
    EXPECT_EQ(offer->grants, 1);
    EXPECT_EQ(IdleInventory::TotalTicket(), 1);
    EXPECT_EQ(offer->currentCostType, CostType::Ticket);
    EXPECT_EQ(Parts(offer).popup->state, ZorvStudio::Popup::State::Hidden);
    EXPECT_EQ(Count("probe"), eventsBefore) << "a ticket claim sends nothing";
    EXPECT_EQ(ads->shows, 0);
}

// ---- free

TEST_F(RewardTest, AFreeOfferClaimsWithoutAdvertisementAndTheFreeButtonSendsItsOwnEvent) {
    ProbeOffer* offer = MakeOffer("probe");
    // Set before activation, so the offer is free from its first opening. The ordinary reward
    // button then claims at once, without an advertisement.
    offer->getRewardForFree = true;
    Activate(offer);
    offer->IncreaseShowTimer();
    Frame(7);
    Fill(offer);
    Click(Parts(offer).rewardButton);
    EXPECT_EQ(ads->shows, 0);
    EXPECT_EQ(offer->grants, 1);
    EXPECT_EQ(offer->currentCostType, CostType::Free);
    EXPECT_EQ(Successes(), 1);
    EXPECT_EQ(Events("no_level"), (std::vector<std::string>{"factory:probe:offer:free:no_level",
                                                            "factory:rewarded_point_1:offer:other:no_level"}));
    // Gives the popup's hide animation time to end, so that a skip sent at its end would be
    // counted too.
    Seconds(0.5f);
    EXPECT_EQ(Count(":skip"), 0) << "its animated hide is not a skip";

    ProbeOffer* other = MakeOffer("other", {0, 0, 8});
    Activate(other);
    other->IncreaseShowTimer();
    Frame(7);
    Fill(other);
    // Here the offer itself is not free. The free button's claim is reported as "free" in the
    // event, yet the offer's cost type keeps its former value.
    Click(Parts(other).freeButton);
    EXPECT_EQ(other->grants, 1);
    EXPECT_EQ(other->currentCostType, CostType::Rewarded) << "the free button leaves it";
    // The filter includes the cost type, which leaves out the offer's earlier show event and the
    // point's events.
    EXPECT_EQ(Events("other:offer:free"), std::vector<std::string>{"factory:other:offer:free:no_level"});
    EXPECT_EQ(Parts(other).popup->state, ZorvStudio::Popup::State::Hidden);
}

// ---- without popup

class NoPopupClaims : public RewardTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NoPopupClaims, TwoSecondsInTheZoneStartTheClaim) {
    const bool remote = GetParam();
    // Written in both cases, so the claim-type case runs with the remote switch definitely off.
    ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().isRewardPopupDisabled = remote;
    ProbeOffer* offer = MakeOffer("probe");
    // Set before activation, after which the zone's two-second duration is checked.
    if (!remote) offer->rewardClaimType = RewardClaimType::OnZoneComplete;
    Activate(offer);
    EXPECT_EQ(Parts(offer).zone->actionStartDuration, 2.0f);
    offer->IncreaseShowTimer();
    Frame(7);
    Fill(offer);
    EXPECT_EQ(ads->shows, 1);
    // The popup was never opened, so it is enough that it is not Showing; no hide has to have
    // taken place.
    EXPECT_NE(Parts(offer).popup->state, ZorvStudio::Popup::State::Showing);
    ads->Finish(true);
    EXPECT_EQ(offer->grants, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, NoPopupClaims, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "RemotePopupOff" : "ClaimOnZone"); });

// ---- analytics

TEST_F(RewardTest, EventsNameThePointsRoomOrTheOffersAndTheLevelFromTwo) {
    ProbeOffer* still = MakeOffer("still");
    // Without jump rooms the offer stays where it is and has no point, so the event takes the
    // offer's own room. Level 3 is added to the id, giving "still3".
    still->jumpRoomTypes.clear();
    still->roomType = RoomType::Cafe;
    still->level = 3;
    Activate(still);
    still->IncreaseShowTimer();
    Frame(7);
    EXPECT_EQ(Events("still"), std::vector<std::string>{"cafe:still3:offer:rewarded:show"});
    EXPECT_EQ(Count("rewarded_point"), 0) << "no jump rooms: no point events";

    // With jump rooms the event names the point's room: factory, although the offer's own room is
    // the cafe. Level 1 adds no number to the id.
    ProbeOffer* jumper = MakeOffer("jumper", {0, 0, 8});
    jumper->roomType = RoomType::Cafe;
    jumper->level = 1;
    Activate(jumper);
    jumper->IncreaseShowTimer();
    Frame(7);
    EXPECT_EQ(Events("jumper"), std::vector<std::string>{"factory:jumper:offer:rewarded:show"}) << "the point's room";
}

TEST_F(RewardTest, AnEmptyIdDropsTheClaimAndTheUnearnedSkipOnly) {
    ProbeOffer* offer = MakeOffer("");
    offer->itemId = "";
    Activate(offer);
    offer->IncreaseShowTimer();
    Frame(7);
    // The empty id leaves its place blank between two colons. Show events are still sent this way;
    // the next steps separate the events that are dropped from those that are not.
    EXPECT_EQ(Count("factory::offer:rewarded:show"), 1);
    Fill(offer);
    Click(Parts(offer).rewardButton);
    ads->Finish(false);
    EXPECT_EQ(Count(":skip"), 0);
    Fill(offer);
    Click(Parts(offer).rewardButton);
    ads->Finish(true);
    // The missing id costs the player nothing: the reward is granted and only the claim's events
    // are left out.
    EXPECT_EQ(offer->grants, 1);
    EXPECT_EQ(Count("no_level"), 0);
    Fill(offer);
    ASSERT_EQ(Parts(offer).popup->state, ZorvStudio::Popup::State::Hidden) << "claimed";
    // The claimed opening will not show its popup again, so a fresh opening is needed to test
    // closing it by hand.
    offer->SetActivity(false, true, false);
    offer->IncreaseShowTimer();
    Frame(7);
    Fill(offer);
    Parts(offer).popup->CloseButtonClick();  // the popup's own skip
    EXPECT_EQ(Count("factory::offer:rewarded:skip"), 1);
    // The fade stands still while the player is in the zone, so the zone has to be left first. The
    // 31 s then pass the 30 s fade and send the pass.
    Parts(offer).zone->onZoneExit.Raise();
    Seconds(31.0f);
    EXPECT_EQ(Count("factory::offer:rewarded:pass"), 1);
}

struct OtherOpening {
    const char* label;
    int what;  // 0 another popup, 1 a sub-mode, 2 leaving the zone
};

class PopupClosers : public RewardTest, public ::testing::WithParamInterface<OtherOpening> {};

TEST_P(PopupClosers, HideTheOpenPopupWithSkip) {
    ProbeOffer* offer = OpenProbe();
    Fill(offer);
    ASSERT_EQ(Parts(offer).popup->state, ZorvStudio::Popup::State::Showing);
    switch (GetParam().what) {
        case 0: {
            engine::RectTransform* root = Rect("Settings", canvas);
            auto* settings = root->gameObject()->AddComponent<ZorvStudio::Popup>();
            // The new popup gets a frame to start before it is shown.
            Frame();
            settings->Show();
            break;
        }
        case 1:
            map->OnEnter();
            break;
        case 2:
            Parts(offer).zone->onZoneExit.Raise();
            break;
    }
    // Checked with no frame in between: the popup must be hidden by the time the event or call
    // returns.
    EXPECT_EQ(Parts(offer).popup->state, ZorvStudio::Popup::State::Hidden);
    EXPECT_FALSE(offer->isPopupOpen());
    // The whole list is compared, so a second skip for the same closing would fail as well.
    EXPECT_EQ(Events(":skip"), std::vector<std::string>{"factory:probe:offer:rewarded:skip"});
}

INSTANTIATE_TEST_SUITE_P(Cases, PopupClosers,
                         ::testing::Values(OtherOpening{"AnotherPopup", 0}, OtherOpening{"SubMode", 1},
                                           OtherOpening{"LeavingTheZone", 2}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace reward_testing
