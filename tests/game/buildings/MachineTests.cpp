/*
 * Runs the pizza machine through whole rides and checks when dough leaves the input, what a baked
 * pizza is worth, how deliveries meet a full output, and how length, speed, tutorial and editor
 * panel change the line. The timings follow from the fixture: a take time of 1 s and a path of 10
 * at speed 1, so a pizza needs about 11 s to reach the output. Settings that matter at start-up
 * are made between Build and Start. Some tests wait for the ride to reach a station; others call
 * the carrier's methods directly while it is still short of the first one.
 */
#include <cmath>
#include "MachineTestSupport.h"
#include "engine/animation/Animator.h"
#include "engine/core/Strings.h"
#include "engine/platform/PlatformSystem.h"
#include "framework/ui/RangeInputField.h"
#include "game/state/saved/PersistManager.h"
#include "tests/support/game/FakeEditorPanel.h"

namespace machine_testing {
namespace {

// ---- cadence

TEST_F(MachineTest, EmptyInputKeepsTheTimerAtZeroAndTheFirstDoughLeavesOnTheFirstFramePastTheTakeTime) {
    Build();
    Start();
    // Long enough for three take times: a timer that ran on an empty input would hand over the
    // first dough at once.
    Run(3.0f);
    EXPECT_EQ(machine->tempPizzaTime(), 0.0f);
    AddDough(1);
    ResourceItem* newest = AddDough(2);
    Step(2);  // the doughs land
    ASSERT_EQ(Stored(*input), 2);
    // Adds up frames in float just as a running timer would, because rounding decides whether 60
    // steps of 1/60 pass 1.0 or a 61st is needed. The comparison is strict: exactly 1.0 is not yet
    // enough.
    float t = 0.0f;
    int expected = 0;
    while (!(t > 1.0f)) {
        t += kFrame;
        ++expected;
    }
    EXPECT_EQ(FramesUntilHandOver(), expected);
    EXPECT_EQ(Stored(*input), 1);
    EXPECT_EQ(machine->itemCount, 1);
    EXPECT_TRUE(slots[0]->IsBusy());
    // The input gives out its last item first, so the dough of value 2 leaves and the older one
    // stays.
    EXPECT_EQ(slots[0]->item(), newest);
    EXPECT_EQ(newest->transform()->parent(), slots[0]->transform());
    // It jumps onto the carrier in 0.2 s.
    Step(6);
    // Six frames are 0.1 s, the middle of the jump, where the dough is at its highest.
    EXPECT_GT(newest->transform()->localPosition().y, 0.5f);
    // Thirteen frames in all, about 0.22 s, so the jump has ended and the dough sits at the
    // carrier's origin.
    Step(7);
    EXPECT_NEAR(newest->transform()->localPosition().y, 0.0f, 1e-4f);
    EXPECT_NEAR(newest->transform()->localPosition().x, 0.0f, 1e-4f);
}

TEST_F(MachineTest, CarriersAreUsedInTurn) {
    Build();
    Start();
    // Speed 100 covers the path of 10 in 0.1 s, so the 0.3 s wait at the end of each round leaves
    // the line empty again.
    machine->HackIt(100.0f, 0.5f);  // each pizza is delivered long before its carrier's next turn
    // Room for the four pizzas; with the usual 2 the third would wait on its carrier and stay busy
    // into the next round.
    output->capacity = 10;
    std::vector<MachineSlot*> order;
    for (int i = 0; i < 4; ++i) {
        AddDough();
        Step();
        FramesUntilHandOver();
        // Collects every busy carrier, so the size check of 4 also proves that there was exactly
        // one in each round.
        for (MachineSlot* s : slots)
            if (s->IsBusy()) order.push_back(s);
        Run(0.3f);
    }
    // Asserted first, since the indexing below would run past a shorter list. The fourth pizza
    // wraps round to the first carrier.
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], slots[0]);
    EXPECT_EQ(order[1], slots[1]);
    EXPECT_EQ(order[2], slots[2]);
    EXPECT_EQ(order[3], slots[0]);
}

