// The "courier loop": a closed square route with its stop at control point 1, a counter, the
// courier's own box and a money pile.
#include "engine/splines/Spline.h"
#include "engine/splines/SplineFollower.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/carrying/storages/CourierInputStorage.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/characters/customers/CourierTask.h"
#include "game/state/remote/RemoteConfigData.h"
#include "tests/game/characters/CharacterTestSupport.h"
#include "tests/game/characters/CustomerTestSupport.h"

namespace character_testing {
namespace {

using engine::Vector3;
using ZorvStudio::ArcadeIdleSystem::CourierInputStorage;
using ZorvStudio::ArcadeIdleSystem::InputStorage;
using ZorvStudio::ArcadeIdleSystem::ResourceItem;

// Builds the whole loop in its constructor, so a test only drops pizzas and steps time. The
// courier sets off from the route's first point on its own.
class CourierTest : public CharacterTest {
protected:
    // Only lends itself to run the counter's AddItem coroutine, which needs a behaviour to start
    // it.
    engine::MonoBehaviour* starter = fakes->AddComponent<engine::MonoBehaviour>();
    InputStorage* counter = nullptr;
    CourierInputStorage* box = nullptr;
    ProbedPile probe{"Courier"};
    ProbedPile* pile = &probe;
    CourierTask* courier = nullptr;
    engine::SplineFollower* follower = nullptr;
    engine::TextMeshProUGUI* text = nullptr;
    // Each text the bubble has shown, in order, with repeats in a row left out.
    std::vector<std::string> shown;

