// Paying the mini producer for the missing pizzas, its drop into the input storage, its pile and
// states, the developer panel's fields and the promotional settings.
#include <stdexcept>

#include "engine/platform/PlatformSystem.h"
#include "framework/ui/RangeInputField.h"
#include "game/carrying/IEditorPanel.h"
#include "tests/minigames/motorbike/MotorTestSupport.h"
#include "tests/support/game/FakeEditorPanel.h"

namespace motor_testing {
namespace {

// Sets up a single level whose advertisement count, ticket price and pizza amount the test
// chooses, and follows a payment from the popup to the storage. Open ends the producer zone's
// wait, which shows the popup. Options or OnButtonClicked then pay in steps. The last step hides
// the popup and turns the producer Active, and that state drops the pile into the storage and
// leaves the mode ready. Time has to be stepped in that order, since the popup's hide and the drop
// both run on delays.
class MotorPaymentTest : public MotorTest {
protected:
    // Level 1 with `ads` advertisements and a ticket price.
    void StartLevel(int ads, int tickets, int required = 10) {
        MotorLevelTable table;
        MotorLevelData data;
        data.requiredAmount = required;
        // Despite its name this field holds the number of advertisements to watch, and the next
        // one the ticket price. With 2 here the popup reads "0/2".
        data.rewardPizzaAmount = ads;
        data.ticketPizzaAmount = tickets;
        table.Set(1, data);
        RemoteConfigData::Configs().motorMiniGameLevels = table;
        Start();
    }
    void Open() {
        producerZone->onZoneWaitComplete.Raise();
        Frame();
    }
    std::string Progress() const { return popup->timerText->text(); }
    // Active lasts just as long as the drop, after which the producer turns Transparent. Ask soon
    // after the payment, not once the pizzas have landed.
    bool Paid() const { return producer->currentState == MaterialType::Active; }
};

// A step that is not the last fills the bar over 0.4 s and leaves the popup open. After the last
// one the popup hides at 0.5 s and the producer turns Active at 0.85 s.
TEST_F(MotorPaymentTest, TwoAdvertisementsPayStepByStepAndTheProgressSurvivesClosing) {
    StartLevel(2, 0);
    Open();
    EXPECT_EQ(popup->state, ZorvStudio::Popup::State::Showing);
    EXPECT_EQ(Progress(), "0/2");
    adOption->button->onClick.Raise();
    // Game time stands still while the advertisement is up and runs again once it finishes, earned
    // or not.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(ads->shows, 1);
    ads->Finish(true);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(adWatches, 1);
    EXPECT_EQ(Successes(), 1);
    EXPECT_EQ(ProducerEvents().back(), "factory:mini_producer:offer:rewarded:no_level");
    Seconds(0.2f);
    // Halfway through the 0.4 s fill towards 1/2, so a linear tween stands at 0.25. The tolerance
    // takes up frame steps.
    EXPECT_NEAR(popup->fillImage->fillAmount(), 0.25f, 0.03f);  // linear
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(popup->fillImage->fillAmount(), 0.5f);
    EXPECT_EQ(Progress(), "1/2");
    popup->closeButton->onClick.Raise();
    Frame();
    Open();
    EXPECT_EQ(Progress(), "1/2");
    EXPECT_FALSE(Paid());

    adOption->button->onClick.Raise();
    ads->Finish(true);
    // Both ways to pay lock with the last step, so nothing can be paid twice while the popup is
    // still on screen.
    EXPECT_FALSE(adOption->button->interactable());
    EXPECT_FALSE(ticketOption->button->interactable());
    EXPECT_EQ(mode->currentMiniGameCostType(), CostType::Rewarded);
    Seconds(0.45f);
    EXPECT_EQ(popup->state, ZorvStudio::Popup::State::Showing);
    Seconds(0.05f);  // 0.5 s
    EXPECT_EQ(popup->state, ZorvStudio::Popup::State::Hidden);
    EXPECT_FALSE(Paid());
    Seconds(0.35f);  // 0.85 s
    EXPECT_TRUE(Paid());
}

// Finish(false) stands for an advertisement closed early: time runs again, but no watch, step or
// event is counted.
TEST_F(MotorPaymentTest, AnUnearnedAdvertisementOnlyResumesTheGame) {
    StartLevel(2, 0);
    Open();
    adOption->button->onClick.Raise();
    ads->Finish(false);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(adWatches, 0);
    EXPECT_EQ(mode->claimCount(), 0);
    EXPECT_TRUE(ProducerEvents().size() == 1);  // only the level's show
}

// An unearned view leaves the count at 0/1. A single earned one then covers the whole price, and
// 0.9 s is just past the 0.85 s at which the producer turns Active.
TEST_F(MotorPaymentTest, WithOneAdvertisementNeededTheCountRestartsAtEachOpening) {
    StartLevel(1, 0);
    Open();
    EXPECT_EQ(Progress(), "0/1");
    adOption->button->onClick.Raise();
    ads->Finish(false);
    popup->closeButton->onClick.Raise();
    Open();
    EXPECT_EQ(Progress(), "0/1");
    adOption->button->onClick.Raise();
    ads->Finish(true);
    Seconds(0.9f);
    EXPECT_TRUE(Paid());
}

TEST_F(MotorPaymentTest, TicketsPayAtOnceOnlyWhenTheWalletHoldsThePrice) {
    StartLevel(2, 3);
    IdleInventory::EarnMoney(2, catalogue.ticket);
    Open();
    EXPECT_TRUE(ticketOption->button->gameObject()->activeSelf());
    EXPECT_FALSE(ticketOption->button->interactable());
    // Short at the click, whatever the button showed: nothing is paid or granted.
    ticketOption->button->SetInteractable(true);
    mode->OnButtonClicked(CostType::Ticket);
    EXPECT_EQ(IdleInventory::TotalTicket(), 2);
    EXPECT_FALSE(ticketOption->button->interactable());
    // A second is longer than the 0.85 s a payment takes to reach the producer, so a wrongly
    // granted one would show by now.
    Seconds(1.0f);
    EXPECT_FALSE(Paid());

    IdleInventory::EarnMoney(1, catalogue.ticket);
    // With the third ticket the wallet covers the price of 3. Tickets settle the whole price in
    // one step, although this level asks for two advertisements.
    mode->OnButtonClicked(CostType::Ticket);
    EXPECT_EQ(IdleInventory::TotalTicket(), 0);
    EXPECT_EQ(mode->currentMiniGameCostType(), CostType::Ticket);
    EXPECT_EQ(ProducerEvents().back(), "factory:mini_producer:offer:tck:no_level");
    Seconds(0.9f);
    EXPECT_TRUE(Paid());
}

TEST_F(MotorPaymentTest, AFreeTicketPriceHidesTheTicketOptionAndACostTypeOutOfRangeIsRefused) {
    StartLevel(2, 0);
    Open();
    EXPECT_FALSE(ticketOption->button->gameObject()->activeSelf());
    EXPECT_TRUE(adOption->button->gameObject()->activeSelf());
    // Two kinds of refusal: 12 is no cost type and throws, while Diamond is a valid value that is
    // ignored without a throw.
    EXPECT_THROW(mode->OnButtonClicked(static_cast<CostType>(12)), std::invalid_argument);
    mode->OnButtonClicked(CostType::Diamond);  // not a way to pay here
    EXPECT_EQ(ads->shows, 0);
    EXPECT_EQ(mode->claimCount(), 0);
}

TEST_F(MotorPaymentTest, LeavingTheProducerZoneClosesThePopupAndSkipsOnce) {
    StartLevel(2, 0);
    Open();
    producerZone->onZoneExit.Raise();
    // The popup is already hidden at the second exit, so it must not report another skip.
    producerZone->onZoneExit.Raise();
    EXPECT_EQ(popup->state, ZorvStudio::Popup::State::Hidden);
    EXPECT_EQ(Count(":mini_producer:offer:rewarded:skip"), 1);
}

// One drop of `missing` pizzas. A group pairs an amount with the seconds the whole drop takes, and
// `total` is the duration expected from that table. An empty `leaves` skips the check of the first
// departures.
struct DropCase {
    const char* label;
    int missing;
    std::vector<SpeedGroup> groups;
    std::vector<float> leaves;  // seconds after the drop starts, the first few
    float total;
};

class MotorDrop : public MotorPaymentTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(MotorDrop, PizzasLeaveThePileOnTheSpeedTableAndTheDropEndsAfterTheLastLanding) {
    const DropCase& c = GetParam();
    producer->speedGroups = c.groups;
    StartLevel(1, 0, c.missing);
    EXPECT_FLOAT_EQ(producer->DropDuration(c.missing), c.total);
    std::vector<float> leftAt;
    // Records when a pizza takes off, not when it lands, so the times can be compared with the
    // speed table.
    storage->inAirItemAdded.Attach([&](ResourceItem*) { leftAt.push_back(engine::Time::time()); });
    const float start = engine::Time::time();
    producer->SetActivity(MaterialType::Active);
    // This flag keeps the storage closed while the drop runs. It is released at T + 0.75 s, when
    // the last pizzas have landed.
    EXPECT_TRUE(storage->isDisabled2);
    const float dt = 1.0f / 60.0f;
    // Adding 0.5 before the cast rounds to the nearest frame. For T = 0.3 s that is 1.05 * 60 = 63
    // frames, even if the float product comes out slightly lower.
    const int end = static_cast<int>((c.total + 0.75f) * 60.0f + 0.5f);  // the frame of T + 0.75 s
    Frame(end - 1);
    ASSERT_EQ(static_cast<int>(leftAt.size()), c.missing);
    // Departures happen on frame boundaries, so one may be off by up to a frame. The extra 1%
    // takes up float error.
    for (size_t j = 0; j < c.leaves.size(); ++j) EXPECT_NEAR(leftAt[j] - start, c.leaves[j], dt * 1.01f) << j;
    // No pizza leaves before 0.05 s, so a drop of zero duration still has its last departure
    // there.
    EXPECT_NEAR(leftAt.back() - start, c.total < 0.05f ? 0.05f : c.total, dt * 1.01f);
    EXPECT_TRUE(storage->isDisabled2);
    Frame();  // T + 0.75 s
    EXPECT_FALSE(storage->isDisabled2);
    EXPECT_TRUE(storage->items.empty());
    EXPECT_TRUE(mode->isReady());
    EXPECT_EQ(producer->currentState, MaterialType::Transparent);
    EXPECT_EQ(requestText->text(), "0");
    // The last pulses end as the pool takes their pizzas back: ready once, and nothing more is counted.
    Seconds(0.5f);
    // A second count after ready would send another no_level event or push the request below 0.
    EXPECT_EQ(Count(":moto_minigame_1:offer:other:no_level"), 1);
    EXPECT_TRUE(mode->isReady());
    EXPECT_EQ(requestText->text(), "0");
}

// Ten pizzas in 0.3 s are 0.03 s apart: 0.03 is raised to the 0.05 minimum, then 0.06, 0.09 and
// 0.12 follow. Twelve pizzas exceed both groups, so the last group's 2 s applies.
INSTANTIATE_TEST_SUITE_P(Tables, MotorDrop,
                         ::testing::Values(DropCase{"OneGroup", 10, {{10, 0.3f}}, {0.05f, 0.06f, 0.09f, 0.12f}, 0.3f},
                                           DropCase{"NoGroups", 10, {}, {0.05f, 0.05f, 0.05f}, 0.0f},
                                           DropCase{
                                               "PastEveryGroupTakesTheLast", 12, {{5, 1.0f}, {10, 2.0f}}, {}, 2.0f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(MotorPaymentTest, ThePileShowsAtMostMaxAmountAndGivesBackItsSurplusFromTheTop) {
    StartLevel(1, 0, 100);
    ASSERT_EQ(producer->itemCount(), 100);
    for (int i = 0; i < 100; ++i) {
        ResourceItem* item = producer->items()[static_cast<size_t>(i)].Get();
        EXPECT_EQ(item->gameObject()->activeSelf(), i < 10) << i;
        // Pizzas are 0.2 apart in height. The hidden ones all sit at the height of the tenth:
        // index 3 is at 0.6, index 50 at 1.8.
        EXPECT_NEAR(item->transform()->localPosition().y, 0.2f * static_cast<float>(std::min(i, 9)), 1e-5f) << i;
    }
    ResourceItem* bottom = producer->items()[0].Get();
    const int freeBefore = pool->freeCount(pizzaTemplate);
    // The amount is lowered both in the table and in the level data the mode holds, so the
    // producer finds 4 whichever it reads.
    RemoteConfigData::Configs().motorMiniGameLevels.Find(1)->requiredAmount = 4;
    mode->currentLevelData.requiredAmount = 4;
    producer->OnGetLevel();
    producer->SetActivity(MaterialType::Passive);
    EXPECT_EQ(producer->itemCount(), 4);
    // The same bottom pizza is still there, so the surplus was taken from the top of the pile.
    EXPECT_EQ(producer->items()[0].Get(), bottom);
    Frame(2);
    // 100 pizzas less the 4 kept makes 96 that must be back in the pool.
    EXPECT_EQ(pool->freeCount(pizzaTemplate), freeBefore + 96);
}

TEST_F(MotorPaymentTest, TheProducerStatesSwitchTheZoneThePileAndTheLooks) {
    StartLevel(1, 0);
    engine::GameObject* zoneLook = engine::GameObject::Create("ZoneLook");
    producer->pizzaZoneObjects = {zoneLook};
    struct Row {
        MaterialType state;
        bool pile, zoneObjects, zone;
    };
    int jumps = 0;
    storage->inAirItemAdded.Attach([&](ResourceItem*) { ++jumps; });
    // The producer starts out Passive, so beginning with Transparent makes every row a real change
    // of state. None looks like Passive, and Active keeps the pile while it closes the zone.
    for (const Row& row :
         {Row{MaterialType::Transparent, false, false, false}, Row{MaterialType::Passive, true, true, true},
          Row{MaterialType::None, true, true, true}, Row{MaterialType::Active, true, false, false}}) {
        producer->SetActivity(row.state);
        EXPECT_EQ(producer->currentState, row.state);
        EXPECT_EQ(pile->gameObject()->activeSelf(), row.pile) << static_cast<int>(row.state);
        EXPECT_EQ(zoneLook->activeSelf(), row.zoneObjects) << static_cast<int>(row.state);
        EXPECT_EQ(producerZone->gameObject()->activeSelf(), row.zone) << static_cast<int>(row.state);
    }
    // The same state again changes nothing: one drop of the ten.
    producer->SetActivity(MaterialType::Active);
    Seconds(2.0f);
    // A second drop from the repeated Active would have raised this above the ten pizzas of the
    // level.
    EXPECT_EQ(jumps, 10);
    EXPECT_THROW(producer->SetActivity(static_cast<MaterialType>(4)), std::invalid_argument);
}

TEST_F(MotorPaymentTest, TheDeveloperPanelShowsAndSetsTheProducersFields) {
    engine::PlatformSystem::Current().app().settings().developmentBuild = true;
    StartLevel(1, 0);
    auto* panel = engine::GameObject::Create("Panel")->AddComponent<game_testing::FakeEditorPanel>();
    // The upper bound of 100 leaves room for the values used here, of which 10 is the largest.
    for (auto* field : {&panel->motorCapacity, &panel->motorDuration, &panel->motorJump}) {
        *field = engine::GameObject::Create("Field")->AddComponent<ZorvStudio::RangeInputField>();
        (*field)->sliderMaxValue = 100.0f;
    }
    producer->totalDropDuration = 1.5f;
    storage->jumpPower = 2.5f;
    producer->SetEditorPanelValues(*panel);
    EXPECT_FLOAT_EQ(panel->motorCapacity->Value(), 10.0f);
    EXPECT_FLOAT_EQ(panel->motorDuration->Value(), 1.5f);
    EXPECT_FLOAT_EQ(panel->motorJump->Value(), 2.5f);
    panel->motorCapacity->SetInitialValue(4.7f);
    panel->motorDuration->SetInitialValue(0.8f);
    panel->motorJump->SetInitialValue(3.0f);
    producer->GetEditorPanelValues(*panel);
    // The capacity is cut to a whole number, not rounded: 4.7 gives 4.
    EXPECT_EQ(producer->maxAmount, 4);
    EXPECT_FLOAT_EQ(producer->totalDropDuration, 0.8f);
    EXPECT_FLOAT_EQ(storage->jumpPower, 3.0f);
    // Laid out again for the new capacity.
    EXPECT_TRUE(producer->items()[3].Get()->gameObject()->activeSelf());
    EXPECT_FALSE(producer->items()[4].Get()->gameObject()->activeSelf());
    // With four pizzas showing, the hidden ones move down to the height of the fourth, 3 * 0.2 =
    // 0.6.
    EXPECT_NEAR(producer->items()[9].Get()->transform()->localPosition().y, 0.6f, 1e-5f);
}

// Free payment hides the advertisement option but keeps the steps: one click gives one of the two
// steps, plays no advertisement and reports `free` as its cost.
TEST_F(MotorPaymentTest, AFreeProducerPaysAStepWithoutAnAdvertisement) {
    StartLevel(2, 0);
    mode->SetProducerFree();
    EXPECT_FALSE(adOption->gameObject()->activeSelf());
    Open();
    mode->OnButtonClicked(CostType::Rewarded);
    EXPECT_EQ(ads->shows, 0);
    EXPECT_EQ(Successes(), 1);
    EXPECT_EQ(mode->claimCount(), 1);
    EXPECT_EQ(ProducerEvents().back(), "factory:mini_producer:offer:free:no_level");
}

TEST_F(MotorPaymentTest, PromotionalDataPaysByStandingInTheZone) {
    StartLevel(1, 0);
    producer->GetCreativeData(true, RewardClaimType::OnZoneComplete, 1.5f, "FREE");
    EXPECT_FALSE(adOption->gameObject()->activeInHierarchy());
    // The option leaves the popup's currency group as well as being hidden, so its parent has to
    // be another transform.
    EXPECT_NE(adOption->transform()->parent(), popup->currencyGroupController->transform());
    EXPECT_EQ(adOption->button->gameObject()->GetComponentInChildren<engine::TextMeshProUGUI>(true)->text(), "FREE");
    EXPECT_FLOAT_EQ(producerZone->actionStartDuration, 1.5f);
    EXPECT_FLOAT_EQ(popup->popupTweenDelay, 0.01f);
    EXPECT_FLOAT_EQ(popup->hideDuration, 0.01f);
    popup->Show();
    producerZone->onZoneExit.Raise();
    EXPECT_EQ(popup->state, ZorvStudio::Popup::State::Showing);  // leaving no longer closes it
    producerZone->onZoneWaitComplete.Raise();                    // the wait pays
    EXPECT_EQ(ads->shows, 0);
    // The popup's delay and hide time are down to 0.01 s, so 0.05 s does what otherwise takes 0.85
    // s.
    Seconds(0.05f);
    EXPECT_TRUE(Paid());
}

}  // namespace
}  // namespace motor_testing