TEST_F(MachineTest, ZeroTakeTimeHandsOverOneDoughAFrame) {
    Build();
    Start();
    machine->pizzaTime = 0.0f;
    for (int i = 0; i < 3; ++i) AddDough();
    // The three doughs have landed and none has left yet, so the next two steps can be counted one
    // by one.
    Step(2);
    ASSERT_EQ(Stored(*input), 3);
    Step();
    EXPECT_EQ(machine->itemCount, 1);
    Step();
    EXPECT_EQ(machine->itemCount, 2);
    // Three doughs less one for each of the two frames.
    EXPECT_EQ(Stored(*input), 1);
}

// ---- values

struct ValueCase {
    // One flag for each worker, in station order.
    std::vector<bool> sauces;
    bool useCustom;
    // Written in the table as dough plus awake stations, for example 1 + 2 with worker 1 asleep; a
    // custom value of 7 replaces the sum.
    int expected;
};

TEST_F(MachineTest, BakedValueIsTheDoughPlusEachAwakeStation) {
    const std::vector<ValueCase> cases = {
        {{true, true, true}, false, 1 + 3},
        {{true, false, true}, false, 1 + 2},
        {{false, false, false}, false, 1},
        {{true, true, true}, true, 7},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "awake " << c.sauces[0] << c.sauces[1] << c.sauces[2] << " custom "
                                        << c.useCustom);
        // Reset first: make_unique would otherwise build the new engine while the old one is still
        // alive, since the assignment destroys the old one last.
        engine.reset();
        engine = std::make_unique<engine::Engine>(engine::EngineSettings{folder.path().string()});
        // These point into the engine just destroyed; Build fills them again.
        slots.clear();
        followers.clear();
        Build();
        machine->sauces = c.sauces;
        machine->SetCustomItemValue(c.useCustom, 7);
        Start();
        ResourceItem* item = AddDough(1);
        // The take time with a little to spare, the ride of 10 at speed 1, and a second for the
        // hop into the output.
        Run(1.1f + 10.0f + 1.0f);
        ASSERT_EQ(Stored(*output), 1);
        EXPECT_EQ(item->value, c.expected);
        EXPECT_EQ(item->currency, baked);
    }
}

TEST_F(MachineTest, AStationAsleepWhenThePizzaPassesAddsNothingLater) {
    Build();
    machine->sauces = {true, false, true};
    Start();
    ResourceItem* item = AddDough(1);
    // The dough leaves after about 1 s, so the carrier is now near 5, between the stations at 4
    // and 6.
    Run(1.0f + 5.0f);  // past worker 1's station at 4
    machine->SauceTrue(1);
    Run(6.0f);
    // The dough's 1 plus workers 0 and 2. Waking worker 1 after the pizza has passed must not add
    // its share.
    EXPECT_EQ(item->value, 3);
}

