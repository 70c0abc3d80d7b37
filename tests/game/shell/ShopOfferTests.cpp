// Shop offers: free claims on a cooldown, the countdown, diamond packs, the look, and offer rows.
#include "engine/splines/Spline.h"
#include "engine/splines/SplineFollower.h"
#include "game/carrying/money/FloaterCurrency.h"
#include "game/shell/shop/IAPOfferItemView.h"
#include "tests/game/shell/ShopTestSupport.h"

namespace hud_testing {
namespace {

// Builds the shop before each test and gives it a frame to start. A test then stores its records
// with SetOffer first and calls MakeOffer afterwards, since an offer takes its look from the
// record under its key.
class OfferTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        MakeShop();
        Frame();
    }
    static bool Interactable(const OfferParts::Look& look) { return look.button->interactable(); }

    // A money floater whose pieces really fly, from where they start to the shop's counter.
    CurrencyFloater* FlyingMoneyFloater() {
        auto* floater = GameObject::Create("flying money")->AddComponent<CurrencyFloater>();
        floater->currency = money;
        floater->floaterCurrencyTemplate = engine::Prefab("piece", [this](engine::Transform* parent) {
            GameObject* go = GameObject::Create("piece", parent);
            auto* path = go->AddComponent<engine::Spline>();
            // Three placeholder points at the origin, replaced when a piece sets off; the diamond
            // pack test reads point 0 back to see where it started.
            path->SetPoints({engine::Vector3::zero, engine::Vector3::zero, engine::Vector3::zero});
            auto* follower = go->AddComponent<engine::SplineFollower>();
            follower->SetSpline(path);
            follower->applyRotation = false;
            auto* piece = go->AddComponent<ZorvStudio::ArcadeIdleSystem::FloaterCurrency>();
            piece->splineController = follower;
            piece->currency = money;
            // Fast enough for the pieces to have landed within the 4 s that the diamond pack test
            // lets pass.
            piece->firstSpeed = piece->secondSpeed = 400.0f;
            return go;
        });
        return floater;
    }
};

// One test body covers both free currencies through pointers to the saved counters and dates.
// otherCount is the counter of the other currency, which a claim must leave alone.
struct FreeCase {
    const char* name;
    int valueType;
    int (PersistManager::*count)() const;
    engine::SystemTime (PersistManager::*date)() const;
    int (PersistManager::*otherCount)() const;
};

const std::vector<FreeCase> kFreeCases{
    {"diamond", 1, &PersistManager::claimedFreeDiamondCount, &PersistManager::nextFreeDiamondDate,
     &PersistManager::claimedFreeTicketCount},
    {"ticket", 3, &PersistManager::claimedFreeTicketCount, &PersistManager::nextFreeTicketDate,
     &PersistManager::claimedFreeDiamondCount},
};

TEST_F(OfferTest, TheFirstFreeClaimIsGrantedAtOnceAndTheButtonCoolsDown) {
    for (const FreeCase& c : kFreeCases) {
        SCOPED_TRACE(c.name);
        const std::string key = std::string("free_") + c.name;
        // The raw string stops after the value_type key; the number and the closing brace are
        // appended, so the ticket record ends in "value_type":3}.
        SetOffer(key, engine::StrCat(R"({"cost":4,"cost_type":0,"value":5,"offer_level":1,"value_type":)", c.valueType,
                                     "}"));
        OfferParts parts = MakeOffer(key);
        int claims = 0;
        parts.offer->onFreeClaim.Attach([&] { ++claims; });
        const auto& look = parts.shown();
        ASSERT_EQ(&look, &parts.free);
        EXPECT_FALSE(parts.priced.group->activeSelf());
        EXPECT_FALSE(look.mark->activeSelf());  // never claimed: no advertisement mark
        EXPECT_TRUE(Interactable(look));
        EXPECT_EQ(look.value->text(), "+5");
        const auto& currency = c.valueType == 3 ? ticket : diamond;
        const int before = wallet->state.GetCurrencyAmountBy(currency);
        // Taken before the claim and not assumed to be 0: in the ticket round the diamond counter
        // already stands at 1 from the round before.
        const int otherBefore = (prefs->*c.otherCount)();

        parts.offer->OnBuyButtonClicked();
        EXPECT_EQ(Sent(key + "_id"), std::vector<std::string>{"factory:" + key + "_id:offer:free:no_level"});
        EXPECT_EQ(claims, 1);
        EXPECT_EQ(wallet->state.GetCurrencyAmountBy(currency), before + 5);
        EXPECT_EQ((prefs->*c.count)(), 1);
        EXPECT_EQ((prefs->*c.otherCount)(), otherBefore);
        // The record's cost of 4 is the cooldown in hours. The exact match needs the test clock to
        // stand still between the claim and the check.
        EXPECT_EQ((prefs->*c.date)(), Now() + 4h);
        EXPECT_EQ(ads->shows, 0);
        EXPECT_FALSE(Interactable(look));
        EXPECT_EQ(look.buttonImage->sprite(), engine::Sprite("passive"));
        EXPECT_EQ(look.value->color(), parts.offer->disabledColor);
        EXPECT_FALSE(look.mark->activeSelf());
        EXPECT_EQ(look.value->text(), "04:00:00");
    }
}

