#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

using engine::Event;
using engine::EventHandle;

namespace {

TEST(EventTest, RaiseCallsTheHandlersAttachedWhenItBegan) {
    Event<int> ev;
    std::vector<std::string> calls;
    EventHandle b, late;
    ev.Attach([&](int) {
        calls.push_back("a");
        ev.Detach(b);                                             // still called in this raise
        late = ev.Attach([&](int) { calls.push_back("late"); });  // waits for the next raise
    });
    b = ev.Attach([&](int) { calls.push_back("b"); });
    ev.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    calls.clear();
    ev.Detach(late);
    ev.Raise(2);
    // "a" attaches another "late" during this raise; b is gone.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "a",
                     }));
}

struct Counter {
    int hits = 0;
    void Hit(int) { ++hits; }
};

TEST(EventTest, SameHandlerTwiceIsCalledTwiceAndOneDetachRemovesOne) {
    Event<int> ev;
    Counter c;
    ev.Attach(&c, &Counter::Hit);
    ev.Attach(&c, &Counter::Hit);
    ev.Raise(0);
    EXPECT_EQ(c.hits, 2);
    ev.Detach(&c, &Counter::Hit);
    ev.Raise(0);
    EXPECT_EQ(c.hits, 3);
    ev.Detach(&c, &Counter::Hit);
    ev.Detach(&c, &Counter::Hit);  // detaching what is not attached does nothing
    ev.Raise(0);
    EXPECT_EQ(c.hits, 3);
    EXPECT_TRUE(ev.empty());
}

TEST(EventTest, NestedRaiseSeesADetachMadeBeforeIt) {
    Event<> ev;
    int inner = 0, depth = 0;
    EventHandle second;
    ev.Attach([&] {
        if (depth++ == 0) {
            ev.Detach(second);
            ev.Raise();
        }
    });
    second = ev.Attach([&] { ++inner; });
    ev.Raise();
    EXPECT_EQ(inner, 1);  // the outer raise still calls it; the nested one, begun after the detach, does not
}

struct Listener : engine::Behaviour {
    int* hits = nullptr;
    void Hit(int) { ++*hits; }
};

// Owners that forget to detach are destroyed; neither handler form may reach them afterwards.
TEST(EventTest, HandlersOfADestroyedOwnerAreDroppedNotCalled) {
    engine::Engine engine;
    Event<int> ev;
    int hits = 0, keyed = 0, plain = 0;
    auto* go = engine::GameObject::Create("listener");
    auto* l = go->AddComponent<Listener>();
    l->hits = &hits;
    ev.Attach(l, &Listener::Hit);
    ev.Attach(l, [&keyed](int) { ++keyed; });
    ev.Attach([&plain](int) { ++plain; });
    ev.Raise(0);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(keyed, 1);
    engine::Object::Destroy(go);
    ev.Raise(0);  // still alive until the end of the frame
    EXPECT_EQ(hits, 2);
    engine.Step(0.02f);
    EXPECT_EQ(ev.handlerCount(), 1u);
    ev.Raise(0);
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(keyed, 2);
    EXPECT_EQ(plain, 3);
}

TEST(EventTest, KeyedLambdasLeaveWithDetachAllOfTheirOwner) {
    engine::Engine engine;
    Event<> ev;
    int a = 0, b = 0;
    auto* first = engine::GameObject::Create("a")->AddComponent<Listener>();
    auto* second = engine::GameObject::Create("b")->AddComponent<Listener>();
    ev.Attach(first, [&a] { ++a; });
    ev.Attach(second, [&b] { ++b; });
    ev.DetachAll(first);
    ev.Raise();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

// A raise in progress must not call an owner destroyed by an earlier handler of the same raise.
TEST(EventTest, AnOwnerDestroyedDuringARaiseIsSkippedInIt) {
    engine::Engine engine;
    Event<int> ev;
    int hits = 0;
    auto* go = engine::GameObject::Create("listener");
    auto* l = go->AddComponent<Listener>();
    l->hits = &hits;
    ev.Attach([go](int) { engine::Object::DestroyImmediate(go); });
    ev.Attach(l, &Listener::Hit);
    ev.Raise(0);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(ev.handlerCount(), 1u);
}

}  // namespace