TEST_F(MachineTest, ModelThreeShowsModelsThreeAndFourAndAddsOnce) {
    Build();
    // A fourth flag, because model 3 is opened by hand below and the fixture's line has stations
    // for 0 to 2.
    machine->sauces = {true, true, true, true};
    Start();
    // Five inactive children for each list, so any that is active later was switched on by the
    // machine.
    auto makeModels = [](ResourceItem& item, std::vector<engine::Ref<engine::GameObject>>& list) {
        for (int i = 0; i < 5; ++i) {
            engine::GameObject* go = engine::GameObject::Create(engine::StrCat("m", i), item.transform());
            go->SetActive(false);
            list.emplace_back(go);
        }
    };
    ResourceItem* item = AddDough(1);
    makeModels(*item, item->unbakedModels);
    makeModels(*item, item->bakedModels);
    engine::GameObject* look = engine::GameObject::Create("Look", item->transform());
    item->modelNonVip = look;
    // The pizza has just been taken and is far short of the station at 2, so the value changes
    // come from the direct calls alone.
    Run(1.1f);
    ASSERT_TRUE(slots[0]->IsBusy());
    slots[0]->PizzaModelOpen(0);  // the base sauce: no pulse
    Step(8);
    EXPECT_FLOAT_EQ(look->transform()->localScale().x, 1.0f);
    slots[0]->PizzaModelOpen(3);
    // 1 for the dough, 1 for model 0 and 1 for model 3, although model 3 shows two models.
    EXPECT_EQ(item->value, 3);
    EXPECT_TRUE(item->unbakedModels[3].Get()->activeSelf());
    EXPECT_TRUE(item->unbakedModels[4].Get()->activeSelf());
    EXPECT_FALSE(item->bakedModels[1].Get()->activeSelf());  // hidden from model 2 on
    Step(8);                                                 // 0.13 s: at the top of the pulse
    EXPECT_NEAR(look->transform()->localScale().x, 1.17f, 0.01f);
    // Sixteen frames, about 0.27 s, after which the pulse has returned to normal size.
    Step(8);
    EXPECT_FLOAT_EQ(look->transform()->localScale().x, 1.0f);
}

TEST_F(MachineTest, StationsFireTheirAnimatorsAndAChefOnlyWhileTheNextWorkerIsAwake) {
    Build();
    auto animator = [this](const char* name) {
        return engine::GameObject::Create(name, root->transform())->AddComponent<engine::Animator>();
    };
    engine::Animator* press = animator("Press");
    engine::Animator* sauce = animator("Sauce");
    engine::Animator* oven = animator("Oven");
    engine::Animator* chef0 = animator("Chef0");
    engine::Animator* chef1 = animator("Chef1");
    machine->pressAnimator = press;
    machine->sauceAnimator = sauce;
    machine->furnaceAnimator = oven;
    machine->chefAnimator = {chef0, chef1};
    // A chef looks at the worker after it: chef 0 needs worker 1, who is awake, and chef 1 needs
    // worker 2, who is asleep.
    machine->sauces = {true, true, false};
    auto* spray = root->AddComponent<Game::Scripts::SauceParticle>();
    machine->sauceParticle = spray;
    Start();
    ResourceItem* item = AddDough();
    auto child = [item](const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name, item->transform());
        go->SetActive(false);
        return go;
    };
    // The dough starts as an unpressed ball with its raw look showing, so each step below has one
    // object to hide and one to show.
    engine::GameObject* ball = child("Ball");
    ball->SetActive(true);
    engine::GameObject* pressed = child("Pressed");
    item->pressModels = {ball, pressed};
    engine::GameObject* raw = child("Raw");
    raw->SetActive(true);
    engine::GameObject* bakedLook = child("Baked");
    item->unbakedFolder = raw;
    item->bakedFolder = bakedLook;
    Run(1.1f);
    // The carrier is about 0.1 along the path, before its first station, so the steps can be
    // called by hand in their order.
    MachineSlot& slot = *slots[0];
    ASSERT_EQ(slot.item(), item);

    slot.PressAnimation();
    EXPECT_TRUE(press->IsTriggerSet(Machine::kPressing));
    slot.PressObject();
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_TRUE(pressed->activeSelf());
    slot.SauceAnimation();
    EXPECT_TRUE(sauce->IsTriggerSet(Machine::kDomato));
    slot.ChefSauce(0);  // worker 1 awake
    slot.ChefSauce(1);  // worker 2 asleep
    EXPECT_TRUE(chef0->IsTriggerSet(Machine::kSauce));
    EXPECT_FALSE(chef1->IsTriggerSet(Machine::kSauce));
    slot.SauceParticle();
    EXPECT_TRUE(spray->isWorking);
    // Press and oven use the same trigger name on different animators; this check shows that
    // pressing did not start the oven as well.
    EXPECT_FALSE(oven->IsTriggerSet(Machine::kPressing));
    // Baking does three things in one call: it fires the oven, swaps the raw look for the baked
    // one and changes the item's currency.
    slot.PizzaBake();
    EXPECT_TRUE(oven->IsTriggerSet(Machine::kPressing));
    EXPECT_FALSE(raw->activeSelf());
    EXPECT_TRUE(bakedLook->activeSelf());
    EXPECT_EQ(item->currency, baked);
}