TEST_F(OfferTest, AfterTheCooldownAClaimBracketsAWatchedAdvertisement) {
    SetOffer("free", R"({"cost":4,"cost_type":"free","value":5,"value_type":"diamond","offer_level":1})");
    // One earlier claim and a date already past put the offer in its advertisement stage: ready to
    // tap, but with the mark shown.
    prefs->SetClaimedFreeDiamondCount(1);
    prefs->SetNextFreeDiamondDate(Now() - 1s);
    OfferParts parts = MakeOffer("free");
    int claims = 0, watched = 0;
    parts.offer->onFreeClaim.Attach([&] { ++claims; });
    game->onAdWatch.Attach([&] { ++watched; });
    const auto& look = parts.free;
    EXPECT_TRUE(look.mark->activeSelf());
    EXPECT_TRUE(Interactable(look));
    EXPECT_EQ(look.buttonImage->sprite(), engine::Sprite("active"));
    EXPECT_EQ(look.value->color(), parts.offer->freeColor);

    // Not watched: a failure is reported and nothing changes.
    parts.offer->OnBuyButtonClicked();
    EXPECT_EQ(ads->shows, 1);
    // Play is paused while the advertisement is up, and time has to run again after Finish whether
    // or not it was watched.
    EXPECT_EQ(ads->timeScaleAtShow, 0.0f);
    ads->Finish(false);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Sent("free_id"), std::vector<std::string>{"factory:free_id:offer:rewarded:fail"});
    EXPECT_EQ(Diamonds(), 0);
    EXPECT_EQ(prefs->claimedFreeDiamondCount(), 1);
    // A failed view starts no new cooldown, so the same offer can be tapped again at once, as
    // happens next.
    EXPECT_EQ(prefs->nextFreeDiamondDate(), Now() - 1s);
    EXPECT_EQ(watched, 0);

    parts.offer->OnBuyButtonClicked();
    ads->Finish(true);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(Sent("free_id").back(), "factory:free_id:offer:rewarded:no_level");
    EXPECT_EQ(Diamonds(), 5);
    EXPECT_EQ(prefs->claimedFreeDiamondCount(), 2);
    EXPECT_EQ(prefs->nextFreeDiamondDate(), Now() + 4h);
    EXPECT_EQ(claims, 0);  // only the first, free claim raises it
    EXPECT_FALSE(look.mark->activeSelf());
    EXPECT_FALSE(Interactable(look));
}

