/*
 * Checks how a reward screen fills the shared claim panel and how it pays out what was claimed.
 * Filling picks a row by reward type and a picture by item level; a claim goes from the panel's
 * button back to the screen, which either credits money, hands a helper to the reward manager or
 * logs a refusal. The test screens record their claims and helper grants, so the checks read those
 * records, the wallet and the log. A parameter table runs the shake and daily routes over many
 * reward types, since the two do not accept the same ones.
 */
#include "tests/game/rewards/ClaimTestSupport.h"

namespace claim_testing {
namespace {

using Grant = RecordingController::HelperGrant;
using Kind = Grant::Kind;

class RewardControllerTest : public ClaimTest {
protected:
    // One flat list in creation order: the three money pictures are 0 to 2 and the two free cash
    // pictures follow as 3 and 4.
    std::vector<engine::Image*> pictures;  // money 0..2, free cash 0..1

    void SetUp() override {
        ClaimTest::SetUp();
        // Adds one designer row with its own pictures. The order of the calls below fixes the
        // indexes the tests expect, so a new row belongs at the end.
        auto row = [this](RewardType type, std::string top, std::string bot, int count) {
            RewardController::RewardVariable v{type, std::move(top), std::move(bot), {}};
            for (int i = 0; i < count; ++i) {
                auto* image = Rect("Picture" + std::to_string(pictures.size()), panel->transform())
                                  ->gameObject()
                                  ->AddComponent<engine::Image>();
                pictures.push_back(image);
                v.images.emplace_back(image);
            }
            controller->rewardVariables.push_back(std::move(v));
        };
        row(RewardType::Money, "MONEY", "CLAIM", 3);
        row(RewardType::FreeCash, "FREE CASH", "GET IT", 2);
    }