// ---- delivery

TEST_F(MachineTest, DeliveryEntersTheOutputAndFreesTheCarrierOnce) {
    Build();
    Start();
    auto* fire = engine::GameObject::Create("Fire", root->transform())->AddComponent<engine::ParticleSystem>();
    fire->Stop();
    machine->furnaceParticleSystem = fire;
    machine->SetSlotIndex(2);  // at the output's capacity: starts again from 0
    ResourceItem* item = AddDough();
    Run(1.1f);
    ASSERT_EQ(machine->itemCount, 1);
    EXPECT_TRUE(fire->isPlaying());
    Run(10.05f);  // the ride of 10 at speed 1
    EXPECT_FALSE(fire->isPlaying());
    EXPECT_EQ(machine->itemCount, 0);
    // The index started at 2, wrapped to 0 for this pizza and moved on by one.
    EXPECT_EQ(machine->slotIndex(), 1);
    EXPECT_FALSE(slots[0]->IsBusy());
    EXPECT_FALSE(followers[0]->enabled());
    // The freed carrier is back at the start, ready for its next turn.
    EXPECT_FLOAT_EQ(followers[0]->distance(), 0.0f);
    // The machine no longer counts the pizza, but it is still flying to its place; it is stored
    // after the next 0.45 s.
    EXPECT_EQ(output->inAirItemCount(), 1);
    Run(0.45f);
    EXPECT_EQ(Stored(*output), 1);
    // The carrier is already empty, so a repeated event must not move the index again or take the
    // count below 0.
    slots[0]->OnEndReached();  // a second end event
    EXPECT_EQ(machine->slotIndex(), 1);
    EXPECT_EQ(machine->itemCount, 0);
    EXPECT_EQ(output->items.back().Get(), item);
    // With no pizza on the line the belt stands still.
    const float offset = machine->beltOffset();
    EXPECT_GT(offset, 0.0f);
    Run(1.0f);
    EXPECT_EQ(machine->beltOffset(), offset);
}

// Five doughs against an output of 2 and three carriers, which is just enough to fill every place.
// No pizza may be lost, doubled or dropped while the line is blocked.
TEST_F(MachineTest, FullOutputKeepsEveryPizzaOnACarrierUntilATakeMakesRoom) {
    // With the slow take time the doughs leave about a second apart; with the fast one the
    // carriers run out first, so doughs have to wait in the input.
    for (float take : {1.0f, 0.1f}) {
        SCOPED_TRACE(take);
        engine.reset();
        engine = std::make_unique<engine::Engine>(engine::EngineSettings{folder.path().string()});
        slots.clear();
        followers.clear();
        Build();
        machine->pizzaTime = take;
        Start();
        std::vector<ResourceItem*> doughs;
        for (int i = 0; i < 5; ++i) doughs.push_back(AddDough());
        // 1800 frames, 30 s, enough for the line to fill up and come to rest.
        for (int f = 0; f < 60 * 30; ++f) {
            Step();
            // The machine's own count must match the busy carriers after every frame, not just at
            // the end.
            EXPECT_EQ(machine->itemCount, BusyCarriers());
            int onCarriers = 0;
            for (MachineSlot* s : slots) onCarriers += s->IsBusy() ? 1 : 0;
            // Each dough is in exactly one place: input, flight into it, carrier, flight to the
            // output, or output. Asserted, so a loss stops the test at the first bad frame, whose
            // number is printed.
            ASSERT_EQ(
                Stored(*input) + input->inAirItemCount() + onCarriers + Stored(*output) + output->inAirItemCount(), 5)
                << f;
        }
        // At rest: two stored, three waiting on carriers and the input empty.
        EXPECT_EQ(Stored(*output), 2);
        EXPECT_EQ(machine->itemCount, 3);
        int waiting = 0;
        for (MachineSlot* s : slots) waiting += s->IsWaitingForRoom() ? 1 : 0;
        EXPECT_EQ(waiting, 3);
        ResourceItem* taken = output->TakeLastItem();
        ASSERT_NE(taken, nullptr);
        engine::Object::Destroy(taken->gameObject());
        // Enough for one waiting pizza to fly into the free place, so the output is full again and
        // two carriers still wait.
        Run(0.5f);
        EXPECT_EQ(Stored(*output), 2);
        EXPECT_EQ(machine->itemCount, 2);
        EXPECT_EQ(machine->slotIndex(), 2);
    }
}

