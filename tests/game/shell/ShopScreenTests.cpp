// The shop screen: opening guards and steps, closing, scrolling to sections, the two hints and the
// shop button's pulse.
#include "engine/tween/Tweens.h"
#include "framework/ui/FadeScreen.h"
#include "game/carrying/IMotorMiniGame.h"
#include "game/shell/IEliteClaimPanel.h"
#include "game/shell/shop/ShopOpener.h"
#include "tests/game/shell/ShopTestSupport.h"

namespace hud_testing {
namespace {

class FakeElitePanel : public engine::Behaviour, public IEliteClaimPanel {
public:
    int shows = 0;
    void OnShow() override { ++shows; }
    void CheatTime() override {}
};

class FakeMiniGame : public engine::Behaviour, public ZorvStudio::ArcadeIdleSystem::IMotorMiniGame {
public:
    engine::Event<> claimHidden;
    void OnPizzaScaleTweenCompleted() override {}
    // Hands out the address of the member event, so a handler attached through the interface sits
    // on the very event that a test raises and whose handlerCount it reads.
    engine::Event<>* onClaimHidedWithDelay() override { return &claimHidden; }
    int GetTotalPoint() const override { return 0; }
    void SetMiniGame(bool, bool) override {}
    void GetNextLevel() override {}
};

// Adds two offers under the closed panel: "free", linked as the diamond offer, and "pack", linked
// as the money offer at a cost of 20. Both hints are left possible here.
class ScreenTest : public ShopTest {
protected:
    OfferParts free, pack;

