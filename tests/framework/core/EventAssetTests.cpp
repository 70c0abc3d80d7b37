/*
 * Checks who an event asset reaches, and in which order, when it is raised. Listeners run from the
 * last registered to the first, and the list may change while a raise is under way. The
 * EventAssetRaise tests register Probe objects directly, while the ListenerTest fixture goes
 * through VoidEventListener components, whose enabling and disabling drives registration. Both
 * kinds write names to a shared journal, which is then compared with the expected calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/core/events/IntEvent.h"
#include "framework/core/events/VoidEvent.h"
#include "framework/core/events/VoidEventListener.h"

using namespace engine;
using namespace ZorvStudio;

namespace {

using Journal = std::vector<std::string>;

// Writes its name before running the response, so a call is recorded even when the response throws
// or unregisters the probe.
struct Probe : IGameEventListener<int32_t> {
    std::string name;
    // Not owned; the journal has to outlive the probe.
    Journal* journal;
    // Optional. While empty, the probe only records the call.
    std::function<void()> response;
    Probe(std::string n, Journal* j) : name(std::move(n)), journal(j) {}
    void OnEventRaised(const int32_t&) override {
        journal->push_back(name);
        if (response) response();
    }
};

// One row of the raise table. The arrange function runs once A, B and C are registered in that
// order; D exists but is unregistered. The two journals are what the first and the second raise
// must record.
struct RaiseCase {
    const char* what;
    std::function<void(IntEvent&, std::vector<std::unique_ptr<Probe>>&)> arrange;
    Journal first;
    Journal second;
};

TEST(EventAssetRaise, Table) {
    const std::vector<RaiseCase> cases = {
        {"registered twice is listed once",
         [](IntEvent& e, auto& p) { e.RegisterListener(p[2].get()); },
         {"C", "B", "A"},
         {"C", "B", "A"}},
        {"last registered is called first", [](IntEvent&, auto&) {}, {"C", "B", "A"}, {"C", "B", "A"}},
        {"self unregister",
         [](IntEvent& e, auto& p) { p[1]->response = [&e, b = p[1].get()] { e.UnregisterListener(b); }; },
         {"C", "B", "A"},
         {"C", "A"}},
        {"registered during a raise waits for the next",
         [](IntEvent& e, auto& p) { p[2]->response = [&e, d = p[3].get()] { e.RegisterListener(d); }; },
         {"C", "B", "A"},
         {"D", "C", "B", "A"}},
        {"unregistering lower listeners skips them",
         [](IntEvent& e, auto& p) {
             // C runs first and removes both listeners still waiting, so neither is called even in
             // the raise already under way.
             p[2]->response = [&e, a = p[0].get(), b = p[1].get()] {
                 e.UnregisterListener(b);
                 e.UnregisterListener(a);
             };
         },
         {"C"},
         {"C"}},
        {"unregistering itself and a lower one never reads past the list",
         [](IntEvent& e, auto& p) {
             // C removes itself, then B removes itself and A, so the list becomes empty in the
             // middle of the raise. The raise must stop there, and the next one reaches nobody.
             p[1]->response = [&e, a = p[0].get(), b = p[1].get()] {
                 e.UnregisterListener(b);
                 e.UnregisterListener(a);
             };
             p[2]->response = [&e, c = p[2].get()] { e.UnregisterListener(c); };
         },
         {"C", "B"},
         {}},
    };
    for (const RaiseCase& c : cases) {
        SCOPED_TRACE(c.what);
        Journal journal;
        IntEvent event;
        std::vector<std::unique_ptr<Probe>> probes;
        for (const char* n : {"A", "B", "C", "D"}) probes.push_back(std::make_unique<Probe>(n, &journal));
        // D is left out on purpose, so a row can register it during a raise.
        for (int i = 0; i < 3; ++i) event.RegisterListener(probes[i].get());
        c.arrange(event, probes);
        event.Raise(1);
        EXPECT_EQ(journal, c.first);
        journal.clear();
        // With the responses gone, the second raise shows only the list that the first one left
        // behind.
        for (auto& p : probes) p->response = nullptr;
        event.Raise(2);
        EXPECT_EQ(journal, c.second);
    }
}

TEST(EventAssetRaise, AThrowingResponseStopsTheRaiseAndReachesTheRaiser) {
    Journal journal;
    IntEvent event;
    Probe a("A", &journal), b("B", &journal), c("C", &journal);
    b.response = [] { throw std::runtime_error("boom"); };
    for (Probe* p : {&a, &b, &c}) event.RegisterListener(p);
    EXPECT_THROW(event.Raise(0), std::runtime_error);
    // B is in the journal because it records before throwing. A, registered first and so due last,
    // is never reached.
    EXPECT_EQ(journal, (Journal{"C", "B"}));
}

TEST(EventAssetRaise, RaisingWithoutListenersDoesNothing) {
    VoidEvent event;
    EXPECT_NO_THROW(event.Raise());
    EXPECT_EQ(event.listenerCount(), 0u);
}

// The engine is declared last and so destroyed first, while the journal and the event that
// listeners refer to still exist.
struct ListenerTest : ::testing::Test {
    Journal journal;
    std::shared_ptr<VoidEvent> event = std::make_shared<VoidEvent>();
    Engine engine;

    // Creates a game object with a listener for the shared event. Registration happens on
    // enabling, so an active listener is switched off and on once its event is set, while an
    // inactive one registers when a test activates it.
    VoidEventListener* Add(const std::string& name, bool active = true) {
        GameObject* go = GameObject::Create(name);
        // Has to come before AddComponent, so that an inactive listener is not enabled while it
        // still has no event.
        go->SetActive(active);
        auto* listener = go->AddComponent<VoidEventListener>();
        listener->gameEvent = event;
        if (active) {  // the listener was added before its event was set: enable it again
            listener->SetEnabled(false);
            listener->SetEnabled(true);
        }
        // The name is copied because the lambda outlives this call and its reference parameter.
        listener->eventResponse.Attach([this, name](Void) { journal.push_back(name); });
        return listener;
    }
};

TEST_F(ListenerTest, DisabledListenersAreNotReachedAndReEnabledOnesAre) {
    VoidEventListener* a = Add("A");
    Add("B");
    event->Raise();
    EXPECT_EQ(journal, (Journal{"B", "A"}));
    journal.clear();
    a->gameObject()->SetActive(false);
    event->Raise();
    EXPECT_EQ(journal, (Journal{"B"}));
    journal.clear();
    a->gameObject()->SetActive(true);
    event->Raise();
    EXPECT_EQ(journal, (Journal{"A", "B"}));  // re-registered last, so called first
}

TEST_F(ListenerTest, AListenerStartingInactiveRegistersOnlyWhenEnabled) {
    VoidEventListener* late = Add("Late", false);
    event->Raise();
    EXPECT_TRUE(journal.empty());
    late->gameObject()->SetActive(true);
    event->Raise();
    EXPECT_EQ(journal, (Journal{"Late"}));
}

TEST_F(ListenerTest, ADestroyedListenerLeavesTheAssetEvenAfterItsEventWasSwapped) {
    VoidEventListener* a = Add("A");
    // The listener is now registered with one event while holding another, so its removal has to
    // target the event it registered with.
    a->SetGameEvent(std::make_shared<VoidEvent>());  // does not re-register
    Object::Destroy(a->gameObject());
    // The object is given a step to be destroyed before the count is read.
    engine.Step(1 / 60.f);
    EXPECT_EQ(event->listenerCount(), 0u);
    event->Raise();
    EXPECT_TRUE(journal.empty());
}

TEST_F(ListenerTest, AListenerWithoutAnEventNeitherRegistersNorFails) {
    GameObject* go = GameObject::Create("Loose");
    auto* listener = go->AddComponent<VoidEventListener>();
    // No event is assigned at any point, so enabling, disabling and destroying all have to cope
    // with its absence.
    listener->SetEnabled(false);
    listener->SetEnabled(true);
    Object::Destroy(go);
    engine.Step(1 / 60.f);
    EXPECT_EQ(event->listenerCount(), 0u);
}

}  // namespace