// ---- length and speed

TEST_F(MachineTest, LineLengthClampsAtTheLastEntryAndMovesTheBakeToTheNewEnd) {
    Build();
    Start();
    Run(0.2f);
    EXPECT_EQ(shifting->shiftCalls, 0);  // not the first machine
    EXPECT_FLOAT_EQ(spline->length(), 10.0f);
    // The lists have three entries, so the third and fourth calls have nothing to move to and the
    // index stays at 2.
    for (int i = 0; i < 4; ++i) machine->IncreaseRoadSize();
    EXPECT_EQ(machine->lineLengthIndex(), 2);
    // The growth takes 1 s. Half-way the belt is between 6 and 10, at 8, and the end point between
    // 10 and 14, at 12.
    Run(0.5f);  // half-way through the growth
    EXPECT_NEAR(belt->transform()->localScale().z, 8.0f, 0.1f);
    EXPECT_NEAR(machine->splineEndPoint.Get()->localPosition().x, 12.0f, 0.1f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(belt->transform()->localScale().z, 10.0f);
    // The texture repeats with the belt's length, so that the pattern is not stretched: 10 / 2.25
    // is about 4.44.
    EXPECT_NEAR(belt->materials()[1]->GetTextureScale(engine::Material::kMainTex).y, 10.0f / 2.25f, 1e-4f);
    EXPECT_FLOAT_EQ(machine->splineEndPoint.Get()->localPosition().x, 14.0f);
    Run(0.15f);
    ResourceItem* item = AddDough();
    // The new bake point is 14 - 2.5 = 11.5. The carrier is now just before it, and past it 0.2 s
    // later; at the old point of 7.5 the pizza would long be baked.
    Run(1.1f + 14.0f - 2.5f - 0.1f);
    EXPECT_NE(item->currency, baked);
    Run(0.2f);
    EXPECT_EQ(item->currency, baked);
    // A change of length moves the onboarding's items, even though this is not the first machine.
    EXPECT_GE(shifting->shiftCalls, 1);
}

TEST_F(MachineTest, BeltOffsetStaysInRangeAtAnySpeed) {
    Build();
    Start();
    EXPECT_FLOAT_EQ(machine->tileSpeed(), 0.56f);
    // The belt moves while there is a pizza on the line, so there must be enough of them to keep
    // it busy for the 2 s measured.
    for (int i = 0; i < 5; ++i) AddDough();
    Run(1.1f);
    const float start = machine->beltOffset();
    for (int f = 0; f < 120; ++f) {
        Step();
        EXPECT_GE(machine->beltOffset(), 0.0f);
        EXPECT_LT(machine->beltOffset(), 1.0f);
    }
    // 2 s at 0.56 a second, wrapped.
    float moved = start - machine->beltOffset();
    // The offset runs downwards, so the way travelled is start minus now. Taking off the floor
    // leaves the part within one turn, also when the offset has wrapped and the difference is
    // negative.
    moved -= std::floor(moved);
    // 2 s at 0.56 make 1.12, which is one full turn and 0.12.
    EXPECT_NEAR(moved, 2.0f * 0.56f - 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(belt->materials()[1]->GetTextureOffset(engine::Material::kMainTex).y, machine->beltOffset());
    machine->HackIt(50.0f, 1.0f);
    EXPECT_FLOAT_EQ(machine->tileSpeed(), 28.0f);
    for (int f = 0; f < 20; ++f) {
        // At 28 a second a step of 0.3 s is 8.4 turns, so the wrap must remove several whole turns
        // in one frame, not just one.
        engine->Step(0.3f);
        EXPECT_GE(machine->beltOffset(), 0.0f);
        EXPECT_LT(machine->beltOffset(), 1.0f);
    }
}

TEST_F(MachineTest, ACarrierKeepsTheSpeedItStartedWith) {
    Build();
    Start();
    EXPECT_FLOAT_EQ(machine->currentSpeed, 1.0f);
    AddDough();
    AddDough();
    // The first dough has left at speed 1; the second still waits for its take time.
    Run(1.1f);
    machine->HackIt(2.0f, 1.0f);
    // The second dough leaves within this second, after the change, and takes speed 2. The first
    // is still riding and keeps 1.
    Run(1.0f);
    EXPECT_FLOAT_EQ(followers[0]->followSpeed, 1.0f);
    EXPECT_FLOAT_EQ(followers[1]->followSpeed, 2.0f);
}

}  // namespace
}  // namespace machine_testing