    void SetUp() override {
        ShopTest::SetUp();
        SetOffer("free", R"({"cost":4,"cost_type":0,"value":5,"value_type":1,"offer_level":1})");
        SetOffer("pack", R"({"cost":20,"cost_type":1,"value":12300,"value_type":0,"offer_level":1})");
        MakeShop();
        // MakeShop has to run first: MakeOffer takes the fixture's shop pointer, and content is
        // null until then.
        free = MakeOffer("free", content);
        pack = MakeOffer("pack", content);
        shop->GetOffers();
        shop->diamondOffer = free.offer;
        shop->moneyOffer = pack.offer;
        Frame();
    }
    // No hint in the way.
    void SpendTheHints() {
        // The two hints are held back separately: the saved flag stops the money hint, a claim
        // count of 1 the diamond hint. Openings then scroll to the requested section.
        prefs->SetIsShopMoneyTutorialShowed(true);
        prefs->SetClaimedFreeDiamondCount(1);
    }
    float ContentY() const { return content->localPosition().y; }
    // Closing needs frames to finish; after 0.7 s IsShopOpen is false. A test that opens again
    // needs this, since a request to an open shop does nothing.
    void CloseFully() {
        shop->Close();
        Frames(0.7f);
    }
};

// Each guard is tried alone. The mark is the witness: a real opening switches it off, so a mark
// that is still active means the opening steps did not begin.
TEST_F(ScreenTest, TheShopDoesNotOpenWhenOpenHiddenOrWithoutOffers) {
    SpendTheHints();
    GameObject* mark = GameObject::Create("mark");
    shop->markObject = mark;
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> undo;
    };
    const std::vector<Case> cases{
        {"canvas disabled", [&] { canvas->SetEnabled(false); }, [&] { canvas->SetEnabled(true); }},
        {"canvas inactive", [&] { canvas->gameObject()->SetActive(false); },
         [&] { canvas->gameObject()->SetActive(true); }},
        {"no offers", [&] { ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().shopOffers = {}; },
         [&] { SetOffer("pack", R"({"cost":20,"cost_type":1,"value":12300,"value_type":0})"); }},
    };
    for (const Case& c : cases) {
        c.arrange();
        shop->OnShopIconClicked();
        Frame();
        EXPECT_FALSE(shop->IsShopOpen()) << c.name;
        EXPECT_TRUE(mark->activeSelf()) << c.name;
        // Undone before the next case, so one guard cannot cover for another and the Open after
        // the loop can succeed.
        c.undo();
    }
    shop->Open();
    Frames(1.3f);
    // 777 matches no section's target, so a scroll started by the refused request would show;
    // index 2 would head for 1020.
    content->SetLocalPosition(engine::Vector3(0, 777, 0));
    shop->OpenAndScrollByIndex(2);  // already open: nothing
    Frames(1.5f);
    EXPECT_EQ(ContentY(), 777.0f);
}

// Starting values differ from the expected ones, so a skipped step fails: category Skin, content
// at 400, a stale text, an active blocker. The scroll and the end of the closing need frames; the
// other steps are checked straight after the call.
TEST_F(ScreenTest, OpeningAndClosingRunTheirSteps) {
    SpendTheHints();
    prefs->SetNextFreeDiamondDate(Now() + 1h);
    GameObject* dependency = GameObject::Create("hud button");
    auto* hudCanvas = GameObject::CreateWith<engine::RectTransform>("hud")->AddComponent<engine::Canvas>();
    shop->dependencyObjects = {dependency};
    shop->dependencyCanvases = {hudCanvas};
    GameObject* mark = GameObject::Create("mark");
    shop->markObject = mark;
    auto* elite = GameObject::Create("elite")->AddComponent<FakeElitePanel>();
    IapController::Instance()->eliteClaimPanel = elite;
    auto* fade = ZorvStudio::FadeScreen::Instance();
    GameObject* blocker = GameObject::Create("touch blocker");
    fade->disableImage = blocker;
    game->currentUnlockCategory = Managers::UnlockCategory::Skin;
    content->SetLocalPosition(engine::Vector3(0, 400, 0));
    free.free.value->SetText("stale");

    shop->Open();
    EXPECT_TRUE(shop->IsShopOpen());
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_EQ(game->currentUnlockCategory, Managers::UnlockCategory::Offer);
    EXPECT_EQ(ContentY(), 0.0f);  // from the top
    EXPECT_TRUE(fader->isOpen());
    EXPECT_EQ(free.free.value->text(), "01:00:00");  // the offers were told: the free button was set
    EXPECT_FALSE(dependency->activeSelf());
    EXPECT_FALSE(hudCanvas->enabled());
    EXPECT_EQ(elite->shows, 1);
    Frames(0.1f);
    EXPECT_EQ(ContentY(), 0.0f);  // the scroll waits 0.15 s
    Frames(1.2f);
    EXPECT_NEAR(ContentY(), 30.0f, 0.01f);  // Top: |0 - 0 - 30|

    shop->Close();
    EXPECT_TRUE(shop->isDiamondTutorialFinished());
    EXPECT_EQ(prefs->shopClosedWithoutPurchasingCount(), 1);
    EXPECT_TRUE(dependency->activeSelf());
    EXPECT_TRUE(hudCanvas->enabled());
    EXPECT_FALSE(blocker->activeSelf());
    Frames(0.7f);
    EXPECT_FALSE(shop->IsShopOpen());
    // A repeated Close must not count again: the counter stays at 1 and the event list below holds
    // a single skip.
    shop->Close();  // closed: nothing
    EXPECT_EQ(prefs->shopClosedWithoutPurchasingCount(), 1);
    EXPECT_EQ(Sent(":shop:"),
              (std::vector<std::string>{"factory:shop:offer:other:show", "factory:shop:offer:other:skip"}));
}

// The two openings take different routes, the icon and the index, yet share one saved click flag.
// Both closes happen without a purchase, so one click event stands against two skips.
TEST_F(ScreenTest, TheFirstClickIsReportedOncePerInstall) {
    SpendTheHints();
    shop->OnShopIconClicked();
    Frames(0.6f);
    CloseFully();
    shop->OpenAndScrollByIndex(1);
    Frames(0.6f);
    CloseFully();
    EXPECT_TRUE(prefs->isClickEventSent());
    EXPECT_EQ(Sent(":click").size(), 1u);
    EXPECT_EQ(Sent(":skip").size(), 2u);
    EXPECT_EQ(prefs->shopClosedWithoutPurchasingCount(), 2);
}

// The targets follow |distance down - half height - 30| from the anchors in MakeShop. Money: 500 -
// 100 - 30 = 370; Diamond: 1200 - 150 - 30 = 1020; Ticket: 2000 - 50 - 30 = 1920. Indexes 0, 4 and
// -1 land on Top.
TEST_F(ScreenTest, OpeningByIndexScrollsToItsSection) {
    SpendTheHints();
    struct Case {
        int index;
        float target;
    };
    for (const Case& c :
         std::vector<Case>{{1, 370.0f}, {2, 1020.0f}, {3, 1920.0f}, {0, 30.0f}, {4, 30.0f}, {-1, 30.0f}}) {
        shop->OpenAndScrollByIndex(c.index);
        Frames(1.3f);
        EXPECT_NEAR(ContentY(), c.target, 0.01f) << c.index;
        CloseFully();
    }
}

TEST_F(ScreenTest, TheCheckerStopsTheScrollWhereItStands) {
    SpendTheHints();
    RectChecker* checker = shop->rectChecker.Get();
    GameObject* follower = GameObject::Create("follower", content);
    GameObject* target = GameObject::Create("target");
    // The follower moves with the content, while the target has no parent and stays 200 units
    // higher. Ticket lies at 1920, so the two meet long before the scroll would end by itself.
    target->transform()->SetPosition(follower->transform()->position() + engine::Vector3(0, 200, 0));
    checker->follower = follower->transform();
    checker->target = target->transform();
    shop->OnOpen(ShopPart::Ticket, false);
    Frames(2.0f);
    EXPECT_GE(ContentY(), 200.0f);
    // The stop falls on a frame, so the content may pass 200 by a frame's travel; the range leaves
    // room for that.
    EXPECT_LT(ContentY(), 300.0f);
    EXPECT_FALSE(checker->enabled());
    EXPECT_EQ(engine::Tweens::KillById(IAPShop::kScrollTweenId), 0);
}

TEST_F(ScreenTest, ASectionWithoutAnchorOpensWithoutScrolling) {
    SpendTheHints();
    // MakeShop adds Ticket last, so pop_back drops exactly that anchor. The second shop gets the
    // shortened list while inactive, before its first activation.
    shop->shopPartGroups.pop_back();  // Ticket
    GameObject* fresh = GameObject::CreateWith<engine::RectTransform>("fresh shop", panel->transform()->parent());
    fresh->SetActive(false);
    auto* other = fresh->AddComponent<IAPShop>();
    other->shopPartGroups = shop->shopPartGroups;
    other->scrollContent = content;
    other->panel = panel;
    other->panelFader = fader;
    other->iapCanvas = canvas;
    fresh->SetActive(true);
    other->OnOpen(ShopPart::Ticket, true);
    EXPECT_TRUE(other->IsShopOpen());
    EXPECT_EQ(log.Count("has no anchor"), 1);
    Frames(1.3f);
    EXPECT_EQ(ContentY(), 0.0f);
}

TEST_F(ScreenTest, TheMoneyHintWinsOverARequestedSectionOncePerInstall) {
    prefs->SetClaimedFreeDiamondCount(1);
    // 20 diamonds exactly cover the pack's cost, and the claim count set above keeps the diamond
    // hint out of the choice.
    IdleInventory::EarnMoney(20, diamond);
    shop->OnOpen(ShopPart::Ticket, false);
    EXPECT_EQ(shop->tutorialType, ShopTutorialType::Money);
    EXPECT_TRUE(prefs->isShopMoneyTutorialShowed());
    EXPECT_EQ(hand->transform()->parent(), shop->moneyTutorialPoint.Get());
    EXPECT_EQ(hand->transform()->localPosition(), engine::Vector3::zero);
    EXPECT_TRUE(hand->gameObject()->activeSelf());
    // The hand is shown at once, but its component stays off for about a second: still off after
    // 0.9 s, on by 1.1 s.
    EXPECT_FALSE(hand->enabled());
    Frames(0.9f);
    EXPECT_FALSE(hand->enabled());
    Frames(0.2f);
    EXPECT_TRUE(hand->enabled());
    Frames(0.3f);
    EXPECT_NEAR(ContentY(), 370.0f, 0.01f);  // Money, not Ticket

    pack.offer->OnBuyButtonClicked();
    EXPECT_EQ(shop->tutorialType, ShopTutorialType::None);
    EXPECT_FALSE(hand->gameObject()->activeSelf());
    CloseFully();

    // The diamonds are topped up so that the pack is affordable again; what holds the hint back
    // now is the saved flag, and Ticket gets its scroll.
    IdleInventory::EarnMoney(20, diamond);
    shop->OnOpen(ShopPart::Ticket, false);  // saved: not again
    EXPECT_EQ(shop->tutorialType, ShopTutorialType::None);
    Frames(1.3f);
    EXPECT_NEAR(ContentY(), 1920.0f, 0.01f);
    CloseFully();
    shop->OnOpen(ShopPart::Ticket, true);
    EXPECT_EQ(shop->tutorialType, ShopTutorialType::None);
}

// That this hint is over is remembered by the shop object, not in the saved data: the same shop
// does not show it twice, while a rebuilt one with the claim still unused does.
TEST_F(ScreenTest, TheDiamondHintEndsOnTheClaimOrTheFirstCloseAndReturnsNextRun) {
    prefs->SetIsShopMoneyTutorialShowed(true);
    shop->Open();
    EXPECT_EQ(shop->tutorialType, ShopTutorialType::Diamond);
    EXPECT_EQ(hand->transform()->parent(), shop->diamondTutorialPoint.Get());
    Frames(1.3f);
    EXPECT_NEAR(ContentY(), 1020.0f, 0.01f);
    CloseFully();
    EXPECT_EQ(shop->tutorialType, ShopTutorialType::None);
    EXPECT_FALSE(hand->gameObject()->activeSelf());

    shop->Open();  // the same run: over
    EXPECT_EQ(shop->tutorialType, ShopTutorialType::None);
    Frames(1.3f);
    EXPECT_NEAR(ContentY(), 30.0f, 0.01f);
    CloseFully();

    // A later run (a fresh screen), the claim still unused: the hint again, ended by the claim.
    GameObject* root = shop->gameObject()->transform()->parent()->gameObject();
    // Destroying the root takes the content and its offers along, so the shop and the free offer
    // are both built anew and linked again.
    engine::Object::Destroy(root);
    Frame();
    MakeShop();
    free = MakeOffer("free", content);
    shop->diamondOffer = free.offer;
    Frame();
    shop->Open();
    EXPECT_EQ(shop->tutorialType, ShopTutorialType::Diamond);
    free.offer->OnBuyButtonClicked();
    EXPECT_EQ(shop->tutorialType, ShopTutorialType::None);
    EXPECT_TRUE(shop->isDiamondTutorialFinished());
    EXPECT_FALSE(hand->gameObject()->activeSelf());
}

// The band first reaches 5000 to both sides, so the hand is inside it while the hint starts.
// Moving the upper bound to -6000 puts the hand outside without touching it, and the next frame
// ends the hint.
TEST_F(ScreenTest, TheHandLeavingItsBandEndsTheCurrentHint) {
    prefs->SetIsShopMoneyTutorialShowed(true);
    GameObject* upper = GameObject::Create("upper");
    upper->transform()->SetPosition(engine::Vector3(0, 5000, 0));
    GameObject* down = GameObject::Create("down");
    down->transform()->SetPosition(engine::Vector3(0, -5000, 0));
    hand->upper = upper->transform();
    hand->down = down->transform();
    shop->Open();
    Frames(1.5f);
    ASSERT_EQ(shop->tutorialType, ShopTutorialType::Diamond);
    upper->transform()->SetPosition(engine::Vector3(0, -6000, 0));
    Frame();
    EXPECT_EQ(shop->tutorialType, ShopTutorialType::None);
    EXPECT_TRUE(shop->isDiamondTutorialFinished());
    EXPECT_FALSE(hand->gameObject()->activeSelf());
}

// Adds the shop button with its ShopOpener. readyCount is the number of pulses owed, capped at 2
// and lowered as pulses end; isAnimating tells whether the button is moving, which owed pulses
// alone do not imply.
class OpenerTest : public ScreenTest {
protected:
    ShopOpener* opener = nullptr;
    GameObject* button = nullptr;
    FakeMiniGame* miniGame = nullptr;

