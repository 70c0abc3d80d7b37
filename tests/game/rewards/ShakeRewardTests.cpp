/*
 * Tests the shake reward from the opener's countdown through dealing, picking and claiming, with
 * random draws, acceleration and advertisement answers all scripted. SetUp fills the remote table
 * and builds the opener, the shake screen and three cards before the controller starts. A usual
 * test calls Ready to let the countdown run out, scripts the draws, then calls Open, Pick and
 * Claim. Draws have to be scripted before the call that deals, since dealing uses them up in
 * order: first the set, then the order of its cards.
 */
#include <gmock/gmock.h>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevice.h"
#include "engine/storage/SaveSystem.h"
#include "game/rewards/claims/ShakeRewardController.h"
#include "game/state/managers/GameManager.h"
#include "game/state/remote/RemoteConfigData.h"
#include "tests/game/rewards/ClaimTestSupport.h"

namespace claim_testing {
namespace {

using ZorvStudio::RemoteConfigs::RemoteConfigData;
using ZorvStudio::RemoteConfigs::ShakeRewardGroup;
using ZorvStudio::RemoteConfigs::ShakeRewardObject;
using Group = std::vector<std::vector<ShakeRewardObject>>;

// Keeps each helper grant in a list in place of carrying it out, so a test can check kind, vehicle
// and value without a helper having to exist in the level.
class RecordingShake : public ShakeRewardController {
public:
    using ShakeRewardController::HelperGrant;
    std::vector<HelperGrant> helpers;

protected:
    void EarnHelper(const HelperGrant& grant) override { helpers.push_back(grant); }
};

// Builds a table entry from the two values the tests care about and leaves the third at 0.
ShakeRewardObject Card(RewardType type, int value) { return ShakeRewardObject{{type, value, 0}}; }

// Adds the shake screen beside the claim panel that the base fixture provides. Three cards are
// built while the factory sets hold two entries each, so an ordinary deal leaves the third card
// hidden.
class ShakeTest : public ClaimTest {
protected:
    RecordingShake* shake = nullptr;
    ShakeRewardButton* opener = nullptr;
    engine::Button* openerButton = nullptr;
    engine::GameObject* clock = nullptr;
    engine::Animator* animator = nullptr;
    ZorvStudio::PanelFader* screen = nullptr;
    std::vector<ShakeReward*> cards;