    CourierTest() {
        MakeGameManager();
        MakeLayersAndLevel(engine::GameObject::Create("Hub")->AddComponent<MultiplierHub>());
        engine::GameObject::Create("ZObjectPool")
            ->AddComponent<ZorvStudio::ZObjectPool>(std::vector<ZorvStudio::InitObject>{{probe.note, 0}});
        MakeWallet();
        engine::GameObject* route = engine::GameObject::Create("Route");
        auto* spline = route->AddComponent<engine::Spline>();
        spline->SetType(engine::SplineType::Linear);
        // Sides of 10 make a loop of 40. Control point 1 lies 10 from the start, which at speed 5
        // takes 2 s, or 100 frames of 0.02 s. The frame counts in the tests rest on this.
        spline->SetPoints({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
        spline->SetClosed(true);
        counter = engine::GameObject::Create("Counter")->AddComponent<InputStorage>();
        counter->currency = pizza;
        counter->capacity = 10;
        counter->slots.push_back(engine::GameObject::Create("CounterSlot")->transform());
        probe.Make("CourierPile");
        courier = MakeCourier(spline, counter, probe.pile, pizza);
        follower = courier->splineController.Get();
        box = courier->courierInputStorage.Get();
        engine::GameObject* go = courier->gameObject();
        courier->customerRequest = engine::GameObject::CreateWith<engine::RectTransform>("Bubble", go->transform());
        text = courier->customerRequest->AddComponent<engine::TextMeshProUGUI>();
        courier->currentCapacityText = text;
        // Switched on last, once the bubble and its text are wired, so the courier does not wake
        // without them.
        go->SetActive(true);
    }

    // AddItem is a coroutine, so the pizza may reach the counter only after a step. A test that
    // needs it there first has to step until it shows up.
    void Drop(int value) {
        auto* item = engine::GameObject::Create("Pizza")->AddComponent<ResourceItem>();
        item->currency = pizza;
        item->value = value;
        starter->StartCoroutine(counter->AddItem(item, 0.0f));
    }
    // Looks at the text after each frame: "3", "3", "2" is stored as "3", "2".
    void Watch(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            if (shown.empty() || shown.back() != text->text()) shown.push_back(text->text());
        }
    }
};

TEST_F(CourierTest, TakesItsOrderOneByOneAndPaysOnceWhenItLeaves) {
    Drop(2);
    Drop(2);
    Drop(3);
    Watch(150);  // 10 units to the stop at speed 5, then three takes
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    ASSERT_EQ(pile->launches().size(), 1u);
    // The bubble counts pizzas, but the pay adds up their values: 2 + 2 + 3 = 7 for three pizzas,
    // in a single launch.
    EXPECT_EQ(pile->launches()[0].notes, 7);
    EXPECT_FALSE(courier->isCollecting());
    EXPECT_TRUE(follower->enabled());
    EXPECT_EQ(counter->items.size(), 0u);
    // The pizzas stay in the box after the courier leaves the stop; it is emptied only at the end
    // of the route.
    EXPECT_EQ(box->items.size(), 3u);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(CourierTest, TakesAreAtLeastAFifthOfASecondApart) {
    Drop(1);
    Drop(1);
    Drop(1);
    std::vector<float> takes;
    // Lets the drops land before the first count, so that later changes in size are takes. After 5
    // frames the courier has gone about 0.5 of the 10 units.
    Step(5);
    size_t before = counter->items.size();
    for (int i = 0; i < 200; ++i) {
        Step();
        if (counter->items.size() != before) takes.push_back(engine::Time::time());
        before = counter->items.size();
    }
    // Must stop the test when it fails, as the lines below index three takes.
    ASSERT_EQ(takes.size(), 3u);
    EXPECT_GE(takes[1] - takes[0], 0.2f);
    EXPECT_GE(takes[2] - takes[1], 0.2f);
}

TEST_F(CourierTest, WaitsAtAnEmptyCounterAndTakesALateDropTheNextFrame) {
    // 150 frames are 3 s, a second more than the trip takes, so the courier is already waiting
    // with its full order of 3.
    Step(150);
    EXPECT_TRUE(courier->isCollecting());
    EXPECT_FALSE(follower->enabled());
    EXPECT_EQ(courier->currentWantedPizza(), 3);
    Drop(1);
    while (counter->items.empty()) Step();
    // In the frame the pizza lands the order is still whole; the take comes one frame later.
    EXPECT_EQ(courier->currentWantedPizza(), 3);
    Step();
    EXPECT_EQ(courier->currentWantedPizza(), 2);
}

// The remote duration is set before the first Step, because the courier's Start has not run yet
// although the constructor switched it on.
TEST_F(CourierTest, AtTheRoutesEndItEmptiesItsBoxAndRestartsAfterTheTaskTime) {
    // The remote value, read at Start, holds against the 30 s default; a second round waits the same.
    ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().courierTaskDuration = 12.0f;
    for (int v : {1, 1, 1}) Drop(v);
    // Waits for the pay first, since the follower is also disabled while the courier stands at its
    // stop. Waiting only for that would end the run at the counter and not at the end of the
    // route. The limit of 1000 frames keeps a stuck courier from hanging the test.
    for (int i = 0; i < 1000 && pile->launches().empty(); ++i) Step();
    for (int i = 0; i < 1000 && follower->enabled(); ++i) Step();
    const float ended = engine::Time::time();
    EXPECT_EQ(box->items.size(), 0u);
    EXPECT_FALSE(follower->enabled());
    // The follower is put back at 0.1 along the route, not at exactly 0.
    EXPECT_NEAR(follower->distance(), 0.1f, 1e-4f);
    EXPECT_EQ(courier->currentWantedPizza(), 3);
    EXPECT_EQ(courier->totalMoney, 0);
    // 2000 frames are 40 s, longer than the 30 s default, so a wait of the wrong length shows up
    // in the time check and not as a loop that ran out.
    for (int i = 0; i < 2000 && !follower->enabled(); ++i) Step();
    EXPECT_NEAR(engine::Time::time() - ended, 12.0f, 2.0f * kFixed);
    for (int v : {1, 1, 1}) Drop(v);
    // Launches add up over the rounds, so the second round is paid when the list reaches 2.
    for (int i = 0; i < 1000 && pile->launches().size() < 2; ++i) Step();
    for (int i = 0; i < 1000 && follower->enabled(); ++i) Step();
    const float again = engine::Time::time();
    for (int i = 0; i < 2000 && !follower->enabled(); ++i) Step();
    EXPECT_EQ(pile->launches().size(), 2u);
    EXPECT_NEAR(engine::Time::time() - again, 12.0f, 2.0f * kFixed);
}

TEST_F(CourierTest, AnOrderBelowOneIsTakenAsOne) {
    engine::GameObject* go = engine::GameObject::Create("Other");
    go->SetActive(false);
    auto* other = go->AddComponent<CourierTask>();
    // Set while the object is inactive, so the value is there when the courier starts. It has no
    // route or counter, as only the order size is looked at.
    other->minPizza = 0;
    go->SetActive(true);
    Step();
    EXPECT_EQ(other->currentWantedPizza(), 1);
    EXPECT_EQ(log.Count("minPizza 0 is taken as 1"), 1);
}

}  // namespace
}  // namespace character_testing
