// Unlocking: its order, doing it once, delayed and free unlocks, advertisements and level-ups.
#include "engine/platform/PlatformSystem.h"
#include "framework/core/events/IGameEventListener.h"
#include "game/state/analytics/AnalyticsManager.h"

#include "BuildingTestSupport.h"

namespace building_testing {
namespace {

// The callback must be set before the event is raised, as calling an empty std::function throws.
class UnlockListener : public ZorvStudio::IGameEventListener<engine::Ref<engine::Object>> {
public:
    std::function<void()> onRaised;
    void OnEventRaised(const engine::Ref<engine::Object>&) override { onRaised(); }
};

class UnlockTest : public BuildingTest {
protected:
    UnlockListener walletUnlock;

    // Call it after BuildAll, when the record and the wallet's events exist. Each line carries the
    // building's state at the moment of the event, and the first also tells whether the record was
    // already unlocked, so the journal shows order as well as occurrence.
    void Watch() {
        auto state = [this] { return std::to_string(static_cast<int>(a.building->CurrentState())); };
        walletUnlock.onRaised = [this, state] {
            journal.push_back(std::string("wallet unlock ") + (RecordOf(a).unlocked ? "record unlocked " : "") +
                              state());
        };
        wallet->GetComponent<IdleEvents>()->onBuildingUnlock->RegisterListener(&walletUnlock);
        a.building->onUnlocked.Attach([this, state] { journal.push_back("onUnlocked " + state()); });
        a.building->onPersistUnlocked.Attach([this] { journal.push_back("onPersistUnlocked"); });
        onboarding->journal = &journal;
    }
    std::vector<std::string> Sent() {
        std::vector<std::string> lines;
        // Other entries are skipped, so start-up events don't disturb the exact comparisons.
        for (const auto& e : engine::PlatformSystem::Current().analytics().journal().entries())
            if (e.name.find("unlock") != std::string::npos) lines.push_back(e.service + " " + e.name);
        return lines;
    }
};

TEST_F(UnlockTest, PaidUnlockRunsItsStepsInOrderAndSavesOnce) {
    MakeWorld();
    MakeBuildings();
    a.building->snapPlayer = true;
    a.building->snapPoint = engine::GameObject::Create("Snap")->transform();
    a.building->tutorialTarget = engine::GameObject::Create("Target")->transform();
    a.building->abIndex = 1;
    a.building->addPoints = true;
    a.building->points = {engine::GameObject::Create("P1")->transform(), engine::GameObject::Create("P2")->transform()};
    engine::GameObject* workers = engine::GameObject::Create("WorkerManager");
    workers->SetActive(false);
    auto* destinations = workers->AddComponent<FakeRobotDestinations>();
    destinations->journal = &journal;
    workers->AddComponent<WorkerManager>()->robotDestinations = destinations;
    workers->SetActive(true);
    BuildAll();
    Watch();
    // Paid by hand, so the unlock can be called on its own without the frames of a payment.
    RecordOf(a).cost.paidAmount = 100;
    a.building->UnlockBuilding(false);
    // The record is already unlocked when the wallet's event goes out, so a listener can rely on
    // it. The state is 1 during both state-carrying events and is Idle once the call returns. The
    // robot points and the onboarding come after the events.
    EXPECT_EQ(journal, (Journal{"wallet unlock record unlocked 1", "onUnlocked 1", "onPersistUnlocked",
                                "robot points 2", "zone complete Target"}));
    EXPECT_EQ(a.building->CurrentState(), Building::State::Idle);
    EXPECT_FALSE(brain->collider.Get()->enabled());  // snapped
    EXPECT_TRUE(a.tempAnimator2->IsTriggerSet(Building::kTemp2));
    EXPECT_EQ(a.tempAnimator2->transform()->parent(), nullptr);
    // Checked without a step in between: the save belongs to the unlock and doesn't wait for a
    // later frame.
    EXPECT_TRUE(Saved("a").unlocked);
    EXPECT_FALSE(a.canvas->enabled());
    EXPECT_EQ(Sent(), (std::vector<std::string>{"design factory:Oven:unlock:money:no_level"}));

    journal.clear();
    a.building->UnlockBuilding(true);  // a second unlock changes nothing
    a.building->UnlockWithDelay(0.1f, false, 0.0f);
    // 0.5 s is well past the 0.1 s delay, so an unlock that was merely postponed would have shown
    // up in the journal.
    Step(30);
    EXPECT_EQ(journal, Journal{});
    EXPECT_FALSE(a.building->IsDisabledUnlock());
}

}  // namespace
}  // namespace building_testing

