/*
 * Checks when behaviours wake, enable, start, update and die, and which handles and lookups still
 * reach them at each point. Recorders append their hook calls to a journal; comparing it straight
 * after a call shows what happened inside that call, and comparing it after a step shows what the
 * frame added. Awake and OnEnable normally run at once, Start waits for a frame, and a plain
 * Destroy waits for the frame's end. Handles are kept beside raw pointers because only the handles
 * can still be asked once the object is gone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;
using enginetest::CountOf;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

// About 0.0167 s, shorter than the 0.02 s fixed step, so a frame at this rate may have no fixed
// step at all.
constexpr float kFrame = 1.0f / 60.0f;

struct LifecycleTest : ::testing::Test {
    Journal journal;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
};

TEST_F(LifecycleTest, AddComponentWakesAndEnablesInsideTheCall) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>(&journal, "a");
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(CountOf(journal, "a.Start"), 1);
    EXPECT_EQ(CountOf(journal, "a.Update"), 2);
    // Start comes before the first Update.
    auto start = std::find(journal.begin(), journal.end(), "a.Start");
    // Had Start not been recorded, its iterator would be the end of the journal and the comparison
    // below would fail.
    auto update = std::find(journal.begin(), journal.end(), "a.Update");
    EXPECT_LT(start, update);
}

TEST_F(LifecycleTest, BehaviourAddedDuringUpdateStartsNextFrame) {
    GameObject* host = GameObject::Create("host");
    auto* r = host->AddComponent<Recorder>(&journal, "host");
    bool added = false;
    r->onUpdate = [&] {
        // Update runs in both frames, but only the first may create the object, or the counts of 1
        // below would not hold.
        if (added) return;
        added = true;
        GameObject::Create("late")->AddComponent<Recorder>(&journal, "late");
    };
    engine.Step(kFrame);
    EXPECT_EQ(CountOf(journal, "late.Awake"), 1);
    EXPECT_EQ(CountOf(journal, "late.Start"), 0);
    EXPECT_EQ(CountOf(journal, "late.Update"), 0);
    engine.Step(kFrame);
    EXPECT_EQ(CountOf(journal, "late.Start"), 1);
    EXPECT_EQ(CountOf(journal, "late.Update"), 1);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject* go = GameObject::Create("a");
    GameObject* child = GameObject::Create("child", go->transform());
    auto* r = go->AddComponent<Recorder>(&journal, "a");
    auto* c = child->AddComponent<Recorder>(&journal, "child");
    Ref<GameObject> refGo(go), refChild(child);
    Ref<Recorder> refR(r), refC(c);
    engine.Step(0.005f);  // short frames: no fixed step
    journal.clear();

    // Destroys the object from its own Update. It and its child still get LateUpdate, then both
    // are disabled, parent first, before either gets OnDestroy.
    r->onUpdate = [&] {
        Object::Destroy(go);
        EXPECT_TRUE(refGo);  // still alive within the frame
    };
    engine.Step(0.005f);  // short frames: no fixed step
    EXPECT_EQ(journal, (Journal{"a.Update", "child.Update", "a.LateUpdate", "child.LateUpdate", "a.OnDisable",
                                "child.OnDisable", "a.OnDestroy", "child.OnDestroy"}));
    EXPECT_FALSE(refGo);
    EXPECT_FALSE(refChild);
    EXPECT_FALSE(refR);
    EXPECT_FALSE(refC);
    EXPECT_EQ(refR.status(), RefStatus::Destroyed);
    // An empty handle reports Null, which keeps "never set" apart from "was destroyed".
    EXPECT_EQ(Ref<Recorder>().status(), RefStatus::Null);
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsForScaledTime) {
    GameObject* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    Object::Destroy(go, 0.5f);
    // 29 frames make 0.483 s and 31 make 0.517 s. The test skips over frame 30, which lands on 0.5
    // s, where rounding would decide the result.
    engine.Run(29, kFrame);
    EXPECT_TRUE(ref);
    engine.Run(2, kFrame);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndReactivationOnlyEnables) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent->transform());
    parent->AddComponent<Recorder>(&journal, "p");
    child->AddComponent<Recorder>(&journal, "c");
    engine.Step(kFrame);
    journal.clear();

    parent->SetActive(false);
    EXPECT_EQ(journal, (Journal{"p.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched, which is how it comes back by itself when the parent is
    // activated again.
    EXPECT_TRUE(child->activeSelf());
    engine.Step(kFrame);
    EXPECT_EQ(CountOf(journal, "c.Update"), 0);

    journal.clear();
    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"p.OnEnable", "c.OnEnable"}));
    engine.Step(kFrame);
    // Start already ran in the first frame, and neither it nor Awake may run a second time.
    EXPECT_EQ(CountOf(journal, "c.Start"), 0);
    EXPECT_EQ(CountOf(journal, "c.Awake"), 0);
    EXPECT_EQ(CountOf(journal, "c.Update"), 1);
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoHooksButAwakesWithItsObject) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>(&journal, "a");
    EXPECT_TRUE(journal.empty());  // inactive objects wake when first activated
    // Switched off before the object is first activated, so Awake runs on activation but OnEnable
    // waits until the behaviour is enabled.
    r->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(journal, (Journal{"a.Awake"}));
    engine.Step(kFrame);
    EXPECT_EQ(CountOf(journal, "a.Update"), 0);
    r->SetEnabled(true);
    engine.Step(kFrame);
    // The second frame has 0.033 s saved up, enough for a fixed step, but that comes before Start
    // and so leaves no a.FixedUpdate here.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyImmediateDuringUpdateSkipsTheVictim) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* ra = a->AddComponent<Recorder>(&journal, "a");
    b->AddComponent<Recorder>(&journal, "b");
    // Lets both start first. In the next frame a updates before b, so b is destroyed while its own
    // turn is still ahead.
    engine.Step(kFrame);
    journal.clear();
    ra->onUpdate = [&] { Object::DestroyImmediate(b); };
    engine.Step(kFrame);
    EXPECT_EQ(CountOf(journal, "b.Update"), 0);
    EXPECT_EQ(CountOf(journal, "b.OnDestroy"), 1);
}

// A creator's wake sets up what it adds after the add; the engine enables those once that wake
// returns, before the creator's own OnEnable. Copies it instantiates stay fully up inside the call.
TEST_F(LifecycleTest, BehaviourAddedDuringAWakeIsEnabledWhenTheWakeReturns) {
    struct Wired : Behaviour {
        Journal* journal;
        // Shows up in the OnEnable entry if that hook runs before the creator has set the field.
        std::string source = "none";
        explicit Wired(Journal* j) : journal(j) {}
        void Awake() override { journal->push_back("wired.Awake"); }
        void OnEnable() override { journal->push_back("wired.OnEnable from " + source); }
        void Start() override { journal->push_back("wired.Start"); }
    };
    struct Creator : Behaviour {
        Journal* journal;
        // Not owned: the prefab has to outlive the wake that copies it.
        const Prefab* prefab;
        Creator(Journal* j, const Prefab* p) : journal(j), prefab(p) {}
        void Awake() override {
            // Awake of the new behaviour runs inside this call, but OnEnable is held back until
            // the creator's Awake returns, so the next line is in time.
            auto* wired = gameObject()->AddComponent<Wired>(journal);
            wired->source = "creator";
            // Destroyed while its enabling is still pending, so it gets Awake and OnDestroy but
            // neither OnEnable nor OnDisable.
            Object::DestroyImmediate(GameObject::Create("gone")->AddComponent<Recorder>(journal, "gone"));
            Instantiate(*prefab, transform());
            journal->push_back("creator.Awake ends");
        }
        void OnEnable() override { journal->push_back("creator.OnEnable"); }
    };
    Prefab prefab("Copy", [&](Transform* parent) {
        GameObject* root = GameObject::Create("copy", parent);
        root->AddComponent<Recorder>(&journal, "copy");
        return root;
    });
    GameObject::Create("creator")->AddComponent<Creator>(&journal, &prefab);
    EXPECT_EQ(journal, (Journal{"wired.Awake", "gone.Awake", "gone.OnDestroy", "copy.Awake", "copy.OnEnable",
                                "creator.Awake ends", "wired.OnEnable from creator", "creator.OnEnable"}));
    engine.Step(kFrame);
    EXPECT_EQ(CountOf(journal, "wired.Start"), 1);
    // Still 1 after a frame: the delayed enabling is done once and not repeated by the step.
    EXPECT_EQ(CountOf(journal, "wired.OnEnable from creator"), 1);
}

TEST_F(LifecycleTest, InstantiateBuildsTheWholeCopyBeforeAnyAwake) {
    // Stays -1 if Awake never runs, and would become 0 if Awake ran as soon as the component was
    // added, because the lid is created after it. Only a wake after the whole build gives 1.
    int seenChildrenInAwake = -1;
    struct Probe : Behaviour {
        int* seen;
        explicit Probe(int* s) : seen(s) {}
        void Awake() override { *seen = transform()->childCount(); }
    };
    Prefab prefab("Crate", [&](Transform* parent) {
        GameObject* root = GameObject::Create("root", parent);
        root->AddComponent<Probe>(&seenChildrenInAwake);
        GameObject::Create("lid", root->transform());
        return root;
    });
    GameObject* copy = Instantiate(prefab, Vector3(1, 2, 3), Quaternion::identity);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Crate(Clone)");
    EXPECT_EQ(seenChildrenInAwake, 1);
    EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 3));
}

TEST_F(LifecycleTest, HookThatThrowsIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    LogCapture log;
    // Created before the recorder, so its exception comes first and the recorder's Update proves
    // that the rest of the pass still ran.
    GameObject::Create("t")->AddComponent<Thrower>();
    GameObject::Create("a")->AddComponent<Recorder>(&journal, "a");
    engine.Step(kFrame);
    EXPECT_EQ(log.Count("boom", LogLevel::Error), 1);
    EXPECT_EQ(CountOf(journal, "a.Update"), 1);
}

TEST_F(LifecycleTest, LookupsFindComponentsAcrossTheHierarchy) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    auto* r = leaf->AddComponent<Recorder>(&journal, "leaf");
    root->SetTag("Player");
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
    EXPECT_EQ(leaf->GetComponentInParent<Transform>(), leaf->transform());
    // The path starts below the transform it is called on, so root itself is not named.
    EXPECT_EQ(root->transform()->Find("mid/leaf"), leaf->transform());
    EXPECT_EQ(GameObject::Find("leaf"), leaf);
    EXPECT_EQ(GameObject::FindWithTag("Player"), root);
    EXPECT_EQ(FindObjectOfType<Recorder>(), r);
    // Hides the leaf without touching the leaf's own flag. Lookups skip it by default, and passing
    // true brings it back.
    mid->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Recorder>(true), r);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPose) {
    GameObject* a = GameObject::Create("a");
    a->transform()->SetPosition(Vector3(10, 0, 0));
    a->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject* b = GameObject::Create("b");
    b->transform()->SetPosition(Vector3(10, 0, 5));
    // The world offset from a is (0, 0, 5). Undoing a's 90 degree turn about y makes that (-5, 0,
    // 0) in a's frame, while the world position stays put.
    b->transform()->SetParent(a->transform());
    EXPECT_EQ(b->transform()->position(), Vector3(10, 0, 5));
    EXPECT_EQ(b->transform()->localPosition(), Vector3(-5, 0, 0));
    b->transform()->SetParent(nullptr, true);
    EXPECT_EQ(b->transform()->position(), Vector3(10, 0, 5));
}

TEST(EngineInstances, HandlesDoNotReachIntoTheNextEngine) {
    Ref<GameObject> stale;
    {
        Engine first;
        stale = GameObject::Create("x");
        // Proves the handle worked at first, so the failure at the end is not just that of an
        // empty handle.
        EXPECT_TRUE(stale);
    }
    Engine second;
    // Gives the second engine an object that the old handle could wrongly find.
    GameObject::Create("y");
    EXPECT_FALSE(stale);
}

}  // namespace
