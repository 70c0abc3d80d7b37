// Timed producers, crafters, the belt machine, handmade and money producers and the warehouse.
#include "engine/core/Time.h"
#include "engine/platform/PlatformSystem.h"
#include "framework/ui/RangeInputField.h"

#include "ProducerTestSupport.h"
#include "tests/support/game/FakeEditorPanel.h"

namespace building_testing {
namespace {

// Follows one batch through the output frame by frame: with a 3 s period the items leave at about
// 3.0 s and 3.25 s, and each needs a short flight before it counts as stored.
TEST_F(ProducerTest, BatchesOfTwoAQuarterSecondApartEveryPeriod) {
    MakeBench();
    auto* p = MakeProducer<Producer>("bakery", 3.0f, 2, 4);
    Start(p);
    // The bench gives the storage neither a capacity nor a currency, so both values must have been
    // set by the producer on its start.
    EXPECT_EQ(p->outputStorage.Get()->capacity, 4);
    EXPECT_EQ(p->outputStorage.Get()->currency, dough);
    // Holds the sequence of states without repeats: a state is appended only when it differs from
    // the last one seen. Sampling happens once a frame, so a state entered and left within one
    // step would not show.
    std::vector<Building::State> states{p->CurrentState()};
    auto record = [&](float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i) {
            Step();
            if (states.back() != p->CurrentState()) states.push_back(p->CurrentState());
        }
    };
    // Stops just short of the period, when nothing may have left yet.
    record(2.95f);
    EXPECT_EQ(Stored(*p) + InFlight(*p), 0);
    record(0.1f);  // 3.05 s: the first item flies
    EXPECT_EQ(InFlight(*p), 1);
    // Now 3.30 s: the first item has landed, while the second left only at about 3.25 s and is
    // still on its way.
    record(0.25f);
    EXPECT_EQ(Stored(*p), 1);
    // Now 3.60 s, enough for the second item to land as well.
    record(0.3f);
    EXPECT_EQ(Stored(*p), 2);
    using S = Building::State;
    // Started on the period's first tick, Working on, Finished between the two items.
    ASSERT_GE(states.size(), 4u);
    EXPECT_EQ(states[0], S::Started);
    EXPECT_EQ(states[1], S::Working);
    EXPECT_NE(std::find(states.begin(), states.end(), S::Finished), states.end());
    EXPECT_EQ(states.back(), S::Working);
    // Reaches about 6.6 s, past the second batch at 6 s, so 2 + 2 items fill the capacity of 4.
    Run(3.0f);
    EXPECT_EQ(Stored(*p), 4);
}

// Fills the output halfway through a period and checks that the timer freezes where it is, then
// continues from there once an item is taken.
TEST_F(ProducerTest, AFullOutputHoldsTheTimerAndTakesNothingFromThePool) {
    MakeBench();
    auto* p = MakeProducer<Producer>("bakery", 3.0f, 2, 4);
    Start(p);
    Run(4.5f);  // two stored at 3 s
    ASSERT_EQ(Stored(*p), 2);
    // A money producer makes nothing until asked, so the test alone decides when the output fills.
    // Two batches of one item bring the stored count from 2 to 4.
    auto* spare = MakeProducer<MoneyProducer>("spare", 3.0f, 1, 4);
    spare->outputStorage = p->outputStorage;  // fills the same output from outside, mid-period
    Start(spare);
    spare->SpawnMoney(0.0f, 2);
    Run(0.5f);
    ASSERT_EQ(Stored(*p), 4);
    // The last batch came at 3 s and the output filled at about 4.5 s, which leaves about 1.5 s on
    // the timer.
    const float held = p->miningTimer();
    EXPECT_NEAR(held, 1.5f, 0.05f);
    Run(2.0f);
    EXPECT_FLOAT_EQ(p->miningTimer(), held);
    // Even a direct request gives null while the output is full.
    EXPECT_EQ(p->GenerateResource(), nullptr);
    ASSERT_TRUE(TakeOne(*p));
    Run(1.85f);  // resumed from 1.5: the batch at 3 s stores one, the other waits
    EXPECT_EQ(Stored(*p), 4);
    EXPECT_EQ(InFlight(*p), 0);
    EXPECT_EQ(pool->freeCount(doughItem), 0);  // the taken one went out again, nothing more
    // Frees room for the item still waiting from the last batch. Half a second is far less than
    // the 3 s period, so the fourth item cannot come from a new batch.
    ASSERT_TRUE(TakeOne(*p));
    Run(0.5f);
    EXPECT_EQ(Stored(*p), 4);
}

// Three producers go through the speed-up: one untouched, one given a custom period and one given
// a period by the cheat. When the speed-up ends, only the first may return to the 3 s of its
// record.
TEST_F(ProducerTest, SpeedsUpForThreeSecondsAfterItsUnlockWithoutUndoingACustomPeriod) {
    MakeBench();
    auto* p = MakeProducer<Producer>("bakery", 3.0f, 1, 20, /*locked=*/true);
    Start(p);
    p->UnlockBuilding(true);
    // The speed-up replaces the 3 s period with 1 s as soon as the building is unlocked.
    EXPECT_FLOAT_EQ(p->duration(), 1.0f);
    Run(3.1f);
    EXPECT_FLOAT_EQ(p->duration(), 3.0f);
    EXPECT_EQ(Stored(*p), 2);  // at 1 s and 2 s; the 3 s one is in flight
    auto* q = MakeProducer<Producer>("bakery2", 3.0f, 1, 20, true);
    Start(q);
    q->UnlockBuilding(true);
    // Set while the speed-up is still running, so its end has a custom value it could wrongly
    // overwrite.
    q->SetCustomUpgradeData({q, 2.5f, 0.0f});
    auto* r = MakeProducer<Producer>("bakery3", 3.0f, 1, 20, true);
    Start(r);
    r->UnlockBuilding(true);
    r->SetProduceDuration(0.5f);  // the developer panel's cheat
    // Carries both producers past the three seconds after their unlock.
    Run(3.1f);
    EXPECT_FLOAT_EQ(q->duration(), 2.5f);
    EXPECT_FLOAT_EQ(r->duration(), 0.5f);
}

// Unlocks between waking and starting. The period must then be the record's 3 s from the first
// frame, not the 1 s of the speed-up.
TEST_F(ProducerTest, AProducerUnlockedBeforeItStartsTakesTheRecordsPeriod) {
    MakeBench();
    auto* p = MakeProducer<Producer>("bakery", 3.0f, 1, 20, true);
    p->gameObject()->SetActive(true);  // awake, not started
    // Called by hand because no frame has run yet and the unlock comes before the building's
    // start.
    p->Init();
    p->UnlockBuilding(true);
    Step();
    EXPECT_FLOAT_EQ(p->duration(), 3.0f);
    Run(3.1f);
    EXPECT_FLOAT_EQ(p->duration(), 3.0f);
    // Tells the two periods apart by output: in 3.1 s a 1 s period would give about three items, a
    // 3 s period at most one.
    EXPECT_LE(Stored(*p) + InFlight(*p), 1);
}

// Lets one producer hear of an upgrade made on another that stands for the same building.
TEST_F(ProducerTest, LevelUpsRefreshTheStoragesAndLeaveThePeriod) {
    MakeBench();
    auto* p = MakeProducer<Producer>("bakery", 3.0f, 1, 4);
    auto* twin = MakeProducer<Producer>("twin", 3.0f, 1, 4);
    twin->buildingItem = p->buildingItem;
    Start(p);
    Start(twin);
    // The same id as well as the same building item makes the twin's upgrade count as an upgrade
    // of the first producer.
    twin->persistData->id = p->persistData->id;
    twin->persistData->currentLevel = 1;
    twin->persistData->outputCapacity = 9;
    twin->persistData->produceDuration = 1.0f;
    // Called directly with the twin as the upgraded building. Level 1 and capacity 9 are taken
    // over, but the twin's 1 s period is not.
    p->OnBuildingLevelUpgrade(engine::Ref<engine::Object>(twin));
    EXPECT_EQ(p->persistData->currentLevel, 1);
    EXPECT_EQ(p->outputStorage.Get()->capacity, 9);
    EXPECT_FLOAT_EQ(p->duration(), 3.0f);
}

// The two calls run in opposite directions: SetEditorPanelValues writes the producer's values into
// the panel, GetEditorPanelValues reads the panel's values into the producer.
TEST_F(ProducerTest, TheDeveloperPanelReadsAndWritesOnlyEditorProducers) {
    MakeBench();
    auto* p = MakeProducer<Producer>("bakery", 3.0f, 1, 4);
    Start(p);
    auto* panel = engine::GameObject::Create("Panel")->AddComponent<game_testing::FakeEditorPanel>();
    panel->doughStack = engine::GameObject::Create("Cap")->AddComponent<ZorvStudio::RangeInputField>();
    panel->doughDuration = engine::GameObject::Create("Period")->AddComponent<ZorvStudio::RangeInputField>();
    panel->doughStack->sliderMaxValue = 100.0f;
    panel->doughDuration->sliderMaxValue = 100.0f;
    // A fraction on purpose: the capacity is a whole number, so 7.9 arrives as 7 further down.
    panel->doughStack->OnSliderChanged(7.9f);
    panel->doughDuration->OnSliderChanged(1.5f);
    p->SetEditorPanelValues(*panel);  // Default: neither shown nor changed
    p->GetEditorPanelValues(*panel);
    EXPECT_EQ(p->outputStorage.Get()->capacity, 4);
    EXPECT_FLOAT_EQ(p->duration(), 3.0f);
    p->dataType = ZorvStudio::ArcadeIdleSystem::DataType::Editor;
    p->GetEditorPanelValues(*panel);
    EXPECT_EQ(p->outputStorage.Get()->capacity, 7);
    EXPECT_FLOAT_EQ(p->duration(), 1.5f);
    engine::PlatformSystem::Current().app().settings().developmentBuild = true;
    // Differs from the 7.9 still in the panel, so reading 6 back proves that the panel was really
    // written.
    p->outputStorage.Get()->SetCapacity(6);
    p->SetEditorPanelValues(*panel);
    EXPECT_FLOAT_EQ(panel->doughStack->Value(), 6.0f);
    EXPECT_FLOAT_EQ(panel->doughDuration->Value(), 1.5f);
}

// Waits 6 s on a locked, available crafter with both kinds of price and checks that its zone still
// asks for currency.
TEST_F(ProducerTest, ABothPriceOnACrafterKeepsItsFirstOffer) {
    MakeBench();
    auto* c = MakeProducer<Crafter>("oven", 1.0f, 1, 2, /*locked=*/true);
    c->buildingItem->cost.costType = CostType::Both;
    c->isAvailable = true;
    c->dropZone = engine::GameObject::Create("Buy", c->transform())->AddComponent<DropZone>();
    Start(c);
    Run(6.0f);
    EXPECT_EQ(c->dropZone.Get()->zoneType, ZoneType::Currency);
}

// Feeds four inputs into a crafter whose output holds two, and accounts for every one of them
// before and after room is made.
TEST_F(ProducerTest, CraftersConvertOneInputAtATimeAndLoseNothingWhenFull) {
    MakeBench();
    auto* c = MakeProducer<Crafter>("oven", 0.5f, 1, 2);
    // Period 0.5 s; a conversion takes 0.25 + 0.25 s and the flight into the output.
    Start(c);
    // The two storages differ in currency: the input takes that of the recipe's resource, the
    // output that of its yield.
    EXPECT_EQ(c->inputStorage.Get()->currency, dough);
    EXPECT_EQ(c->outputStorage.Get()->currency, pizza);
    Run(2.0f);
    EXPECT_EQ(c->CurrentState(), Building::State::Idle);  // no input: no tick, no state change
    EXPECT_FLOAT_EQ(c->miningTimer(), 0.0f);
    for (int i = 0; i < 4; ++i) FeedInput(*c);
    Run(0.5f);
    EXPECT_EQ(c->inputStorage.Get()->items.size(), 4u);
    // Long enough to reach the standstill: two inputs became products and fill the output, a third
    // has left the input and waits at the crafting point, and one remains in the input, so 4 - 2 -
    // 1 = 1 is waiting.
    Run(4.0f);
    EXPECT_EQ(Stored(*c), 2);
    // Full: an input waits at the crafting point; nothing is destroyed.
    const size_t waiting = 4 - 2 - c->inputStorage.Get()->items.size();
    EXPECT_EQ(waiting, 1u);
    ASSERT_TRUE(TakeOne(*c));
    Run(1.5f);
    EXPECT_EQ(Stored(*c), 2);
    // The waiting input became the product; the last one stays in the input: the output is full.
    EXPECT_EQ(c->inputStorage.Get()->items.size(), 1u);
    EXPECT_EQ(c->CurrentState(), Building::State::Finished);
}

// Input alone does not start the timer of a crafter with a mandatory wait zone; the zone must be
// ready too.
TEST_F(ProducerTest, AMandatoryWaitZoneMustBeReady) {
    MakeBench();
    auto* c = MakeProducer<Crafter>("oven", 0.5f, 1, 2);
    c->hasMandatoryWaitZone = true;
    c->waitZone = engine::GameObject::Create("Wait", c->transform())->AddComponent<Zone>();
    Start(c);
    FeedInput(*c);
    Run(1.0f);
    EXPECT_FLOAT_EQ(c->miningTimer(), 0.0f);
    c->waitZone.Get()->zoneAction.zoneState = ZoneState::ReadyForAction;
    // Shorter than the 0.5 s period, so the timer is read while still climbing, before a finished
    // period can reset it.
    Run(0.2f);
    EXPECT_GT(c->miningTimer(), 0.0f);
}

// Compares the belt's texture offset in three phases: idle without input, during a conversion, and
// after it.
TEST_F(ProducerTest, TheBeltScrollsOnlyWhileWorking) {
    MakeBench();
    auto* m = MakeProducer<TileMachine>("belt", 0.5f, 1, 5);
    m->tileRenderer = engine::GameObject::Create("Belt")->AddComponent<engine::MeshRenderer>();
    Start(m);
    Run(0.5f);
    EXPECT_FLOAT_EQ(m->tileRenderer.Get()->material()->mainTextureOffset().y, 0.0f);
    FeedInput(*m);
    Run(0.6f);  // the period ends and the conversion works
    ASSERT_EQ(m->CurrentState(), Building::State::Working);
    // While working, the offset is the global time times 5 rather than a sum of steps, so it
    // depends on when it is read and not on how long the belt has run.
    EXPECT_NEAR(m->tileRenderer.Get()->material()->mainTextureOffset().y, engine::Time::time() * 5.0f, 1e-3f);
    // Outlasts the conversion, so the offset read next is the one the belt stopped at.
    Run(1.0f);
    ASSERT_NE(m->CurrentState(), Building::State::Working);
    const float stood = m->tileRenderer.Get()->material()->mainTextureOffset().y;
    Run(0.3f);
    EXPECT_FLOAT_EQ(m->tileRenderer.Get()->material()->mainTextureOffset().y, stood);
}

// Plays the chef's animation events by hand, since production here hangs on the end of an
// animation and not on the period. The output goes from 0 to 2 to its capacity of 3.
TEST_F(ProducerTest, HandmadeProducersFollowTheirChef) {
    MakeBench();
    auto* h = MakeProducer<HandmadeProducer>("hands", 3.0f, 1, 3);
    auto* controller = engine::GameObject::Create("Chef")->AddComponent<HandmadeController>();
    controller->chefAnimator = engine::GameObject::Create("ChefModel")->AddComponent<engine::Animator>();
    controller->doughAnimator = engine::GameObject::Create("DoughModel")->AddComponent<engine::Animator>();
    controller->doughRenderer = engine::GameObject::Create("DoughMesh")->AddComponent<engine::MeshRenderer>();
    controller->doughTransform = controller->doughRenderer.Get()->transform();
    // The link goes both ways: the controller reports to the producer, and the producer triggers
    // the controller's animator.
    controller->handmadeProducer = h;
    h->handmadeController = controller;
    Start(h);
    EXPECT_FLOAT_EQ(controller->chefAnimator.Get()->GetFloat(HandmadeController::kAnimSpeed), 1.5f);
    EXPECT_TRUE(h->isWorking);
    // Already working since its start, so this request must not set the trigger.
    h->TryTriggerChef();
    EXPECT_FALSE(controller->chefAnimator.Get()->IsTriggerSet(HandmadeController::kAnim));
    controller->OnDoughProduced();  // the first animation ends: two one-item batches
    EXPECT_FALSE(controller->doughRenderer.Get()->enabled);
    EXPECT_FALSE(h->isWorking);
    Run(0.6f);
    EXPECT_EQ(Stored(*h), 2);
    h->TryTriggerChef();
    EXPECT_TRUE(controller->chefAnimator.Get()->IsTriggerSet(HandmadeController::kAnim));
    h->OnAnimationEnded();  // room for one: the second batch is skipped
    Run(0.6f);
    EXPECT_EQ(Stored(*h), 3);
    // With 3 of 3 stored the chef is not started, and the producer stays out of work.
    h->TryTriggerChef();  // full: nothing
    EXPECT_FALSE(h->isWorking);

    // The dough appears at scale 0 and has grown to 0.01 a quarter of a second later.
    controller->ShowDough();
    EXPECT_TRUE(controller->doughRenderer.Get()->enabled);
    EXPECT_FLOAT_EQ(controller->doughTransform.Get()->localScale().x, 0.0f);
    Run(0.25f);
    EXPECT_NEAR(controller->doughTransform.Get()->localScale().x, 0.01f, 1e-5f);
}

// Three batches of five make fifteen items for an output of ten, so five have to wait until room
// is made.
TEST_F(ProducerTest, MoneyComesOnlyWhenAskedAndWaitsForRoom) {
    MakeBench();
    auto* m = MakeProducer<MoneyProducer>("till", 3.0f, 5, 10);
    Start(m);
    // Longer than the 3 s period, to show that the period alone produces nothing.
    Run(4.0f);
    EXPECT_EQ(Stored(*m), 0);
    m->SpawnMoney(99.0f, 3);
    Run(2.0f);
    EXPECT_EQ(Stored(*m), 10);
    // Room for five lets the five waiting items in, which brings the output back to ten.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(TakeOne(*m));
    Run(2.0f);
    EXPECT_EQ(Stored(*m), 10);
    // With nothing left waiting, this gap stays open and the count ends at 9.
    ASSERT_TRUE(TakeOne(*m));
    Run(1.0f);
    EXPECT_EQ(Stored(*m), 9);  // all fifteen came
}

// Assembled by hand because the warehouse gets only an input storage here. Its capacity is never
// set directly, so the 12 must come from the building item.
TEST_F(ProducerTest, AWarehouseSizesItsInput) {
    MakeBench();
    auto item = MakeItem("Store", 100, {});
    item->inputCapacity = 12;
    engine::GameObject* root = engine::GameObject::Create("store");
    root->SetActive(false);
    root->AddComponent<ZorvStudio::UniqueIdComponent>()->uniqueId = "store";
    auto* w = root->AddComponent<Warehouse>();
    w->buildingItem = item;
    w->inputStorage = engine::GameObject::Create("In", root->transform())->AddComponent<InputStorage>();
    Start(w);
    EXPECT_EQ(w->inputStorage.Get()->capacity, 12);
    EXPECT_EQ(item->produceMethod, ProduceMethod::JumpOut);
}

}  // namespace
}  // namespace building_testing