    // Three factory groups of one set each; the café has none.
    void SetUp() override {
        ClaimTest::SetUp();
        // The table is emptied first so that only these groups count, and it is filled before the
        // controller is activated. The groups with ratio 1 and 3 hold one set each, while the one
        // with ratio 6 holds two, whose money cards of 300 and 301 show which set was dealt.
        auto& table = RemoteConfigData::Configs().shakeRewardDictionary;
        table.clear();
        table.Set(RoomType::Factory,
                  {ShakeRewardGroup(1, Group{{Card(RewardType::Money, 100), Card(RewardType::Thor, 45)}}),
                   ShakeRewardGroup(3, Group{{Card(RewardType::Money, 200), Card(RewardType::GoldPizza, 40)}}),
                   ShakeRewardGroup(6, Group{{Card(RewardType::Money, 300), Card(RewardType::FreeCash, 300)},
                                             {Card(RewardType::Money, 301), Card(RewardType::Vacuumer, 60)}})});
        // MakeScreen leaves the fader of the screen it built in the shared member, so the claim
        // panel's fader is kept here and put back once the new one has been stored in screen.
        ZorvStudio::PanelFader* claimFader = fader;

        engine::RectTransform* hud = Rect("ShakeOpener", canvas);
        opener = hud->gameObject()->AddComponent<ShakeRewardButton>();
        opener->timeText = Rect("Time", hud)->gameObject()->AddComponent<engine::TextMeshProUGUI>();
        opener->backImage = hud->gameObject()->AddComponent<engine::Image>();
        openerButton = hud->gameObject()->AddComponent<engine::Button>();
        opener->openerButton = openerButton;
        clock = Rect("Clock", hud)->gameObject();
        auto* timer = hud->gameObject()->AddComponent<ZorvStudio::TimerElement>();

        shake = MakeScreen<RecordingShake>("ShakeScreen", false);
        screen = fader;
        fader = claimFader;
        shake->claimPanel = panel;
        // Panel and controller refer to each other: the controller opens the panel, and the
        // panel's claim goes back to the controller.
        panel->rewardController = shake;
        shake->shakeRewardButton = opener;
        shake->timerElement = timer;
        shake->clockObject = clock;
        engine::Transform* content = screen->panel.Get();
        auto* side = content->gameObject()->AddComponent<ShakePanelController>();
        animator = content->gameObject()->AddComponent<engine::Animator>();
        auto controllerAsset = engine::AnimatorController::Create("Shake");
        // The parameter has to exist under this exact name, as Shaking reads it and the shake test
        // resets it by name.
        controllerAsset->AddBool("IsShaking");
        animator->SetController(controllerAsset);
        side->animator = animator;
        side->controller = shake;
        shake->shakePanelController = side;
        for (int i = 0; i < 3; ++i) {
            engine::RectTransform* r = Rect("Card" + std::to_string(i), content);
            auto* card = r->gameObject()->AddComponent<ShakeReward>();
            card->button = r->gameObject()->AddComponent<engine::Button>();
            card->child = Rect("Face", r)->gameObject();
            card->topObject = Rect("Ad", r)->gameObject();
            card->valueText = Rect("Value", r)->gameObject()->AddComponent<engine::TextMeshProUGUI>();
            shake->shakeRewards.emplace_back(card);
            // The card objects are also the panel's close group, in the same order as the cards.
            side->closeGroups.emplace_back(r->gameObject());
            cards.push_back(card);
        }
        // Switched on only after the cards and the side panel are linked; the frame that follows
        // lets the controller start.
        shake->gameObject()->SetActive(true);
        Frame();
    }

    // The countdown begins at about two minutes, so 121 seconds takes it past the end with a
    // second to spare.
    void Ready() { Seconds(121.0f); }
    // Calls the controller directly and not through the opener button. The second afterwards lets
    // the screen appear and the cards be dealt before anything is read.
    void Open() {
        shake->OpenShakePanel();
        Seconds(1.0f);
    }
    static void Accelerate(engine::Vector3 g) { engine::Input::device()->SetAcceleration(g); }
    bool Shaking() const { return animator->GetBool("IsShaking"); }

    // Card texts on screen, in card order.
    std::vector<std::string> Shown() const {
        // Hidden cards are left out, so a position in the result matches a card index only while
        // no earlier card is hidden.
        std::vector<std::string> out;
        for (ShakeReward* c : cards)
            if (c->gameObject()->activeSelf()) out.push_back(c->valueText->text());
        return out;
    }
    // Picks the first card and answers its advertisement.
    void Pick(bool earned, int card = 0) {
        // The frame between the click and the answer gives the advertisement time to be under way
        // before it is finished. With earned true the claim panel follows, and Claim can be called
        // next.
        cards[static_cast<size_t>(card)]->OnClick();
        Frame();
        ads->Finish(earned);
        Seconds(1.0f);
    }
    void Claim() {
        panel->OnClaimButtonClicked();
        Seconds(1.0f);
    }
    // The fallback of -1 keeps a room that was never saved apart from one saved as 0.
    int Counter() const { return engine::SaveSystem::Store().Load<int>("Factory_shake_reward", -1); }
};

// One second in, the text must start with 01:5, the button is locked and no show event has gone
// out for any room. Another 120 seconds brings the total to 121, where the opener unlocks, hides
// its clock and sends the show event exactly once.
TEST_F(ShakeTest, TheOpenerCountsDownToGet) {
    Seconds(1.0f);
    EXPECT_THAT(opener->timeText->text(), ::testing::StartsWith("01:5"));
    EXPECT_TRUE(clock->activeSelf());
    EXPECT_FALSE(openerButton->interactable());
    EXPECT_EQ(opener->backImage->color(), opener->disabledColor);
    EXPECT_EQ(Count("shake:offer:rewarded:show"), 0);
    Seconds(120.0f);
    EXPECT_EQ(opener->timeText->text(), "GET!");
    EXPECT_FALSE(clock->activeSelf());
    EXPECT_TRUE(openerButton->interactable());
    EXPECT_EQ(opener->backImage->color(), opener->enabledColor);
    EXPECT_EQ(Count("factory:shake:offer:rewarded:show"), 1);
}

// The first factory group holds a Thor card of 45. It is shown as a super worker and granted as
// one, with the value still 45 and no vehicle type. The update message stays at one after the
// claim, so the conversion is not run again.
TEST_F(ShakeTest, VehicleCardsBecomeSuperWorkersOnce) {
    Ready();
    engine::Random::ScriptIntDraws({0, 0});  // the only set, then no swap
    Open();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"$100", "SUPER WORKER"}));
    EXPECT_EQ(log.Count("Shake reward dictionary updated."), 1);
    EXPECT_TRUE(cards[1]->topObject->activeSelf());
    Pick(true, 1);
    Claim();
    EXPECT_EQ(shake->helpers, (std::vector<RecordingShake::HelperGrant>{
                                  {RecordingShake::HelperGrant::Kind::SuperWorker, VehicleType::None, 45}}));
    EXPECT_EQ(log.Count("Shake reward dictionary updated."), 1);
}