TEST_F(OfferTest, TheCountdownShowsHoursOfTheDayAndFreesTheButtonWhenDue) {
    SetOffer("free", R"({"cost":4,"cost_type":0,"value":5,"value_type":1,"offer_level":1})");
    prefs->SetClaimedFreeDiamondCount(1);
    struct Case {
        std::chrono::seconds left;
        const char* text;
    };
    // Whole days drop out of the text: 29 h 5 min 3 s is one day and 5 h 5 min 3 s, shown as
    // 05:05:03.
    for (const Case& c :
         std::vector<Case>{{29h + 5min + 3s, "05:05:03"}, {9s, "00:00:09"}, {59min + 59s, "00:59:59"}}) {
        prefs->SetNextFreeDiamondDate(Now() + c.left);
        OfferParts parts = MakeOffer("free");
        EXPECT_EQ(parts.free.value->text(), c.text);
        EXPECT_FALSE(Interactable(parts.free));
        parts.offer->gameObject()->SetActive(false);
    }
    // The 9 s case again, followed to its end.
    prefs->SetNextFreeDiamondDate(Now() + 9s);
    OfferParts parts = MakeOffer("free");
    // Clock and frames are moved separately. One second off the nine leaves 8, but a quarter
    // second of frames is short of the refresh, so the label still says 9 until the second quarter
    // has passed.
    engine::Clock::Advance(1s);
    Frames(0.25f);
    EXPECT_EQ(parts.free.value->text(), "00:00:09");  // updated every half second only
    Frames(0.25f);
    EXPECT_EQ(parts.free.value->text(), "00:00:08");
    // The steps of 1 s and 8 s use up the nine, and the next refresh frees the button and puts the
    // reward text back.
    engine::Clock::Advance(8s);
    Frames(0.5f);
    EXPECT_TRUE(Interactable(parts.free));
    EXPECT_EQ(parts.free.value->text(), "+5");
    EXPECT_EQ(parts.free.buttonImage->sprite(), engine::Sprite("active"));
    EXPECT_EQ(parts.free.value->color(), parts.offer->freeColor);
}

TEST_F(OfferTest, ADiamondPackTooDearScrollsToTheDiamondsAndOtherwiseIsBought) {
    // A priced record: 20 diamonds for 12300 money. The value is shortened to +12.3K, and the
    // picture name money2 is the reward currency followed by offer_level 2.
    SetOffer("pack", R"({"cost":20,"cost_type":1,"value":12300,"value_type":0,"offer_level":2})");
    IdleInventory::EarnMoney(10, diamond);
    panel->SetActive(true);
    OfferParts parts = MakeOffer("pack", panel->transform());
    const auto& look = parts.priced;
    ASSERT_EQ(&parts.shown(), &parts.priced);
    EXPECT_EQ(look.cost->text(), "20");
    EXPECT_EQ(look.value->text(), "+12.3K");
    EXPECT_EQ(look.bigIcon->sprite(), engine::Sprite("money2"));
    EXPECT_EQ(look.cost->color(), parts.offer->disabledColor);

    // Starts part way along, so a scroll that first jumps back to the top would be noticed: it
    // must move on from 100 and come to rest at 1200 - 150 - 30 = 1020.
    content->SetLocalPosition(engine::Vector3(0, 100, 0));
    parts.offer->OnBuyButtonClicked();
    EXPECT_EQ(Diamonds(), 10);
    EXPECT_EQ(content->localPosition().y, 100.0f);  // not from the top
    Frame();                                        // past the 0.01 s wait: on its way
    EXPECT_GT(content->localPosition().y, 100.0f);
    EXPECT_LT(content->localPosition().y, 200.0f);
    Frames(1.1f);
    EXPECT_NEAR(content->localPosition().y, 1200.0f - 150.0f - 30.0f, 0.01f);

    // A balance of -1 cannot come from the wallet here, so it would give away a callback that did
    // not run. The callbacks note the balances at the moment they are raised, which is how the
    // order of the steps is checked.
    int bought = 0, spent = 0, diamondsAtBuy = -1, moneyAtSpent = -1;
    parts.offer->onBuySucceed.Attach([&] { ++bought, diamondsAtBuy = Diamonds(); });
    parts.offer->onDiamondSpent.Attach([&] { ++spent, moneyAtSpent = IdleInventory::TotalMoney(); });
    // 10 + 10 is exactly the price, so a balance equal to the cost must be enough.
    IdleInventory::EarnMoney(10, diamond);
    // Set before the purchase so that the reward travels as pieces; the money total then tells
    // pieces that have set off from pieces that have arrived.
    menu->moneyFloater = FlyingMoneyFloater();
    look.bigIcon->transform()->SetPosition(engine::Vector3(300, 400, 0));
    EXPECT_EQ(look.cost->color(), parts.offer->enabledColor);  // follows the wallet
    EXPECT_TRUE(parts.offer->canBuy());
    parts.offer->OnBuyButtonClicked();
    EXPECT_EQ(Sent("pack_id"), std::vector<std::string>{"factory:pack_id:offer:dmd:no_level"});
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(diamondsAtBuy, 20);  // raised before the spending
    EXPECT_EQ(spent, 1);
    EXPECT_EQ(moneyAtSpent, 0);  // it flies first
    Frames(0.4f);                // every piece has started (one a frame), from the big icon
    const auto pieces = engine::FindObjectsOfType<ZorvStudio::ArcadeIdleSystem::FloaterCurrency>();
    EXPECT_EQ(pieces.size() + 0u, 20u);
    for (auto* piece : pieces)
        EXPECT_EQ(piece->splineController->spline()->GetPointPosition(0), engine::Vector3(300, 400, 0));
    EXPECT_EQ(IdleInventory::TotalMoney(), 0);
    Frames(4.0f);
    EXPECT_EQ(IdleInventory::TotalMoney(), 12300);  // credited on arrival
    EXPECT_EQ(Diamonds(), 0);
    // The purchase took the balance to 20 - 20 = 0, and the price goes back to the disabled colour
    // without the offer being made again.
    EXPECT_EQ(look.cost->color(), parts.offer->disabledColor);
    EXPECT_FALSE(parts.offer->canBuy());
}