namespace building_testing {
namespace {

class AlternationTest : public UnlockTest {
protected:
    void SetUp() override {
        // The item has to be changed before MakeAll, since the building takes its price and first
        // offer from it there.
        oven->cost.costType = CostType::Both;
        oven->cost.rewardAmount = 2;
        MakeAll();  // one frame counted
    }
    ZoneType Offer() const { return a.buy->zoneType; }
};

TEST_F(AlternationTest, BothPricesAlternateOnTheirTimersUntilAnythingIsPaid) {
    // With the frame from SetUp these make 119, one short of the 2 s for money.
    Step(118);  // 1.98 s
    EXPECT_EQ(Offer(), ZoneType::Currency);
    Step(3);
    EXPECT_EQ(Offer(), ZoneType::Rewarded);
    // The switch came at about frame 120. Two frames of the last step and these 176 make 178, just
    // under the 180 that advertisements get; the next six pass it.
    Step(176);  // 2.95 s more
    EXPECT_EQ(Offer(), ZoneType::Rewarded);
    Step(6);
    EXPECT_EQ(Offer(), ZoneType::Currency);

    // Held while the player stands in the zone, and while the zone is off.
    a.buy->OnTriggerEnter(*brain->collider.Get());
    ASSERT_TRUE(a.buy->HasCharacter());
    // 200 frames are 3.3 s, longer than the 2 s money turn, so a timer that kept running would
    // have switched.
    Step(200);
    EXPECT_EQ(Offer(), ZoneType::Currency);
    a.buy->OnTriggerExit(*brain->collider.Get());
    a.buy->gameObject()->SetActive(false);
    Step(200);
    EXPECT_EQ(Offer(), ZoneType::Currency);
    a.buy->gameObject()->SetActive(true);
    // 125 frames are 2.08 s, enough for the switch whether the timer resumes or starts again, and
    // too short for a second one.
    Step(125);
    EXPECT_EQ(Offer(), ZoneType::Rewarded);
}

TEST_F(AlternationTest, OneCoinStopsItForGoodAndTheUpgradeZoneTakesOver) {
    oven->upgrades[0]->cost.costType = CostType::Both;
    TriggerBuy(a);
    // One frame pays 100 / 60 = 1 coin, the smallest amount that must end the alternation.
    Step(1);
    Leave(*a.buy);
    Step(200);
    EXPECT_EQ(Offer(), ZoneType::Currency);
    EXPECT_GT(RecordOf(a).cost.paidAmount, 0);
    a.building->UnlockBuilding(true);
    RecordOf(a).upgrades[0]->cost.costType = CostType::Both;
    // The 2 s now run for the upgrade zone, while the bought zone keeps its last offer.
    Step(125);
    EXPECT_EQ(a.upgrade->zoneType, ZoneType::Rewarded);
    EXPECT_EQ(Offer(), ZoneType::Currency);
}

TEST_F(AlternationTest, BothReportsTheOfferShownAtTheUnlock) {
    Step(125);
    ASSERT_EQ(Offer(), ZoneType::Rewarded);
    // Both is never reported as such: the event names the offer on show, here rewarded.
    a.building->SendUnlockEvent(CostType::Both);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"design factory:Oven:unlock:rewarded:no_level"}));
}

TEST_F(UnlockTest, DelayedUnlockTellsOnceOnFullPaymentAndStaysLocked) {
    MakeWorld();
    MakeBuildings();
    a.building->useDelayedUnlock = true;
    int told = 0;
    a.building->onDelayedUnlock.Attach([&](Building* b) {
        EXPECT_EQ(b, a.building);
        ++told;
    });
    BuildAll();
    TriggerBuy(a);
    // The payment takes 60 frames; the other five would reveal a second call while the player
    // stays.
    Step(65);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(RecordOf(a).cost.paidAmount, 100);
    EXPECT_FALSE(RecordOf(a).unlocked);
    Leave(*a.buy);
    Step(2);
    // A new stay in a fully paid zone has nothing left to pay and must not tell again.
    TriggerBuy(a);
    Step(5);
    EXPECT_EQ(told, 1);
}