    // Returns every enabled picture, not just the first, so comparing with a single index also
    // catches a picture left on by an earlier fill.
    std::vector<int> PicturesOn() const {
        std::vector<int> on;
        for (size_t i = 0; i < pictures.size(); ++i)
            if (pictures[i]->enabled()) on.push_back(static_cast<int>(i));
        return on;
    }
};

TEST_F(RewardControllerTest, FillsThePanelWithExactlyOnePicture) {
    controller->SetRelatedVariables(RewardType::Money, 250, 2);
    // Money shows its amount in place of the row's top text, while free cash, filled with the same
    // 250, keeps its own wording.
    EXPECT_EQ(panel->topText->text(), "$250");
    EXPECT_EQ(panel->bottomText->text(), "CLAIM");
    EXPECT_EQ(PicturesOn(), std::vector<int>{2});

    controller->SetRelatedVariables(RewardType::FreeCash, 250, 1);
    EXPECT_EQ(panel->topText->text(), "FREE CASH");
    EXPECT_EQ(panel->bottomText->text(), "GET IT");
    // Free cash starts at index 3, so level 1 is picture 4. Picture 2 from the money fill has to
    // be off again.
    EXPECT_EQ(PicturesOn(), std::vector<int>{4});

    // Designer data without a row or a picture: logged, shown with no picture.
    controller->SetRelatedVariables(RewardType::GoldPizza, 3, 0);
    EXPECT_TRUE(PicturesOn().empty());
    // The money row exists but has pictures for levels 0 to 2 only. The text is still filled in
    // and just the picture is left out.
    controller->SetRelatedVariables(RewardType::Money, 10, 7);
    EXPECT_TRUE(PicturesOn().empty());
    EXPECT_EQ(panel->topText->text(), "$10");
    EXPECT_EQ(log.Count("no claim panel row for gold_pizza", engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count("no picture at item level 7", engine::LogLevel::Error), 1);
}

// One row of the grant table: the reward, the route it takes and everything expected to come of
// it. A refused reward credits nothing and hands over no helper.
struct Dispatch {
    const char* label;
    RewardType type;
    bool shake;
    int money;                   // credited
    std::vector<Grant> helpers;  // handed to the reward manager
    bool rejected = false;
};

// The base fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DispatchTest : public RewardControllerTest, public ::testing::WithParamInterface<Dispatch> {};

TEST_P(DispatchTest, GrantsByType) {
    const Dispatch& d = GetParam();
    // The balance is compared as a difference, so the test does not depend on what the wallet
    // holds at the start.
    const int start = Money();
    RewardObject item{d.type, 45, 0};
    if (d.shake)
        controller->EarnShakeReward({item}, {});
    else
        controller->EarnDailyReward({item}, {});
    Seconds(1.0f);
    EXPECT_EQ(Money() - start, d.money);
    EXPECT_EQ(controller->helpers, d.helpers);
    // None and Ticket grant nothing yet must not log a refusal, which sets them apart from the
    // rejected rows.
    EXPECT_EQ(log.Count("cannot be granted", engine::LogLevel::Error), d.rejected ? 1 : 0);
}

using VT = VehicleType;
// All rows grant an amount of 45, which appears either as money or in the helper grant. Boots are
// the telling pair: accepted from the shake screen, refused from the daily one. The last row casts
// 40 to a reward type to cover a value outside the table. The labels become test names, so they
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Claims, DispatchTest,
    ::testing::Values(
        Dispatch{"ShakeMoney", RewardType::Money, true, 45, {}},
        Dispatch{"DailyFreeCash", RewardType::FreeCash, false, 45, {}},
        Dispatch{"ShakeNone", RewardType::None, true, 0, {}}, Dispatch{"DailyTicket", RewardType::Ticket, false, 0, {}},
        Dispatch{"ShakeSuperWorker", RewardType::SuperWorker, true, 0, {{Kind::SuperWorker, VT::None, 45}}},
        Dispatch{"DailyGoldPizza", RewardType::GoldPizza, false, 0, {{Kind::GoldPizza, VT::None, 45}}},
        Dispatch{"ShakeHoverboard", RewardType::Hoverboard, true, 0, {{Kind::Vehicle, VT::Hoverboard, 45}}},
        Dispatch{"ShakeThor", RewardType::Thor, true, 0, {{Kind::Vehicle, VT::Thor, 45}}},
        Dispatch{"ShakeBoots", RewardType::Boots, true, 0, {{Kind::Vehicle, VT::Boots, 45}}},
        Dispatch{"ShakeVacuumer", RewardType::Vacuumer, true, 0, {{Kind::Vacuumer, VT::None, 45}}},
        Dispatch{"DailyThor", RewardType::Thor, false, 0, {{Kind::Vehicle, VT::Thor, 45}}},
        Dispatch{"DailyVacuumer", RewardType::Vacuumer, false, 0, {{Kind::Vacuumer, VT::None, 45}}},
        Dispatch{"DailyBoots", RewardType::Boots, false, 0, {}, true},
        Dispatch{"ShakeVehicle", RewardType::Vehicle, true, 0, {}, true},
        Dispatch{"DailyVipCafe", RewardType::VipCafe, false, 0, {}, true},
        Dispatch{"ShakeOutOfTable", static_cast<RewardType>(40), true, 0, {}, true}),
    [](const auto& info) { return std::string(info.param.label); });

// A screen that grants what it holds, as the shake and daily screens do.
class HoldingController : public RecordingController {
public:
    RewardObject reward;
    // Replaces the recording version of the handler, so it has to count the claim itself before
    // granting.
    void OnClaimPanelButtonClicked(const engine::Vector3& at) override {
        ++claims;
        EarnShakeReward({reward}, at);
    }
};

TEST_F(RewardControllerTest, AnUnsupportedClaimEndsAndClosesThePanel) {
    auto* holder = engine::GameObject::Create("Holder")->AddComponent<HoldingController>();
    holder->claimPanel = panel;
    holder->reward = {RewardType::PartyCustomer, 5, 0};
    // Linked directly instead of through SetRelatedVariables, so the panel's texts and pictures
    // play no part here.
    panel->rewardController = holder;
    panel->OpenClaimPopup();
    Seconds(1.0f);
    // The reward is refused, but the claim must still finish: the panel closes and holds nothing
    // claimable, so showing the other surface afterwards leaves the count at one.
    panel->OnClaimButtonClicked();
    Seconds(1.0f);
    EXPECT_EQ(holder->claims, 1);
    EXPECT_TRUE(log.Contains("party_customer"));
    EXPECT_FALSE(panel->isClaimable());
    EXPECT_FALSE(PanelShown());
    // Later surfaces find nothing pending.
    other->Show(false);
    Seconds(1.0f);
    EXPECT_EQ(holder->claims, 1);
}

}  // namespace
}  // namespace claim_testing

namespace claim_testing {
namespace {

// Two screens take turns on one panel, and filling it must point the panel at the screen that
// filled it. If the panel kept its first owner, one screen would count two claims and the other
// none.
TEST_F(RewardControllerTest, ASharedPanelGrantsToTheScreenThatFilledIt) {
    auto* second = engine::GameObject::Create("Second")->AddComponent<RecordingController>();
    second->claimPanel = panel;
    for (RecordingController* filler : {second, controller}) {
        filler->SetRelatedVariables(RewardType::Money, 5, 0);
        panel->OpenClaimPopup();
        Seconds(1.0f);
        panel->OnClaimButtonClicked();
        Seconds(1.0f);
    }
    EXPECT_EQ(second->claims, 1);
    EXPECT_EQ(controller->claims, 1);
}

}  // namespace
}  // namespace claim_testing
