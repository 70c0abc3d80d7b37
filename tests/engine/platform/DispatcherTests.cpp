/*
 * Checks how work queued from any thread reaches the main thread. Actions go into a shared queue,
 * and each frame's pump runs those that are due before components update. The tests cover order
 * across threads, actions that throw, actions queued by other actions, and a queue that outlives
 * its engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "tests/engine/platform/PlatformFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

struct UpdateProbe : Behaviour {
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

using DispatcherTest = PlatformTest;

TEST_F(DispatcherTest, ActionsFromSeveralThreadsRunAtTheNextPumpInQueueOrderBeforeUpdate) {
    MainThreadDispatcher& dispatcher = platform.dispatcher();
    std::shared_ptr<DispatchQueue> queue = dispatcher.queue();
    std::mutex orderMutex;
    std::vector<int> queued;  // ids in the order they entered the queue
    std::vector<int> ran;     // touched only by the main thread
    std::vector<int> ranInFrame;

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i) {
                // Ids stay unique because i is below 100: step 5 of thread 2 gives 2005.
                int id = t * 1000 + i;
                // The lock must cover both the Enqueue and the push_back below. Otherwise another
                // thread could slip in between, and the two orders would differ.
                std::lock_guard lock(orderMutex);  // makes the list order the queue order
                queue->Enqueue([&, id] {
                    ran.push_back(id);
                    ranInFrame.push_back(Time::frameCount());
                });
                queued.push_back(id);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs before a pump";

    size_t seenByUpdate = 0;
    // Notes how many actions had run by the time Update was called. All 400 means the pump came
    // first.
    GameObject::Create("probe")->AddComponent<UpdateProbe>()->onUpdate = [&] { seenByUpdate = ran.size(); };
    Frame();
    EXPECT_EQ(ran, queued);
    EXPECT_EQ(seenByUpdate, 400u) << "the pump runs at the Input stage, before Update";
    for (int frame : ranInFrame) EXPECT_EQ(frame, 1);
    EXPECT_EQ(dispatcher.pendingCount(), 0u);
}

TEST_F(DispatcherTest, AThrowingActionIsLoggedAndTheRestStillRun) {
    std::vector<std::string> ran;
    auto& dispatcher = platform.dispatcher();
    dispatcher.Enqueue([&] { ran.push_back("a"); });
    dispatcher.Enqueue([] { throw std::runtime_error("boom"); });
    // Not a std::exception, so it has no message to log. It still counts as an error, hence one
    // "boom" but two errors in all.
    dispatcher.Enqueue([] { throw 42; });
    dispatcher.Enqueue([&] { ran.push_back("b"); });
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(log.Count("boom", LogLevel::Error), 1);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 2);
}

TEST_F(DispatcherTest, ActionsQueuedDuringAPumpWaitForTheNextOne) {
    std::vector<std::pair<std::string, int>> ran;
    auto& dispatcher = platform.dispatcher();
    dispatcher.Enqueue([&] {
        ran.push_back({"first", Time::frameCount()});
        // Queued while frame 1 is being pumped, so it runs in frame 2. Running it at once would
        // let an action that requeues itself hold up the frame for good.
        dispatcher.Enqueue([&] { ran.push_back({"queued by first", Time::frameCount()}); });
    });
    // Counts the coming pump as the first, so 3 means frame 3.
    dispatcher.EnqueueAfterFrames(3, [&] { ran.push_back({"third pump", Time::frameCount()}); });
    Frame(3);
    using Ran = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(ran, (Ran{{"first", 1}, {"queued by first", 2}, {"third pump", 3}}));
}

TEST(DispatcherLifetime, AnEnqueueAfterTheEngineIsGoneIsDropped) {
    std::shared_ptr<DispatchQueue> queue;
    bool ran = false;
    {
        Engine engine;
        queue = engine.GetSubsystem<MainThreadDispatcher>().queue();
        // Accepted while the engine lives, but no frame follows, so the action is discarded with
        // the engine and never runs.
        EXPECT_TRUE(queue->Enqueue([&] { ran = true; }));
    }
    // The shared pointer keeps the queue object valid after the engine is gone; it refuses new
    // work by returning false.
    EXPECT_FALSE(queue->Enqueue([&] { ran = true; }));
    EXPECT_EQ(queue->pendingCount(), 0u);
    EXPECT_FALSE(ran);
}

}  // namespace