    void SetUp() override {
        ScreenTest::SetUp();
        miniGame = GameObject::Create("mini game")->AddComponent<FakeMiniGame>();
        button = GameObject::Create("shop button");
        button->SetActive(false);
        opener = button->AddComponent<ShopOpener>();
        opener->scaleTransform = button->transform();
        opener->moneyOffer = pack.offer;
        opener->motorMiniGameManager = miniGame;
        button->SetActive(true);
    }
    float Scale() const { return button->transform()->localScale().x; }
    // Frames until the button is still again; the pulses that ended on the way.
    int PulsesUntilStill() {
        int pulses = 0;
        for (int i = 0; i < 600 && opener->isAnimating(); ++i) {
            const int owed = opener->readyCount();
            Frame();
            // A pulse is owed until it ends, so a drop in readyCount across a frame marks one
            // finished pulse.
            if (opener->readyCount() < owed) ++pulses;
        }
        return pulses;
    }
};

// With 19 diamonds a pulse is queued but not played, as the pack costs 20; the twentieth makes it
// affordable and starts the button.
TEST_F(OpenerTest, DiamondArrivalsPulseTheButtonAtMostTwiceWhenThePackIsAffordable) {
    IdleInventory::EarnMoney(19, diamond);  // short of the pack: queued, no pulse
    EXPECT_FALSE(opener->isAnimating());
    EXPECT_EQ(opener->readyCount(), 1);
    IdleInventory::EarnMoney(1, diamond);
    EXPECT_TRUE(opener->isAnimating());
    EXPECT_EQ(opener->readyCount(), 2);
    Frames(0.16f);
    EXPECT_NEAR(Scale(), 1.17f, 0.01f);  // linear, up in 0.16 s
    Frames(0.08f);
    // 0.08 s past the peak is halfway down: 1 + 0.17 / 2 = 1.085.
    EXPECT_NEAR(Scale(), 1.085f, 0.02f);
    // Further arrivals leave the count at its cap. The first pulse is still running, 0.24 s into
    // 0.32 s, so it is counted below together with the second.
    IdleInventory::EarnMoney(1, diamond);
    IdleInventory::EarnMoney(1, diamond);
    EXPECT_EQ(opener->readyCount(), 2);
    EXPECT_EQ(PulsesUntilStill(), 2);
    EXPECT_EQ(opener->readyCount(), 0);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(OpenerTest, TheMiniGameClaimAsksForThePulsesCappedAfterAMoment) {
    IdleInventory::EarnMoney(20, diamond);
    PulsesUntilStill();
    miniGame->claimHidden.Raise();
    Frames(0.25f);
    EXPECT_FALSE(opener->isAnimating());
    Frames(0.1f);
    EXPECT_TRUE(opener->isAnimating());
    EXPECT_EQ(opener->readyCount(), 2);
    EXPECT_EQ(PulsesUntilStill(), 2);

    // Raising the count does not start the button: 5 is cut to 2, and it stays still until
    // OnComplete takes up what is owed.
    opener->IncreaseReadyCount(5);
    EXPECT_EQ(opener->readyCount(), 2);
    EXPECT_FALSE(opener->isAnimating());
    opener->OnComplete();
    EXPECT_TRUE(opener->isAnimating());

    button->SetActive(false);  // no longer listening
    miniGame->claimHidden.Raise();
    // Deactivating the button takes its handler off the event, so the raise above reaches nobody.
    EXPECT_EQ(miniGame->claimHidden.handlerCount(), 0u);
}

}  // namespace
}  // namespace hud_testing
