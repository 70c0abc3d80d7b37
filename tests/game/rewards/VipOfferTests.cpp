// The VIP offer: the call countdown from the café's opening, the VIP's walk to the offer, the claim
// that opens its request, the pile its pizzas pay for, and the one call that may wait meanwhile.
#include "engine/core/Random.h"
#include "engine/splines/Spline.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/money/MoneySpawner.h"
#include "game/rewards/offers/VipBrain.h"
#include "game/rewards/offers/VipCustomerController.h"
#include "game/state/remote/RemoteConfigData.h"
#include "tests/game/rewards/RewardTestSupport.h"

namespace reward_testing {

namespace {

using ZorvStudio::ArcadeIdleSystem::MoneySpawner;
using ZorvStudio::ArcadeIdleSystem::ResourceItem;
using ZorvStudio::ArcadeIdleSystem::VipInputStorage;

// A path 16 long: at 3.2 a VIP restarted at 0.1 reaches the stop (0.5) in 2 s and the end in 2.5 s more.
constexpr float kToStop = 2.0f;
// From 0.1 to 0.5 is 0.4 of 16, or 6.4, which takes 2 s at 3.2; the other half of the path is 8
// and takes 2.5 s.
constexpr float kToEnd = 2.5f;

// Fixture with one active offer and two VIPs in its pool. No VIP is called until a test reports
// the building as unlocked, because the countdown starts there.
class VipTest : public RewardTest {
protected:
    VipCustomerController* offer = nullptr;
    std::vector<VipBrain*> vips;
    MoneySpawner* spawner = nullptr;

    void SetUp() override {
        RewardTest::SetUp();
        offer = MakeOffer<VipCustomerController>("vip");
        offer->rewardType = RewardType::VipFactory;
        offer->lookDirection = engine::GameObject::Create("VipLook", offer->transform())->transform();
        // A yaw of 90 differs from the VIP's starting yaw, so the turn at the stop can be
        // measured.
        offer->lookDirection->SetEulerAngles({0, 90, 0});
        spawner = engine::GameObject::Create("VipMoney", offer->transform())->AddComponent<MoneySpawner>();
        offer->moneySpawner = spawner;
        for (int i = 0; i < 2; ++i) vips.push_back(MakeVip("Vip" + std::to_string(i + 1), offer));
        // The pool is filled before the offer is activated. Its order matters to the tests:
        // vips[0] is the first to be called.
        for (VipBrain* vip : vips) offer->availableVipBrains.emplace_back(vip);
        Activate(offer);
    }

    // Builds a VIP with its path, request storage and markers, and wires the path's two events to
    // it. The caller still has to add it to the offer's pool.
    VipBrain* MakeVip(const std::string& name, VipCustomerController* owner) {
        engine::GameObject* path = engine::GameObject::Create(name + "Path", owner->transform());
        auto* spline = path->AddComponent<engine::Spline>();
        // A straight line from x -8 to x 8 makes the length exactly 16, on which the walking times
        // above rest.
        spline->SetType(engine::SplineType::Linear);
        spline->SetPoints({{-8, 0, 10}, {8, 0, 10}});
        engine::GameObject* go = engine::GameObject::Create(name, owner->transform());
        auto* follower = go->AddComponent<engine::SplineFollower>();
        follower->SetSpline(spline);
        // The path leaves the rotation alone, so the yaw checked after the stop is left to the
        // VIP's own turn.
        follower->applyRotation = false;
        auto* vip = go->AddComponent<VipBrain>();
        engine::GameObject* body = engine::GameObject::Create(name + "Body", go->transform());
        body->AddComponent<engine::MeshRenderer>();
        auto* storage = engine::GameObject::Create(name + "Request", go->transform())->AddComponent<VipInputStorage>();
        storage->gameObject()->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        storage->slots.emplace_back(storage->transform());
        vip->requestObject = engine::GameObject::Create(name + "Bubble", go->transform());
        vip->vipObject = engine::GameObject::Create(name + "Marker", go->transform());
        vip->moneyPoint = engine::GameObject::Create(name + "MoneyPoint", go->transform())->transform();
        // The callbacks hold a Ref and test it before use, so an event that comes after the VIP is
        // gone does nothing.
        engine::Ref<VipBrain> ref(vip);
        // Halfway along the path, at x 0, the VIP is told that it has reached its stop.
        follower->AddTrigger(0.5f, [ref] {
            if (ref) ref.Get()->OnStopReached();
        });
        follower->onEndReached.Attach(go, [ref] {
            if (ref) ref.Get()->OnEndReached();
        });
        return vip;
    }