TEST_F(OfferTest, TheLookFollowsTheRecord) {
    // Puts the ticket offer past its first free claim and past its cooldown, which is why its case
    // expects the mark.
    prefs->SetClaimedFreeTicketCount(1);
    prefs->SetNextFreeTicketDate(Now() - 1s);
    struct Case {
        const char* json;
        bool shown;
        bool freeLook;
        const char* value;
        const char* picture;
        bool mark;
    };
    // Types may be given as numbers or as words. The picture name is the reward currency plus
    // offer_level, and 2500000 is shortened to +2.5M while 1500 stays whole. A missing or unknown
    // cost type hides the offer.
    const std::vector<Case> cases{
        {R"({"cost":5,"cost_type":"diamond","value":1500,"value_type":"diamond","offer_level":1})", true, false,
         "+1500", "diamond1", false},
        {R"({"cost":5,"cost_type":"free","value":3,"value_type":"ticket","offer_level":1})", true, true, "+3",
         "ticket1", true},
        {R"({"cost":5,"cost_type":1,"value":7,"value_type":2})", true, false, "", "",
         false},  // a bundle: no value text
        {R"({"cost":5,"cost_type":1,"value":2500000,"value_type":0,"offer_level":1})", true, false, "+2.5M", "money1",
         false},
        {R"({"cost":5,"value":3,"value_type":0})", false, false, "", "", false},                        // no cost type
        {R"({"cost":5,"cost_type":"premium","value":3,"value_type":0})", false, false, "", "", false},  // unknown
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string key = engine::StrCat("offer", n++);
        SetOffer(key, c.json);
        OfferParts parts = MakeOffer(key);
        EXPECT_EQ(parts.offer->gameObject()->activeSelf(), c.shown);
        if (!c.shown) continue;
        const auto& look = c.freeLook ? parts.free : parts.priced;
        EXPECT_EQ(&parts.shown(), &look);
        EXPECT_FALSE((c.freeLook ? parts.priced : parts.free).group->activeSelf());
        EXPECT_EQ(look.value->text(), c.value);
        EXPECT_EQ(look.bigIcon->sprite(), engine::Sprite(c.picture));
        if (c.freeLook) {
            EXPECT_EQ(look.mark->activeSelf(), c.mark);
        }
    }
    OfferParts missing = MakeOffer("no such key");
    EXPECT_FALSE(missing.offer->gameObject()->activeSelf());
}

