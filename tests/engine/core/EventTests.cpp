#include <gtest/gtest.h>

#include "engine/core/Event.h"

using engine::Event;
using engine::EventHandle;

namespace {

TEST(EventTest, RaiseCallsTheHandlersAttachedWhenItBegan) {
    Event<int> ev;
    std::vector<std::string> calls;
    EventHandle b, late;
    ev.Attach([&](int) {
        calls.push_back("a");
        ev.Detach(b);  // still called in this raise
        late = ev.Attach([&](int) { calls.push_back("late"); });  // waits for the next raise
    });
    b = ev.Attach([&](int) { calls.push_back("b"); });
    ev.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    calls.clear();
    ev.Detach(late);
    ev.Raise(2);
    // "a" attaches another "late" during this raise; b is gone.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", }));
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

}  // namespace