namespace machine_testing {
namespace {

TEST_F(MachineTest, TheFirstMachineRunsAtTutorialSpeedWithTheTutorialSprayUntilTheTutorialEnds) {
    Build();
    engine::GameObject* p = engine::GameObject::Create("Preferences");
    auto* prefs = p->AddComponent<Game::Scripts::Managers::PersistManager>();
    // Set before Start, since the machine chooses its speed and spray when it starts.
    prefs->SetIsTutorialDone(false);
    auto* spray = root->AddComponent<Game::Scripts::SauceParticle>();
    spray->particleSystem =
        engine::GameObject::Create("Spray", root->transform())->AddComponent<engine::ParticleSystem>();
    // Two sprays told apart by their first number, the start lifetime: 1 for normal running, 2 for
    // the tutorial.
    spray->groups = {{1.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 0.5f, 3.0f, 2.0f}};
    spray->timer = 0.5f;
    machine->sauceParticle = spray;
    machine->isFirstMachine = true;
    auto* ride = root->AddComponent<PlayerTranslate>();
    machine->playerTranslate = ride;
    Start();
    EXPECT_FLOAT_EQ(machine->currentSpeed, 2.0f);
    EXPECT_FLOAT_EQ(ride->speed(), 2.0f);
    // Twice the usual 0.56, as the belt follows the line's speed.
    EXPECT_FLOAT_EQ(machine->tileSpeed(), 1.12f);
    EXPECT_FLOAT_EQ(spray->particleSystem.Get()->main.startLifetime, 2.0f);
    Run(0.2f);
    EXPECT_EQ(shifting->shiftCalls, 1);  // the first machine places the onboarding's items
    // A change of speed reaches the player's ride but leaves the tutorial spray in place.
    machine->HackIt(3.0f, 1.0f);
    EXPECT_FLOAT_EQ(spray->particleSystem.Get()->main.startLifetime, 2.0f);
    EXPECT_FLOAT_EQ(ride->speed(), 3.0f);
    machine->OnTutorialFinished();
    // Back to the normal speed of 1, not to the 3 set just before.
    EXPECT_FLOAT_EQ(machine->currentSpeed, 1.0f);
    EXPECT_FLOAT_EQ(ride->speed(), 1.0f);
    EXPECT_FLOAT_EQ(machine->tileSpeed(), 0.56f);
    EXPECT_FLOAT_EQ(spray->particleSystem.Get()->main.startLifetime, 1.0f);

    // One burst at 20 a second; a request during it does not lengthen it.
    machine->SauceParticle();
    Step();
    EXPECT_FLOAT_EQ(spray->particleSystem.Get()->emission.rateOverTime, 20.0f);
    // The second request comes about 0.3 s into a burst of 0.5 s. By the check at about 0.57 s the
    // burst is over; had the request restarted it, it would run until about 0.8 s.
    Run(0.3f);
    machine->SauceParticle();
    Run(0.25f);
    EXPECT_FLOAT_EQ(spray->particleSystem.Get()->emission.rateOverTime, 0.0f);
    EXPECT_FALSE(spray->isWorking);
}

}  // namespace
}  // namespace machine_testing