TEST_F(OfferTest, FaultyRecordsAreLoggedOnceAndTheirTapsDoNothing) {
    // Ten times the price of 5, so a tap that changes nothing cannot be put down to too few
    // diamonds.
    IdleInventory::EarnMoney(50, diamond);
    struct Case {
        const char* json;
        const char* logged;  // "" for an offer that works
        bool pictureKept;
    };
    // The first two lack a reward type, once priced and once free; the third lacks its amount but
    // still has a picture to show. Levels 0 and 3 merely leave the offer without a picture of its
    // own, and it still sells.
    const std::vector<Case> cases{
        {R"({"cost":5,"cost_type":1,"value":3,"offer_level":1})", "no known \"value_type\"", true},
        {R"({"cost":5,"cost_type":0,"value":3,"offer_level":1})", "no known \"value_type\"", true},
        {R"({"cost":5,"cost_type":1,"value_type":0,"offer_level":1})", "needs \"value\"", false},
        {R"({"cost":5,"cost_type":1,"value":3,"value_type":0,"offer_level":0})", "", true},  // no level
        {R"({"cost":5,"cost_type":1,"value":3,"value_type":0,"offer_level":3})", "", true},  // past the list
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string key = engine::StrCat("faulty", n++);
        SetOffer(key, c.json);
        OfferParts parts = MakeOffer(key);
        // A marker picture. Switching the offer off and on makes it set its look again, so the
        // marker survives only where the record leads to no picture.
        parts.priced.bigIcon->SetSprite(engine::Sprite("placed"));
        parts.offer->gameObject()->SetActive(false);
        parts.offer->gameObject()->SetActive(true);
        EXPECT_EQ(parts.priced.bigIcon->sprite() == engine::Sprite("placed"), c.pictureKept);
        const int diamonds = Diamonds();
        const size_t lines = log.entries().size();
        // Two taps tell once from twice: a faulty record adds a single log line and spends
        // nothing, while a working one buys both times, 2 x 5 = 10 diamonds.
        parts.offer->OnBuyButtonClicked();
        parts.offer->OnBuyButtonClicked();
        if (*c.logged) {
            EXPECT_EQ(Diamonds(), diamonds);
            EXPECT_EQ(prefs->claimedFreeDiamondCount(), 0);
            ASSERT_EQ(log.entries().size(), lines + 1);
            EXPECT_NE(log.entries().back().message.find(c.logged), std::string::npos) << log.entries().back().message;
        } else {
            EXPECT_EQ(Diamonds(), diamonds - 10);
        }
    }
    // The two offers counted are those with levels 0 and 3, which have a known reward type but no
    // picture for their level.
    EXPECT_EQ(log.Count("has no picture"), 2);  // once per offer, though enabled twice
}

TEST_F(OfferTest, ARowHidesOffersWithoutRecordsAndItselfWhenNoneIsLeft) {
    SetOffer("known", R"({"cost":5,"cost_type":1,"value":3,"value_type":0,"offer_level":1})");
    SetOffer("odd", R"({"cost":5,"cost_type":7,"value":3,"value_type":0,"offer_level":1})");
    struct Case {
        std::vector<std::string> keys;
        bool rowShown;
    };
    // One usable offer keeps the row. With none, whether through a missing key, the unknown cost
    // type 7 or an empty list, the row hides itself.
    for (const Case& c : std::vector<Case>{{{"known", "gone"}, true}, {{"gone", "odd"}, false}, {{}, false}}) {
        GameObject* row = GameObject::CreateWith<engine::RectTransform>("row");
        // Kept off until iapOffers is filled, so the row first looks at its offers when the list
        // is complete.
        row->SetActive(false);
        auto* view = row->AddComponent<IAPOfferItemView>();
        std::vector<IAPOffer*> offers;
        for (const std::string& key : c.keys) {
            offers.push_back(MakeOffer(key, row->transform()).offer);
            view->iapOffers.emplace_back(offers.back());
        }
        row->SetActive(true);
        EXPECT_EQ(row->activeSelf(), c.rowShown) << c.keys.size();
        for (IAPOffer* offer : offers)
            if (offer->offerKey != "odd") {
                EXPECT_EQ(offer->gameObject()->activeSelf(), offer->offerKey == "known") << offer->offerKey;
            }
    }
}

}  // namespace
}  // namespace hud_testing