TEST_F(UnlockTest, UnlockWithDelayIsFreeWithoutSnapOrHint) {
    MakeWorld();
    MakeBuildings();
    a.building->snapPlayer = true;
    a.building->snapPoint = engine::GameObject::Create("Snap")->transform();
    a.building->tutorialTarget = engine::GameObject::Create("Target")->transform();
    BuildAll();
    Watch();
    // The first number delays the unlock, 1.25 s or 75 frames; the last delays the temporary
    // animation, 0.1 s or 6 frames. The checks below sit on both sides of these: 5 and 7 frames
    // for the animation, 67 and 77 for the unlock.
    a.building->UnlockWithDelay(1.25f, false, 0.1f);
    EXPECT_TRUE(a.building->isUnlocked);
    EXPECT_FALSE(a.building->IsUnlocked());  // the unlock itself comes after the delay
    EXPECT_FALSE(a.canvas->enabled());
    EXPECT_FALSE(a.buy->gameObject()->activeSelf());
    // Had this call replaced the first, the building would be unlocked after 12 frames, long
    // before the check at 67.
    a.building->UnlockWithDelay(0.2f, false, 0.0f);  // a second call changes nothing
    Step();
    // Saving at once means that a game closed during the delay still finds the building bought.
    EXPECT_TRUE(Saved("a").unlocked);  // but it is bought, and saved so, at once
    Step(4);
    EXPECT_FALSE(a.tempAnimator->IsTriggerSet(Building::kAnim));
    Step(2);
    EXPECT_TRUE(a.tempAnimator->IsTriggerSet(Building::kAnim));
    Step(60);
    EXPECT_FALSE(a.building->IsUnlocked());
    Step(10);
    EXPECT_TRUE(a.building->IsUnlocked());
    EXPECT_TRUE(a.building->IsDisabledUnlock());
    // A free unlock enters the full price as paid, so the record looks like that of a bought
    // building.
    EXPECT_EQ(RecordOf(a).cost.paidAmount, 100);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"design factory:Oven:unlock:free:no_level"}));
    EXPECT_TRUE(brain->collider.Get()->enabled());  // not snapped
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "zone complete Target"), 0);
    EXPECT_EQ(a.building->tutorialTarget.Get()->gameObject()->name(), "Target");
    EXPECT_FALSE(a.buy->gameObject()->activeSelf());
}

TEST_F(UnlockTest, ARecordSavedPaidButLockedCompletesAtItsNextTriggerOnce) {
    MakeWorld();
    Record saved(true, false, oven);
    saved.cost.paidAmount = 100;
    oven->cost.amount = 100;
    MakeBuildings();
    // The saved state is what a stopped run can leave behind: all 100 paid, but the unlock not
    // done.
    SaveBefore("a", saved);
    BuildAll();
    Watch();
    ASSERT_FALSE(RecordOf(a).unlocked);
    // No step is needed: with nothing left to pay, the unlock happens inside the trigger itself.
    // The wallet therefore keeps its 1000.
    TriggerBuy(a);
    EXPECT_TRUE(RecordOf(a).unlocked);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "onUnlocked 1"), 1);
    TriggerBuy(a);
    Step(3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "onUnlocked 1"), 1);
    EXPECT_EQ(IdleInventory::TotalMoney(), 1000);
}

class AdsTest : public UnlockTest {
protected:
    int watched = 0;
    void SetUp() override {
        // Set before MakeAll so that the zone offers advertisements from the start; two are needed
        // to unlock.
        oven->cost.costType = CostType::Rewarded;
        oven->cost.rewardAmount = 2;
        MakeAll();
        Watch();
        Managers::GameManager::Instance()->onAdWatch.Attach([this] { ++watched; });
    }
};

TEST_F(AdsTest, EachWatchedAdCountsAndTheLastUnlocksAsRewarded) {
    ASSERT_EQ(a.buy->zoneType, ZoneType::Rewarded);
    TriggerBuy(a);
    EXPECT_EQ(ads->shows, 1);
    // Game time stands still from the moment the advertisement is shown until its answer comes.
    EXPECT_FLOAT_EQ(ads->timeScaleAtShow, 0.0f);
    ads->Finish(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(RecordOf(a).cost.paidRewardAmount, 1);
    // Saved after the first of two, so a watched advertisement isn't lost if the player stops
    // here.
    EXPECT_EQ(Saved("a").cost.paidRewardAmount, 1);
    EXPECT_FALSE(RecordOf(a).unlocked);
    TriggerBuy(a);
    ads->Finish(true);
    EXPECT_TRUE(RecordOf(a).unlocked);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"design factory:Oven:unlock:rewarded:no_level"}));
    ads->Finish(true);  // nothing pending: nothing happens
    EXPECT_EQ(RecordOf(a).cost.paidRewardAmount, 2);
}

