// The café receptionist: hired once by the offer or the staff row, it walks to its desk, the hire
// is saved, and every later start finds it hired with no offer.
#include "game/characters/brains/SimpleMovement.h"
#include "game/characters/cafe/CafeCustomerManager.h"
#include "game/rewards/offers/CafeReception.h"
#include "tests/game/rewards/RewardTestSupport.h"

namespace reward_testing {

namespace {

// Builds a reception offer with a desk, a disabled walker and a stand-by cafe manager, hires
// through the reward call or the ticket button, then reads back the walker, the open state, the
// saved flag and the events. MakeReception wires all references before it activates the offer.
// Since the offer takes its hired state from the store as it starts, a test has to set or delete
// BuyKey before calling MakeReception.
class CafeReceptionTest : public RewardTest {
protected:
    CafeCustomerManager* cafe = nullptr;

    void SetUp() override {
        RewardTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("CafeManager");
        // Inactive before the manager is added and left so: the offer needs it as a reference, not
        // running.
        go->SetActive(false);
        cafe = go->AddComponent<CafeCustomerManager>();
    }

    CafeReception* MakeReception(const std::string& name = "reception") {
        CafeReception* offer = MakeOffer<CafeReception>(name, {-20, 0, 5});
        offer->jumpRoomTypes.clear();
        offer->roomType = RoomType::Cafe;
        offer->rewardType = RewardType::CafeReception;
        offer->cafeCustomerManagerRef = cafe;
        engine::GameObject* desk = engine::GameObject::Create(name + "Desk");
        desk->transform()->SetPosition({-24, 0, 8});
        offer->snapZoneRef = desk->AddComponent<ZorvStudio::ArcadeIdleSystem::SnapZone>();
        engine::GameObject* person = engine::GameObject::Create(name + "Receptionist");
        offer->simpleMovement = person->AddComponent<SimpleMovement>();
        // Disabled at first, so that finding it enabled later points to the hire.
        offer->simpleMovement->SetEnabled(false);
        offer->simpleMovement->cafeReception = offer;
        return Activate(offer);
    }

    // True once the walker has been sent off, not once it has arrived. The desk stands 4 and 3
    // units away from the offer, so a walker aimed at the offer itself fails the check.
    static bool Walking(CafeReception* offer) {
        SimpleMovement* walker = offer->simpleMovement.Get();
        return walker->enabled() && walker->destination.Get() == offer->snapZone()->transform();
    }
};

}  // namespace

TEST_F(CafeReceptionTest, ItStandsOpenUnhiredAndNeverOpensOrFadesByTimer) {
    CafeReception* offer = MakeReception();
    EXPECT_TRUE(offer->isOpen());
    EXPECT_FALSE(offer->GetIsBought());
    EXPECT_FALSE(Walking(offer));
    Seconds(120.0f);
    EXPECT_TRUE(offer->isOpen());
    EXPECT_EQ(Count(":pass"), 0);
    EXPECT_EQ(offer->cafeCustomerManager(), cafe);
}

TEST_F(CafeReceptionTest, AClaimOrTheStaffRowHiresItOnceForGood) {
    for (bool byStaffRow : {false, true}) {
        SCOPED_TRACE(byStaffRow ? "staff row" : "tickets");
        // The first pass saves a hire; left in place, it would make the second reception start
        // hired.
        engine::SaveSystem::Store().DeleteKey(CafeReception::BuyKey, engine::SaveStore::kDefaultFile);
        CafeReception* offer = MakeReception(byStaffRow ? "byRow" : "byTickets");
        if (byStaffRow) {
            offer->GetReward();
        } else {
            IdleInventory::EarnMoney(1, catalogue.ticket);
            Fill(offer);
            Click(Parts(offer).ticketButton);
        }
        EXPECT_TRUE(Walking(offer));
        EXPECT_FALSE(offer->isOpen());
        EXPECT_TRUE(offer->GetIsBought());
        // Read from the store rather than the offer, with false as the default, so a missing key
        // fails.
        EXPECT_TRUE(engine::SaveSystem::Store().Load<bool>(std::string(CafeReception::BuyKey), false));
    }
}

TEST_F(CafeReceptionTest, ALaterStartSendsItToTheDeskWithNoOfferAndNoShowEvent) {
    engine::SaveSystem::Store().Save<bool>(std::string(CafeReception::BuyKey), true);
    CafeReception* offer = MakeReception();
    EXPECT_TRUE(offer->GetIsBought());
    EXPECT_TRUE(Walking(offer));
    EXPECT_FALSE(offer->isOpen());
    offer->CheckShowKey();
    EXPECT_EQ(Count(":show"), 0);
}

TEST_F(CafeReceptionTest, TheCafeOpeningSendsTheShowEventOnlyWhileItIsNotHired) {
    CafeReception* offer = MakeReception();
    offer->CheckShowKey();
    EXPECT_EQ(Events(":show"), std::vector<std::string>{"cafe:reception:offer:rewarded:show"});
    offer->GetReward();
    offer->CheckShowKey();
    // The count is a running total: still 1 means the call after the hire added nothing.
    EXPECT_EQ(Count(":show"), 1);
}

}  // namespace reward_testing