// The value 250 shows up in the money text alone; the other types have fixed texts. Ticket and
// None succeed with an empty text, which differs from Vehicle and VipFactory, where the call
// returns false because no text exists.
TEST(ShakeCardText, ReadsByType) {
    const std::vector<std::pair<RewardType, std::string>> table = {{RewardType::Money, "$250"},
                                                                   {RewardType::FreeCash, "FREE CASH"},
                                                                   {RewardType::SuperWorker, "SUPER WORKER"},
                                                                   {RewardType::GoldPizza, "GOLD PIZZA"},
                                                                   {RewardType::Hoverboard, "HOVER BOARD"},
                                                                   {RewardType::Thor, "THOR"},
                                                                   {RewardType::Boots, "BOOTS"},
                                                                   {RewardType::Vacuumer, "MONEY VACUUMER"},
                                                                   {RewardType::Ticket, ""},
                                                                   {RewardType::None, ""}};
    for (const auto& [type, text] : table) {
        // Starts as a text no type produces, so the rows that expect an empty string prove that
        // the call wrote it.
        std::string got = "?";
        EXPECT_TRUE(ShakeReward::CardText(type, 250, got));
        EXPECT_EQ(got, text);
    }
    std::string got;
    EXPECT_FALSE(ShakeReward::CardText(RewardType::Vehicle, 1, got));
    EXPECT_FALSE(ShakeReward::CardText(RewardType::VipFactory, 1, got));
}

TEST_F(ShakeTest, ARoomWalksItsGroupsInOrderThenDrawsByRatio) {
    std::vector<std::string> firsts;
    for (int i = 0; i < 3; ++i) {
        // The wait is needed in each round because a claim starts the countdown again. The claim
        // also drops the room's group, so the next opening moves on to the next one.
        Ready();
        engine::Random::ScriptIntDraws({0, 0});
        Open();
        firsts.push_back(Shown().at(0));
        Pick(true);
        Claim();
        EXPECT_TRUE(shake->createdGroups().empty());
    }
    EXPECT_EQ(firsts, (std::vector<std::string>{"$100", "$200", "$300"}));
    EXPECT_EQ(Counter(), 3);

    // Ratios 1, 3, 6: r 0 is group 1, 1 to 3 group 2, 4 to 9 group 3.
    const std::vector<std::pair<int, int>> draws = {{0, 1}, {1, 3}, {3, 3}, {4, 6}, {9, 6}};
    // The draws sit on the edges of the running totals 1, 4 and 10: 3 is still below 4 and gives
    // ratio 3, while 4 is not and falls through to ratio 6.
    for (auto [r, ratio] : draws) {
        engine::Random::ScriptIntDraws({r});
        auto group = shake->GetRandomGroup(RoomType::Factory);
        ASSERT_TRUE(group);
        EXPECT_EQ(group->ratio, ratio) << "r " << r;
    }
    // Drawing by ratio leaves the saved counter alone; it moves only during the walk through the
    // groups.
    EXPECT_EQ(Counter(), 3);
    EXPECT_FALSE(shake->GetRandomGroup(RoomType::Cafe));

    auto& factory = *RemoteConfigData::Configs().shakeRewardDictionary.Find(RoomType::Factory);
    // The loop writes to the table itself. With a total of 0 there is nothing to draw from, so no
    // group comes back. A new controller is made after the change because the existing one started
    // with the old ratios, and the saved counter of 3 already puts it past the walk.
    for (auto& g : factory) g.ratio = 0;
    auto* fresh = engine::GameObject::Create("Fresh")->AddComponent<ShakeRewardController>();
    Frame();
    EXPECT_FALSE(fresh->GetRandomGroup(RoomType::Factory));
}

