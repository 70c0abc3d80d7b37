/*
 * Drives an Animator frame by frame and checks who hears the events of its clips, in what order,
 * and what happens when a listener or the animator goes away. The fixture puts an animator and a
 * Padlock on one object, and the Padlock's handlers write into the fixture's journal. Events
 * arrive either as a clip plays past their times or through FireEvent, and a coroutine can wait
 * for one. The later tests use clips of their own, whose handlers deactivate or destroy the object
 * while it plays.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/routines/Waits.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.05f;

// A padlock: its animation calls OnMidLockAnim half way and OnAnimationFinished at the end,
// and it waits for the end before it counts as open.
struct Padlock : MonoBehaviour {
    // Borrowed from the fixture. The handlers read it when an event fires, so SetUp may set it
    // after AddComponent.
    std::vector<std::string>* journal = nullptr;
    bool open = false;
    void Awake() override {
        auto* animator = GetComponent<Animator>();
        // The last argument makes the padlock the handler's owner, so destroying the padlock also
        // drops a lambda that holds its this pointer.
        animator->AddEventHandler(
            "OnMidLockAnim", [this] { journal->push_back("mid"); }, this);
        animator->AddEventHandler(
            "OnAnimationFinished", [this] { journal->push_back("finished"); }, this);
    }
    Routine WaitForOpen() {
        bool finished = false;
        auto* animator = GetComponent<Animator>();
        // The lambda refers to a local of this coroutine, so the handler has to be removed before
        // the coroutine ends.
        EventHandle handle = animator->AddEventHandler("OnAnimationFinished", [&finished] { finished = true; });
        co_await WaitUntil([&finished] { return finished; });
        animator->RemoveEventHandler(handle);
        open = true;
    }
};

std::shared_ptr<AnimatorController> LockController() {
    auto clip = AnimationClip::Create("unlock", 0.5f);
    clip->AddEvent(0.25f, "OnMidLockAnim");
    clip->AddEvent(0.5f, "OnAnimationFinished");
    auto controller = AnimatorController::Create("Lock");
    controller->AddTrigger("Anim");
    // The first state added is the default one. It has no clip, so it raises no events while the
    // padlock waits.
    controller->AddState("Locked");
    controller->AddState("Unlock", clip);
    return controller;
}

struct EventTest : ::testing::Test {
    std::vector<std::string> journal;
    Engine engine;
    Animator* animator = nullptr;
    Padlock* padlock = nullptr;

    void SetUp() override {
        GameObject* go = GameObject::Create("padlock");
        animator = go->AddComponent<Animator>();
        animator->SetController(LockController());
        padlock = go->AddComponent<Padlock>();
        padlock->journal = &journal;
    }
};

TEST_F(EventTest, AWaitingComponentWakesFromTheClipAndFromAHandRaisedEvent) {
    for (bool byHand : {false, true}) {
        SCOPED_TRACE(byHand ? "by hand" : "from the clip");
        padlock->open = false;
        // Returns from Unlock to Locked, so in the second pass no clip event can do the work of
        // the hand-raised one.
        animator->Rebind();
        // The wait must start before the event, since a handler added later does not hear one
        // already fired.
        padlock->StartCoroutine(padlock->WaitForOpen());
        engine.Run(3, kFrame);
        EXPECT_FALSE(padlock->open);
        if (byHand)
            animator->FireEvent("OnAnimationFinished");
        else
            animator->Play("Unlock");
        // 12 frames are 0.6 s, enough to pass the event at 0.5 s and wake the coroutine.
        engine.Run(12, kFrame);
        EXPECT_TRUE(padlock->open);
    }
    // The clip pass gives mid and finished; the hand pass raises just the one name and adds a
    // single finished.
    EXPECT_EQ(journal, (std::vector<std::string>{"mid", "finished", "finished"}));
}

TEST_F(EventTest, CallbackThenNamedHandlersThenListenersInOrder) {
    std::vector<std::string> order;
    animator->AddEventHandler("Step", [&](const AnimationEvent& e) { order.push_back("named " + e.stringParameter); });
    animator->onAnimationEvent.Attach([&](const AnimationEvent& e) { order.push_back("any " + e.functionName); });
    AnimationEvent event;
    event.functionName = "Step";
    event.stringParameter = "left";
    event.callback = [&] { order.push_back("callback"); };
    animator->FireEvent(event);
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "named left", "any Step"}));
}

TEST_F(EventTest, HandlersGoAwayWithTheirOwnerAndUnhandledEventsAreLoggedOnce) {
    Object::DestroyImmediate(padlock);
    LogCapture log;
    animator->FireEvent("OnMidLockAnim");
    animator->FireEvent("OnMidLockAnim");
    // The event still fires on the living animator, but the destroyed padlock's handlers no longer
    // write.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(log.Count("has no handler"), 1);
}

TEST_F(EventTest, AHandlerThatDeactivatesItsObjectStopsTheRestOfTheClip) {
    auto clip = AnimationClip::Create("poof", 0.2f);
    clip->AddEvent(0.0f, "Hide");
    clip->AddEvent(0.1f, "After");
    auto controller = AnimatorController::Create("Poof");
    controller->AddState("Poof", clip);
    animator->SetController(controller);
    animator->AddEventHandler("Hide", [this] { animator->gameObject()->SetActive(false); });
    int after = 0;
    animator->AddEventHandler("After", [&] { ++after; });
    // 0.5 s would carry the clip well past After at 0.1 s if the deactivated object kept playing.
    engine.Run(10, kFrame);
    EXPECT_FALSE(animator->gameObject()->activeSelf());
    EXPECT_EQ(after, 0);
}

TEST_F(EventTest, AHandlerThatDestroysTheAnimatorAtOnceIsSafe) {
    auto clip = AnimationClip::Create("boom", 0.2f);
    clip->AddEvent(0.0f, "Boom");
    // Two events at the same time: the first destroys the object, so the second, already due, must
    // not be delivered.
    clip->AddEvent(0.0f, "Boom");
    auto controller = AnimatorController::Create("Boom");
    controller->AddState("Boom", clip);
    animator->SetController(controller);
    GameObject* go = animator->gameObject();
    int calls = 0;
    animator->AddEventHandler("Boom", [&] {
        ++calls;
        Object::DestroyImmediate(go);
    });
    engine.Run(3, kFrame);
    EXPECT_EQ(calls, 1);
}

}  // namespace