namespace machine_testing {
namespace {

TEST_F(MachineTest, TheEditorPanelShowsAndSetsCapacitySpeedAndTakeTime) {
    engine::PlatformSystem::Current().app().settings().developmentBuild = true;  // the panel exists only there
    Build();
    Start();
    auto* panel = engine::GameObject::Create("Panel")->AddComponent<game_testing::FakeEditorPanel>();
    // The loop goes over the addresses of the panel's three fields, so the assignment fills the
    // panel itself. The maximum of 100 leaves room for the values used here.
    for (auto* field : {&panel->machineInput, &panel->machineSpeed, &panel->machineTake}) {
        *field = engine::GameObject::Create("Field")->AddComponent<ZorvStudio::RangeInputField>();
        field->Get()->sliderMaxValue = 100.0f;
    }
    // Writes the machine's values into the panel; GetEditorPanelValues below goes the other way.
    machine->SetEditorPanelValues(*panel);
    EXPECT_FLOAT_EQ(panel->machineInput.Get()->Value(), 5.0f);
    EXPECT_FLOAT_EQ(panel->machineSpeed.Get()->Value(), 1.0f);
    EXPECT_FLOAT_EQ(panel->machineTake.Get()->Value(), 1.0f);
    panel->machineInput.Get()->SetInitialValue(8.0f);
    panel->machineSpeed.Get()->SetInitialValue(3.0f);
    panel->machineTake.Get()->SetInitialValue(0.5f);
    machine->GetEditorPanelValues(*panel);
    EXPECT_EQ(input->capacity, 8);
    EXPECT_FLOAT_EQ(machine->currentSpeed, 3.0f);
    EXPECT_FLOAT_EQ(machine->pizzaTime, 0.5f);
}

TEST_F(MachineTest, APanelCapacityReopensAFullInputAndAnOutOfRangeOneIsRefused) {
    engine::PlatformSystem::Current().app().settings().developmentBuild = true;  // the panel exists only there
    Build();
    // No dough leaves during the test, so the input's state depends on its capacity alone.
    machine->pizzaTime = 1000.0f;
    Start();
    for (int i = 0; i < 5; ++i) AddDough();
    Step(2);
    // Five doughs at a capacity of 5.
    ASSERT_EQ(input->currentState, Storage::State::Full);
    auto* panel = engine::GameObject::Create("Panel")->AddComponent<game_testing::FakeEditorPanel>();
    // This test sets up the capacity field and no other.
    panel->machineInput = engine::GameObject::Create("Field")->AddComponent<ZorvStudio::RangeInputField>();
    panel->machineInput.Get()->SetInitialValue(8.0f);
    machine->GetEditorPanelValues(*panel);
    EXPECT_EQ(input->capacity, 8);
    // Five doughs now stand against a capacity of 8. The state has to be worked out again with the
    // new capacity, since no item comes or goes to trigger it.
    EXPECT_EQ(input->currentState, Storage::State::Idle);  // room again at once
    // Far beyond what an int can hold, and converting such a float is undefined in C++, so it must
    // be refused before the cast. The old capacity stays and one log entry names the setting.
    panel->machineInput.Get()->SetInitialValue(1e30f);
    machine->GetEditorPanelValues(*panel);
    EXPECT_EQ(input->capacity, 8);
    EXPECT_EQ(log.Count("machineInputCapacity"), 1);
}

}  // namespace
}  // namespace machine_testing