    // Calls a VIP now and walks it to the stop.
    VipBrain* CallToStop() {
        offer->OnBuildingUnlocked();
        // The call interval of 130 s with a small margin, then the walk to the stop.
        Seconds(130.1f + kToStop);
        // Null if no VIP came, so callers check it before going on.
        return offer->currentVipBrain();
    }

    // Sends the pizzas in one frame after another without waiting for each to arrive. The three
    // frames at the end let the last ones land before the caller looks at the result.
    void Deliver(VipBrain* vip, int count, int value) {
        VipInputStorage* storage = vip->vipInputStorage();
        for (int i = 0; i < count; ++i) {
            auto* pizza = engine::GameObject::Create("Pizza")->AddComponent<ResourceItem>();
            pizza->value = value;
            storage->StartCoroutine(storage->AddItem(pizza, 0.05f));
            Frame();
        }
        Frame(3);
    }
};

}  // namespace

TEST_F(VipTest, NoVipComesBeforeTheCafeWorksAndTheFirstComesAfterTheInterval) {
    EXPECT_FALSE(offer->isOpen());
    EXPECT_EQ(offer->showDelay, 130);
    EXPECT_EQ(offer->pizzaAmount(), 10);
    EXPECT_EQ(offer->moneyMultiplier, 2);
    // More than twice the interval of 130 s passes, which shows that the countdown is not running
    // before the unlock.
    Seconds(300.0f);
    EXPECT_EQ(offer->currentVipBrain(), nullptr);
    EXPECT_FALSE(vips[0]->isVisible());

    offer->OnBuildingUnlocked();
    // 129.9 s is just short of the interval; the next 0.2 s bring it to 130.1 s.
    Seconds(129.9f);
    EXPECT_EQ(offer->currentVipBrain(), nullptr);
    Seconds(0.2f);
    VipBrain* vip = offer->currentVipBrain();
    ASSERT_NE(vip, nullptr);
    EXPECT_TRUE(vip->isVisible());
    EXPECT_FLOAT_EQ(vip->splineController()->followSpeed, 3.2f);
    EXPECT_EQ(offer->transform()->position(), points[0]->transform()->position())
        << "the free point nearest the player";
    EXPECT_FALSE(offer->isOpen()) << "it opens only when the VIP stops";
}

TEST_F(VipTest, TheStoppedVipTurnsAndTheOfferOpensWithItsOneCameraShowWhateverTheArea) {
    game->currentAreaLevel = GameAreaLevel::Donut;  // the point lies in the pizza area
    VipBrain* vip = CallToStop();
    ASSERT_NE(vip, nullptr);
    EXPECT_TRUE(offer->isOpen());
    EXPECT_FALSE(vip->splineController()->enabled());
    EXPECT_TRUE(vip->vipObject->activeSelf());
    EXPECT_TRUE(offer->isCameraShowing());
    // The show has been used up, so a later opening does not take the camera again.
    EXPECT_FALSE(offer->canCameraShow);
    Seconds(0.5f);
    EXPECT_NEAR(vip->transform()->eulerAngles().y, 90.0f, 0.5f);
    Seconds(60.0f);
    EXPECT_TRUE(offer->isOpen()) << "no fade";
}

TEST_F(VipTest, AClaimOpensTheRequestAndTenPizzasPayTwiceTheirValueOnceThenTheVipWalksOn) {
    VipBrain* vip = CallToStop();
    ASSERT_NE(vip, nullptr);
    // Pays for the ticket button clicked below.
    IdleInventory::EarnMoney(1, catalogue.ticket);
    Fill(offer);
    Click(Parts(offer).ticketButton);
    EXPECT_FALSE(offer->isOpen());
    // The request must still be hidden 0.2 s after the claim and be open by 0.3 s.
    Seconds(0.2f);
    EXPECT_FALSE(vip->requestObject->activeSelf());
    Seconds(0.1f);
    EXPECT_TRUE(vip->requestObject->activeSelf());
    EXPECT_FALSE(vip->vipObject->activeSelf());

    // One short of the ten asked for: nothing is paid for a part of the order and one pizza
    // remains open.
    Deliver(vip, 9, 5);
    EXPECT_EQ(spawner->createdObjectsTransforms.size(), 0u);
    EXPECT_EQ(vip->vipInputStorage()->GetRequestAmount(), 1);
    Deliver(vip, 1, 5);
    // 10 pizzas of value 5 make 50, doubled by the offer's multiplier to 100.
    EXPECT_EQ(spawner->spawnAmount, 100) << "value x 2, no player multiplier";
    EXPECT_FALSE(vip->requestObject->activeSelf());
    EXPECT_FALSE(vip->splineController()->enabled()) << "it waits for the pile";
    // The VIP walks on only after the whole pile has had its time to appear.
    Seconds(spawner->totalDelay + 0.05f);
    EXPECT_TRUE(vip->splineController()->enabled());
    // An eleventh pizza after the order is complete must not pay again, so the amount stays 100.
    Deliver(vip, 1, 5);
    EXPECT_EQ(spawner->spawnAmount, 100);

    Seconds(kToEnd + 0.2f);
    EXPECT_FALSE(vip->isVisible());
    // The VIP is put back to 0.1, the place from which the next call starts its walk.
    EXPECT_NEAR(vip->splineController()->percent(), 0.1f, 1e-4f);
    EXPECT_TRUE(offer->isQueueEmpty());
    // The storage is empty again, the extra eleventh pizza included, so the next order starts from
    // nothing.
    EXPECT_EQ(vip->vipInputStorage()->currentItemAmount, 0);
}

TEST_F(VipTest, ACallDueWhileAVipIsServedWaitsForItsReturnAndOnlyThenTheNextCountdownStarts) {
    VipBrain* first = CallToStop();
    ASSERT_NE(first, nullptr);
    // The next countdown began when this VIP was called, not when it is done.
    EXPECT_TRUE(offer->isCountingDown());
    // The interval ends while the VIP still stands at the stop. The call is kept as pending and
    // the countdown rests until that call is served.
    Seconds(130.1f);
    EXPECT_EQ(offer->pendingCalls(), 1);
    EXPECT_FALSE(offer->isCountingDown());
    // Three more intervals fit into 400 s, yet no second call is added.
    Seconds(400.0f);
    EXPECT_EQ(offer->pendingCalls(), 1) << "at most one call waits";
    EXPECT_EQ(offer->currentVipBrain(), first);

    IdleInventory::EarnMoney(1, catalogue.ticket);
    Fill(offer);
    Click(Parts(offer).ticketButton);
    Seconds(0.3f);
    Deliver(first, 10, 5);
    // The pile, then the second half of the walk; the VIP's return is what releases the waiting
    // call.
    Seconds(spawner->totalDelay + kToEnd + 0.2f);
    EXPECT_EQ(offer->pendingCalls(), 0);
    ASSERT_NE(offer->currentVipBrain(), nullptr);
    EXPECT_TRUE(offer->currentVipBrain()->isVisible()) << "the waiting call is served at once";
    EXPECT_TRUE(offer->isCountingDown());
}

TEST_F(VipTest, ASingleVipServesTheCallThatCameDueWhileItWasOut) {
    // The other VIP is taken out of the pool: the one left must serve its own pending call.
    offer->RemoveAvailableBrain(*vips[1]);
    VipBrain* only = CallToStop();
    // The first in the pool is the one left, so the same VIP can be recognised on its second call.
    ASSERT_EQ(only, vips[0]);
    Seconds(130.1f);
    EXPECT_EQ(offer->pendingCalls(), 1);
    IdleInventory::EarnMoney(1, catalogue.ticket);
    Fill(offer);
    Click(Parts(offer).ticketButton);
    Seconds(0.3f);
    Deliver(only, 10, 5);
    // The returning VIP has to be back in the pool before the pending call is served, or there
    // would be nobody to take it.
    Seconds(spawner->totalDelay + kToEnd + 0.2f);
    EXPECT_EQ(offer->pendingCalls(), 0);
    EXPECT_EQ(offer->currentVipBrain(), only);
    EXPECT_TRUE(only->isVisible());
    // The second walk starts at 0.1 again and reaches the stop in the same 2 s. The offer opening
    // once more shows that the first visit left nothing behind that blocks it.
    Seconds(kToStop);
    EXPECT_TRUE(offer->isOpen());
}

}  // namespace reward_testing
