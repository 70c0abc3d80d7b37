// Paying for a building in its buy zone, leaving, and nothing paid being lost.
#include "BuildingTestSupport.h"

namespace building_testing {
namespace {

class PaymentTest : public BuildingTest {
protected:
    // The wallet and the record as a later run would read them from the folder.
    std::pair<int, int> ReadBack() {
        // A second store on the same folder bypasses the engine's own one, so this also works
        // after the engine has shut down. A missing entry gives the default passed in, and a
        // wallet without money counts as 0.
        engine::SaveStore store(folder.path());
        Record record = store.Load<Record>("a", IdleFiles::Buildings(), Record{});
        IdleState state = store.Load<IdleState>(IdleFiles::Inventory(), IdleFiles::Inventory(), IdleState{});
        int total = 0;
        for (const auto& [id, amount] : state.currencies)
            if (id == "money") total = amount;
        return {total, record.cost.paidAmount};
    }
};

TEST_F(PaymentTest, EachFramePaysTheWholeStepsOfTheGrowingTotalUntilTheLastFrame) {
    MakeAll();
    TriggerBuy(a);
    int frames = 0;
    std::vector<int> paid;
    while (!RecordOf(a).unlocked && frames < 100) {
        Step();
        ++frames;
        paid.push_back(RecordOf(a).cost.paidAmount);
    }
    EXPECT_EQ(frames, 60);
    // The price of 100 is spread over 60 frames and rounded down: 1 after the first frame, 3 after
    // the second, 98 after the 59th. The last frame pays the remaining 2, so rounding loses
    // nothing.
    for (int n = 1; n < 60; ++n) EXPECT_EQ(paid[static_cast<size_t>(n - 1)], n * 100 / 60) << n;
    EXPECT_EQ(RecordOf(a).cost.paidAmount, 100);
    EXPECT_EQ(IdleInventory::TotalMoney(), 900);
    EXPECT_EQ(Saved("a").cost.paidAmount, 100);
    EXPECT_TRUE(Saved("a").unlocked);
}

TEST_F(PaymentTest, AShortWalletPaysWhatItHoldsShakesOnceAndLeavingSaves) {
    MakeWorld();
    IdleInventory::SpendMoney(970);
    MakeBuildings();
    BuildAll();
    TriggerBuy(a);
    // At 100 a second the 30 coins are gone after 18 frames. The other 72 show that the payment
    // doesn't shake again on each frame with an empty wallet.
    Step(90);
    EXPECT_EQ(RecordOf(a).cost.paidAmount, 30);
    EXPECT_EQ(RecordOf(a).cost.RemainingAmount(), 70);
    EXPECT_EQ(menu->shakes, 1);
    EXPECT_FALSE(RecordOf(a).unlocked);
    Leave(*a.buy);
    Step(2);
    EXPECT_EQ(Saved("a").cost.paidAmount, 30);
    TriggerBuy(a);  // an empty wallet: the next stay shakes at once
    EXPECT_EQ(menu->shakes, 2);
}

// Left, hidden, disabled, unloaded, shut down, or dropped between two frames.
class PaymentStopTest : public PaymentTest, public ::testing::WithParamInterface<int> {};

TEST_P(PaymentStopTest, NothingPaidIsLostHoweverThePaymentEnds) {
    MakeAll();
    TriggerBuy(a);
    Step(10);
    std::shared_ptr<Record> record = a.building->persistData;  // outlives the building
    // Ten frames pay 10 * 100 / 60 = 16, so the payment is stopped midway.
    ASSERT_GT(record->cost.paidAmount, 10);
    switch (GetParam()) {
        case 0:
            Leave(*a.buy);
            Step();
            break;
        case 1:
            visibility->invisible.Raise();
            Step();
            break;
        case 2:
            a.building->SetEnabled(false);
            Step();
            break;
        case 3:
            engine::Object::Destroy(a.root);
            Step();
            break;
        case 4:
            engine->Shutdown();
            break;
        case 5:
            break;  // dropped between two frames
    }
    // In cases 3 and 4 the building or the engine is gone, and in case 5 the payment is still
    // running, so stepping on would prove nothing there.
    if (GetParam() < 3) {  // stopped for good: no more payment steps
        const int stoppedAt = record->cost.paidAmount;
        Step(10);
        EXPECT_EQ(record->cost.paidAmount, stoppedAt);
    }
    auto [total, savedPaid] = ReadBack();
    // Wallet and record must reach the folder in agreement: 16 paid leaves 984, and saving just
    // one of them would lose or create money.
    EXPECT_EQ(total + savedPaid, 1000);
    EXPECT_EQ(savedPaid, record->cost.paidAmount);
}

// The upper bound is exclusive, giving 0 to 5. A new case in the switch runs only if this range
// grows with it.
INSTANTIATE_TEST_SUITE_P(Stops, PaymentStopTest, ::testing::Range(0, 6));

TEST_F(PaymentTest, InvisiblePlayersAreIgnoredAndStopAPayment) {
    MakeAll();
    brain->isVisible = false;
    TriggerBuy(a);
    Step(5);
    EXPECT_EQ(RecordOf(a).cost.paidAmount, 0);
    brain->isVisible = true;
    TriggerBuy(a);
    Step(5);
    int paid = RecordOf(a).cost.paidAmount;
    // The player's isVisible is still true here, so the event alone has to stop the payment.
    visibility->invisible.Raise();
    Step(5);
    EXPECT_EQ(RecordOf(a).cost.paidAmount, paid);
}

TEST_F(PaymentTest, ReenteringInOneFrameLeavesOnePaymentRunning) {
    MakeAll();
    TriggerBuy(a);
    TriggerBuy(a);
    Step(30);
    // One payment takes 50 in half a second; a second one running beside it would push the amount
    // higher.
    EXPECT_EQ(RecordOf(a).cost.paidAmount, 50);
}

}  // namespace
}  // namespace building_testing
