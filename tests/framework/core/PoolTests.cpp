/*
 * Tests two object pools: one keyed by template prefab, the other by currency name. Both hand out
 * free copies oldest first, grow when they run out, and put returned copies at the back of the
 * queue. In the template pool a return is a timed routine, so tests step the engine to let it
 * finish; the currency pool takes a copy back at once. Misuse such as double returns or unknown
 * keys is checked through captured log messages together with unchanged free counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "framework/core/pools/MyPooling.h"
#include "framework/core/pools/ZObjectPool.h"

using namespace engine;
using namespace ZorvStudio;

namespace {

// Sixty steps make one second of game time at time scale 1.
constexpr float kStep = 1 / 60.f;

Prefab Named(const std::string& name) {
    // Captures the name by value because the prefab keeps the builder after this function has
    // returned.
    return Prefab(name, [name](Transform* parent) { return GameObject::Create(name, parent); });
}

struct ZObjectPoolTest : ::testing::Test {
    Engine engine;
    Prefab note = Named("Note");
    Prefab box = Named("Box");
    ZObjectPool* pool = nullptr;
    void SetUp() override {
        pool =
            GameObject::Create("Pool")->AddComponent<ZObjectPool>(std::vector<InitObject>{{note, 3}, {box, 0}}, note);
    }
    // Sees just the copies parented under the pool, so one that has been detached or destroyed is
    // not listed.
    std::vector<GameObject*> Children() {
        std::vector<GameObject*> out;
        for (Transform* t : pool->transform()->children()) out.push_back(t->gameObject());
        return out;
    }
};

TEST_F(ZObjectPoolTest, CopiesMadeAtCreationAreHandedOutOldestFirstThenANewOne) {
    auto made = Children();
    ASSERT_EQ(made.size(), 3u);
    for (GameObject* c : made) EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(pool->freeCount(note), 3);
    // Zero means registered with nothing free; a template that was never registered gives -1
    // instead.
    EXPECT_EQ(pool->freeCount(box), 0);
    for (int i = 0; i < 3; ++i) {
        GameObject* got = pool->CreateObject(note);
        // The copies were made in child order, so matching made[i] proves first in, first out.
        EXPECT_EQ(got, made[i]);
        EXPECT_TRUE(got->activeSelf());
    }
    GameObject* fourth = pool->CreateObject(note);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(std::find(made.begin(), made.end(), fourth), made.end());
    EXPECT_TRUE(fourth->activeSelf());
    // The extra copy goes straight to the caller and adds nothing to the free count.
    EXPECT_EQ(pool->freeCount(note), 0);
    EXPECT_NE(pool->CreateObject(box), nullptr);  // registered with no copies in advance
}

TEST_F(ZObjectPoolTest, AnUnregisteredTemplateIsAnErrorNamingIt) {
    LogCapture log;
    EXPECT_EQ(pool->CreateObject(Named("Crate")), nullptr);
    EXPECT_EQ(log.Count("template 'Crate' is not registered", LogLevel::Error), 1);
    EXPECT_EQ(Children().size(), 3u);
}

TEST_F(ZObjectPoolTest, ATemplateListedTwiceStopsRegistration) {
    LogCapture log;
    Prefab late = Named("Late");
    // Entries are registered in order and the duplicate ends the process. The first Box entry
    // keeps its one copy, while Late, listed after the duplicate, is never reached and reports -1.
    auto* other =
        GameObject::Create("Other")->AddComponent<ZObjectPool>(std::vector<InitObject>{{box, 1}, {box, 1}, {late, 1}});
    EXPECT_EQ(log.Count("'Box' is listed twice", LogLevel::Error), 1);
    EXPECT_EQ(other->freeCount(box), 1);
    EXPECT_EQ(other->freeCount(late), -1);
}

TEST_F(ZObjectPoolTest, ADelayedReturnWaitsOnGameTimeThenParksTheCopyWithItsTweenStopped) {
    GameObject* copy = pool->CreateObject(note, Vector3(5, 0, 0), Quaternion::identity);
    // Detaching and rescaling the copy gives the return something to undo: it must restore both
    // the pool as parent and a scale of one.
    copy->transform()->SetParent(nullptr);
    copy->transform()->SetLocalScale(Vector3(2, 2, 2));
    bool completed = false;
    DOMove(*copy->transform(), Vector3(15, 0, 0), 4.0f).OnComplete([&] { completed = true; });
    pool->DestroyObject(copy, 2.0f);

    // With time stopped, 300 steps must not use up any of the two-second delay. The 114 steps
    // after that reach 1.9 s, still too early, and 12 more reach 2.1 s, just past it.
    Time::SetTimeScale(0.0f);
    engine.Run(300, kStep);
    EXPECT_TRUE(copy->activeSelf());
    Time::SetTimeScale(1.0f);
    engine.Run(114, kStep);  // 1.9 s
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->transform()->parent(), nullptr);

    engine.Run(12, kStep);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform()->parent(), pool->transform());
    EXPECT_EQ(copy->transform()->localScale(), Vector3::one);
    // The tween needs 4 s to go from 5 to 15, so a return at about 2 s catches it part way.
    // Running 240 more steps would have finished it, so an unchanged x and no completion callback
    // show that it was stopped.
    const float x = copy->transform()->position().x;
    EXPECT_GT(x, 5.0f);
    EXPECT_LT(x, 15.0f);
    engine.Run(240, kStep);
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(copy->transform()->position().x, x);
    EXPECT_EQ(pool->freeCount(note), 3);
    // The returned copy queues behind the ones that were free before it.
    EXPECT_NE(pool->CreateObject(note), copy);
}

// Even without a delay the copy is still active when DestroyObject returns, so a caller can use it
// for the rest of the frame; one step later it is parked.
TEST_F(ZObjectPoolTest, AnUndelayedReturnHappensOnALaterFrame) {
    GameObject* copy = pool->CreateObject(note);
    pool->DestroyObject(copy);
    EXPECT_TRUE(copy->activeSelf());
    engine.Step(kStep);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(pool->freeCount(note), 3);
}

TEST_F(ZObjectPoolTest, SecondReturnsAndForeignObjectsAreIgnoredWithAWarning) {
    LogCapture log;
    GameObject* copy = pool->CreateObject(note);
    pool->DestroyObject(copy, 1.0f);
    pool->DestroyObject(copy);  // already returning
    // Seventy steps is about 1.17 s, past the one-second delay, so the next call meets a copy that
    // is already free, not one on its way back.
    engine.Run(70, kStep);
    pool->DestroyObject(copy);  // already free
    engine.Run(5, kStep);
    EXPECT_EQ(log.Count("'Note(Clone)' is already free or on its way back", LogLevel::Warning), 2);
    // Three, not more: a double return must not queue the copy twice, or two users could be handed
    // the same object. Taking three copies and comparing them checks that directly.
    EXPECT_EQ(pool->freeCount(note), 3);
    GameObject* a = pool->CreateObject(note);
    GameObject* b = pool->CreateObject(note);
    GameObject* c = pool->CreateObject(note);
    EXPECT_TRUE(a != b && b != c && a != c);  // never the same copy to two users

    GameObject* stranger = GameObject::Create("Stranger");
    pool->DestroyObject(stranger);
    EXPECT_EQ(log.Count("'Stranger' did not come from the pool", LogLevel::Error), 1);
}

TEST_F(ZObjectPoolTest, ACopyDestroyedBeforeItsReturnIsNotTakenBack) {
    GameObject* copy = pool->CreateObject(note);
    pool->DestroyObject(copy, 0.5f);
    Object::Destroy(copy);
    // Runs past the 0.5 s delay so that the pending return comes due after the copy is gone. It
    // must not put a dead object in the queue, so two copies stay free.
    engine.Run(60, kStep);
    EXPECT_EQ(pool->freeCount(note), 2);
    EXPECT_EQ(Children().size(), 2u);
}

// Implements the pool's interface on a component. The pool hands out IPoolPickup pointers, so
// tests use dynamic_cast to get back to the component and its game object.
struct Pickup : Behaviour, IPoolPickup {
    PickupCurrency currency;
    explicit Pickup(PickupCurrency c) : currency(std::move(c)) {}
    PickupCurrency pickupCurrency() const override { return currency; }
};

Prefab PickupPrefab(const std::string& currency) {
    // The prefab's name includes the currency, while the object it builds is plainly "Pickup". The
    // mismatch warning quotes the prefab's name.
    return Prefab(currency + "Pickup", [currency](Transform* parent) {
        GameObject* go = GameObject::Create("Pickup", parent);
        go->AddComponent<Pickup>(currency);
        return go;
    });
}

// An entry keyed on `key` whose template's pickup has `pickupCurrency`.
MyPooling::PoolItems Entry(const std::string& key, const std::string& pickupCurrency, int startAmount) {
    MyPooling::PoolItems entry;
    entry.currency = key;
    entry.simpleItem = PickupPrefab(pickupCurrency);
    entry.startAmount = startAmount;
    return entry;
}

struct MyPoolingTest : ::testing::Test {
    Engine engine;
    MyPooling* pooling = nullptr;
    void SetUp() override {
        pooling = GameObject::Create("Pooling")->AddComponent<MyPooling>(
            std::vector<MyPooling::PoolItems>{Entry("money", "money", 2), Entry("diamond", "diamond", 0)});
    }
};

TEST_F(MyPoolingTest, AnEmptyCurrencyGrowsByTenAndHandsOutOne) {
    EXPECT_EQ(pooling->poolItems[0].currentAmount, 2);
    EXPECT_EQ(pooling->poolItems[1].currentAmount, 0);
    IPoolPickup* item = pooling->GetSimpleItem("diamond");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->pickupCurrency(), "diamond");
    EXPECT_TRUE(dynamic_cast<Pickup*>(item)->gameObject()->activeSelf());
    // The empty pool makes ten copies and hands one out, leaving nine. The counter and the list
    // both describe free copies and have to agree.
    EXPECT_EQ(pooling->poolItems[1].currentAmount, 9);
    EXPECT_EQ(pooling->poolItems[1].createdSimpleItems.size(), 9u);
}

TEST_F(MyPoolingTest, ReturnsQueueAtTheBackAndASecondReturnIsIgnored) {
    LogCapture log;
    IPoolPickup* first = pooling->GetSimpleItem("money");  // one older copy stays free
    // The test deactivates the object itself before giving it back with ToPool.
    dynamic_cast<Pickup*>(first)->gameObject()->SetActive(false);
    pooling->ToPool(*first, "money");
    pooling->ToPool(*first, "money");
    EXPECT_EQ(log.Count("is already free", LogLevel::Warning), 1);
    // One copy was left after the first was taken, and the return makes two; a second return that
    // counted would make three.
    EXPECT_EQ(pooling->poolItems[0].currentAmount, 2);
    IPoolPickup* next = pooling->GetSimpleItem("money");
    EXPECT_NE(next, first);  // the copy that was free before the return goes first
    EXPECT_EQ(pooling->GetSimpleItem("money"), first);
}

TEST(MyPoolingCurrency, AnEntryWhoseTemplateHasAnotherCurrencyIsWarnedOnce) {
    Engine engine;
    // Starts capturing before the pool exists, so a warning raised during its creation is counted
    // too.
    LogCapture log;
    auto* pooling = GameObject::Create("Pooling")->AddComponent<MyPooling>(
        std::vector<MyPooling::PoolItems>{Entry("diamond", "money", 3), Entry("ticket", "ticket", 1)});
    pooling->GetSimpleItem("diamond");
    // The entry starts with three copies and this loop takes the second to fourth, so the last
    // call forces growth and would expose a warning repeated for new copies.
    for (int i = 0; i < 3; ++i) pooling->GetSimpleItem("diamond");  // grows: no second warning
    EXPECT_EQ(log.Count("the entry for currency 'diamond' holds template 'moneyPickup', whose pickup is 'money'",
                        LogLevel::Warning),
              1);
    // Matches the common prefix, so a warning about the correctly paired ticket entry would also
    // be counted and fail the test.
    EXPECT_EQ(log.Count("MyPooling: the entry", LogLevel::Warning), 1);
}

TEST_F(MyPoolingTest, AnUnknownCurrencyIsAnErrorNamingIt) {
    LogCapture log;
    EXPECT_EQ(pooling->GetSimpleItem("ticket"), nullptr);
    EXPECT_EQ(log.Count("no pool entry for currency 'ticket'", LogLevel::Error), 1);
}

}  // namespace

namespace {

TEST_F(ZObjectPoolTest, AReturnCutShortByAnInactivePoolLeavesTheCopyReturnable) {
    LogCapture log;
    GameObject* copy = pool->CreateObject(note);
    // Moves the copy out of the pool's hierarchy, so deactivating the pool does not deactivate it
    // along with its parent.
    copy->transform()->SetParent(nullptr);
    pool->DestroyObject(copy, 1.0f);
    pool->gameObject()->SetActive(false);  // stops its routines
    // Ninety steps is 1.5 s, past the one-second delay, so a copy that is still active shows the
    // return was dropped and not merely pending.
    engine.Run(90, kStep);
    EXPECT_TRUE(copy->activeSelf());
    pool->gameObject()->SetActive(true);
    // Has to be accepted as a first return. If the interrupted one had left the copy marked as on
    // its way back, this call would log a warning and the copy would never be parked.
    pool->DestroyObject(copy);
    engine.Step(kStep);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
}

}  // namespace