TEST_F(ShakeTest, ExitingOrShakingAgainKeepsTheGroupAndRedealsIt) {
    // A saved counter of 2 makes the third group the next in the walk, the only one with two sets
    // to tell apart. Opening it moves the counter to 3.
    engine::SaveSystem::Store().Save<int>("Factory_shake_reward", 2);
    Ready();
    engine::Random::ScriptIntDraws({0, 0});
    Open();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"$300", "FREE CASH"}));
    shake->OnExitButtonTapped();
    Seconds(1.0f);
    EXPECT_EQ(Count("factory:shake:offer:rewarded:skip"), 1);
    EXPECT_FALSE(screen->panel->gameObject()->activeSelf());

    // The kept group is not drawn again, so the first number picks the set and the second the
    // swap. Had a new group been drawn, the first number would have been spent on it.
    engine::Random::ScriptIntDraws({1, 1});  // the other set, its two cards swapped
    Open();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"MONEY VACUUMER", "$301"}));
    EXPECT_EQ(Counter(), 3);

    engine::Random::ScriptIntDraws({0, 1});
    shake->OnShakeAgainTapped();
    // The cards vanish at once, are still hidden after 6 frames and are back after 12, so the new
    // deal comes between 0.1 and 0.2 seconds after the tap.
    EXPECT_TRUE(Shown().empty());
    Seconds(0.1f);
    EXPECT_TRUE(Shown().empty());
    Seconds(0.1f);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"FREE CASH", "$300"}));
    // Three deals have been made by now, yet one group is kept, since dealing again reuses the
    // stored one.
    EXPECT_EQ(shake->createdGroups().size(), 1u);
}

TEST_F(ShakeTest, AShakeCountsFromASquaredAccelerationOfFive) {
    Ready();
    Open();
    Accelerate({1.0f, 1.9974984f, 0.0f});  // 4.99
    Frame(3);
    EXPECT_FALSE(Shaking());
    // The squares are 1 and 4, exactly 5 in total, so the limit itself counts as a shake.
    Accelerate({1.0f, 2.0f, 0.0f});
    Frame();
    EXPECT_TRUE(Shaking());
    // The listener is gone after one shake.
    animator->SetBool("IsShaking", false);
    Frame(3);
    EXPECT_FALSE(Shaking());
}