TEST_F(AdsTest, AFalseAnswerOrOneAfterTheBuildingIsGoneOnlyRestoresTime) {
    TriggerBuy(a);
    ads->Finish(false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(watched, 0);
    EXPECT_EQ(RecordOf(a).cost.paidRewardAmount, 0);
    TriggerBuy(a);
    // The advertisement is still open when its building goes. Its answer must restore the time
    // scale without reaching for the building, or the game would stay frozen at 0.
    engine::Object::Destroy(a.root);
    Step();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    ads->Finish(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(watched, 0);
}

class UpgradeTest : public UnlockTest {
protected:
    void SetUp() override { MakeAllWithABought(); }
};

TEST_F(UpgradeTest, MoneyPaysOneLevelPerStayTakingItsValues) {
    ASSERT_TRUE(a.upgrade->gameObject()->activeSelf());
    int levelUps = 0;
    a.building->onBuildingLevelUpgrade.Attach([&] { ++levelUps; });
    Trigger(a, *a.upgrade);
    // The first level costs 50 and takes one second whatever its price. The five further frames
    // would start on the second level if a stay could pay for more than one.
    Step(65);  // a level in 1 s, then nothing more
    EXPECT_EQ(RecordOf(a).currentLevel, 1);
    EXPECT_EQ(RecordOf(a).outputCapacity, 5);
    EXPECT_EQ(RecordOf(a).inputCapacity, 2);
    EXPECT_FLOAT_EQ(RecordOf(a).produceDuration, 0.5f);
    EXPECT_EQ(IdleInventory::TotalMoney(), 950);
    EXPECT_EQ(RecordOf(a).upgrades[1]->cost.paidAmount, 0);  // staying on pays nothing more
    EXPECT_EQ(Saved("a").currentLevel, 1);
    Leave(*a.upgrade);
    Step(2);
    Trigger(a, *a.upgrade);
    Step(65);
    EXPECT_EQ(RecordOf(a).currentLevel, 2);
    // 950 less the second level's 80.
    EXPECT_EQ(IdleInventory::TotalMoney(), 870);
    // Gives the zone's hiding animation time to end before its object is checked.
    Step(30);
    EXPECT_FALSE(a.upgrade->gameObject()->activeSelf());  // the last level closes the zone
    Trigger(a, *a.upgrade);
    Step(5);
    EXPECT_EQ(IdleInventory::TotalMoney(), 870);
}

TEST_F(UpgradeTest, ABuildingOfTheSameDefinitionFollowsThroughTheEventAsset) {
    // The twin has its own id and record but shares A's item, and that shared item is what makes
    // it follow.
    Parts twin = MakeBuilding("twin", oven, false);
    auto* listener = twin.root->AddComponent<ZorvStudio::ObjectEventListener>();
    // The listener links the twin to the wallet's event, which A raises on a level-up. It is wired
    // before the twin is activated.
    listener->gameEvent = wallet->GetComponent<IdleEvents>()->onBuildingLevelUpgrade;
    Building* twinBuilding = twin.building;
    listener->eventResponse.Attach(
        [twinBuilding](engine::Ref<engine::Object> obj) { twinBuilding->OnBuildingLevelUpgrade(obj); });
    int followed = 0;
    twin.building->onBuildingLevelUpgrade.Attach([&] { ++followed; });
    twin.root->SetActive(true);
    Step();
    Trigger(a, *a.upgrade);
    Step(65);
    // The twin raises its own event once and takes the level's values, though nobody paid in its
    // zone.
    EXPECT_EQ(followed, 1);
    EXPECT_EQ(twin.building->persistData->currentLevel, 1);
    EXPECT_EQ(twin.building->persistData->outputCapacity, 5);
}

TEST_F(UpgradeTest, AdvertisementsPayLevelsToo) {
    // Changed on the live record, as the building is already set up. The zone's offer was chosen
    // from the old price, so it is set by hand too.
    RecordOf(a).upgrades[0]->cost.costType = CostType::Rewarded;
    RecordOf(a).upgrades[0]->cost.rewardAmount = 1;
    a.upgrade->zoneType = ZoneType::Rewarded;
    Trigger(a, *a.upgrade);
    ads->Finish(true);
    EXPECT_EQ(RecordOf(a).currentLevel, 1);
    EXPECT_EQ(Saved("a").currentLevel, 1);
}

}  // namespace
}  // namespace building_testing
