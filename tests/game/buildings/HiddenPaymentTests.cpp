// A player who stays on a bought building's upgrade zone and is hidden from sight for a moment
// while it pays: the payment goes on once the player is seen again, and buys no more than that level.
#include "BuildingTestSupport.h"

namespace building_testing {
namespace {

class HiddenPaymentTest : public BuildingTest {
protected:
    void SetUp() override { MakeAllWithABought(); }
    // The player in the upgrade zone, one stay per frame, seen or hidden.
    void Stay(int frames) {
        engine::Collider& chef = *brain->collider.Get();
        for (int i = 0; i < frames; ++i) {
            a.upgrade->OnTriggerStay(chef);
            Step();
        }
    }
    void Hide() {
        brain->isVisible = false;
        visibility->invisible.Raise();
    }
    int Fill() const { return static_cast<int>(a.upgrade->actionStartDuration / 0.02f) + 5; }
};

TEST_F(HiddenPaymentTest, AMomentHiddenWhileStayingPausesThePaymentAndItPaysTheRestOnceSeenAgain) {
    ASSERT_TRUE(a.upgrade->gameObject()->activeSelf());
    a.upgrade->OnTriggerEnter(*brain->collider.Get());
    Stay(Fill() + 20);
    const int paid = RecordOf(a).upgrades[0]->cost.paidAmount;
    ASSERT_GT(paid, 0);
    ASSERT_LT(paid, 50);
    Hide();
    Stay(10);
    EXPECT_EQ(RecordOf(a).upgrades[0]->cost.paidAmount, paid);
    brain->isVisible = true;
    Stay(Fill() + 70);
    EXPECT_EQ(RecordOf(a).currentLevel, 1);
    EXPECT_EQ(IdleInventory::TotalMoney(), 950);

    // Hidden again with the level bought, the player who stays on buys nothing more.
    Hide();
    Stay(10);
    brain->isVisible = true;
    Stay(Fill() + 70);
    EXPECT_EQ(RecordOf(a).currentLevel, 1);
    EXPECT_EQ(IdleInventory::TotalMoney(), 950);
}

}  // namespace
}  // namespace building_testing