// An unearned answer sends the skip event but leaves the shake screen up and the claim locked.
// Time must run again afterwards, because it is stopped while the advertisement is showing.
TEST_F(ShakeTest, AFailedAdvertisementSkipsAndTheScreenStays) {
    Ready();
    Open();
    Pick(false);
    EXPECT_EQ(Count("factory:shake:offer:rewarded:skip"), 1);
    EXPECT_TRUE(screen->panel->gameObject()->activeSelf());
    EXPECT_FALSE(panel->isClaimable());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ShakeTest, AWatchedAdvertisementOpensTheClaimAndTheClaimGrantsOnce) {
    Ready();
    engine::Random::ScriptIntDraws({0, 0});
    Open();
    cards[0]->OnClick();
    // Time stops in the click itself, before any frame has run.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Frame();
    ads->Finish(true);
    ads->Finish(true);  // a doubled answer
    Seconds(1.0f);
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(panel->isClaimable());
    EXPECT_FALSE(screen->panel->gameObject()->activeSelf());
    EXPECT_EQ(shake->shakeRewardObject().value, 100);

    // Read after the advertisement and before the claims, so the difference shows what the claims
    // paid. Claiming twice must add 100 and not 200.
    const int start = Money();
    Claim();
    Claim();
    EXPECT_EQ(Money() - start, 100);
    // After the claim everything is reset for the next round: the cards are locked, the group is
    // dropped and the opener counts down from the start again.
    for (ShakeReward* c : cards) EXPECT_FALSE(c->button->interactable());
    EXPECT_TRUE(shake->createdGroups().empty());
    EXPECT_THAT(opener->timeText->text(), ::testing::StartsWith("01:5"));
    EXPECT_FALSE(openerButton->interactable());
    EXPECT_EQ(Count("factory:shake:offer:rewarded:no_level"), 1);
}

// The reward does not depend on analytics: the 100 is still paid, while no event with shake in its
// name is sent and the log asks for the key. Money is read before the pick, so the total covers
// the advertisement step too.
TEST_F(ShakeTest, WithoutAnItemIdTheClaimGrantsAndSendsNothing) {
    shake->itemId.clear();
    Ready();
    engine::Random::ScriptIntDraws({0, 0});
    Open();
    const int start = Money();
    Pick(true);
    Claim();
    EXPECT_EQ(Money() - start, 100);
    EXPECT_EQ(Count("shake"), 0);
    EXPECT_TRUE(log.Contains("You must enter analyticKey"));
}

TEST_F(ShakeTest, CardsNoScreenCanShowAndRoomsWithoutGroupsAreTold) {
    auto* game = Game::Scripts::Managers::GameManager::Instance();
    // The new controller uses the same cards and screen, so the one from SetUp is switched off to
    // keep it from acting on them as well.
    shake->gameObject()->SetActive(false);
    RemoteConfigData::Configs().shakeRewardDictionary.Set(
        RoomType::Cafe, {ShakeRewardGroup(1, Group{{Card(RewardType::Money, 1), Card(RewardType::VipCafe, 2),
                                                    Card(RewardType::Money, 3), Card(RewardType::Money, 4)}})});
    auto* fresh = engine::GameObject::Create("Fresh")->AddComponent<ShakeRewardController>();
    for (ShakeReward* c : cards) fresh->shakeRewards.emplace_back(c);
    fresh->panelFader = screen;
    Frame();
    game->currentRoom = RoomType::Cafe;
    for (int i = 0; i < 2; ++i) {
        // The first draw picks the only set. The next three, 0, 1 and 2, leave each position where
        // it is. Four entries meet three cards: $1 and $3 are shown, the entry between them has no
        // text and stays hidden, and $4 has no card left.
        engine::Random::ScriptIntDraws({0, 0, 1, 2});  // the set as listed
        fresh->OpenShakePanel();
        Seconds(1.0f);
        EXPECT_EQ(Shown(), (std::vector<std::string>{"$1", "$3"})) << "the café card stays hidden";
        fresh->OnExitButtonTapped();
        Seconds(1.0f);
    }
    // Two openings dealt the same set, but the message about the surplus entry is logged once.
    EXPECT_EQ(log.Count("the extra rewards are not dealt"), 1);
    game->currentRoom = RoomType::DCafe;
    // This room has no entry in the table, so no draws are scripted. The screen opens empty both
    // times and the missing group is logged only once.
    for (int i = 0; i < 2; ++i) {
        fresh->OpenShakePanel();
        Seconds(1.0f);
        EXPECT_TRUE(Shown().empty());
        fresh->OnExitButtonTapped();
        Seconds(1.0f);
    }
    EXPECT_EQ(log.Count("has no shake group to draw"), 1);
}

}  // namespace
}  // namespace claim_testing
