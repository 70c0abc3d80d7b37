/*
 * Checks how a self-registering component is found, created on demand, reduced to one instance and
 * dropped across scene loads, unloads, quitting and shutdown. The fixture registers small scenes
 * whose builders place TestManager components, and the tests load them additively and ask
 * Instance() what it finds. A journal owned by the fixture records the object name whenever a
 * registration step runs, which separates "was created" from "is still there". Removals and
 * unloads are checked after frames have run, not right after the request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "framework/core/events/Singleton.h"

using namespace engine;
using ZorvStudio::Singleton;

namespace {

class TestManager : public Singleton<TestManager> {
public:
    static constexpr std::string_view kObjectName = "TestManager";
    // The keep flag is stored during construction, so it is already set when the registration step
    // runs. Both arguments have defaults, so the class can also be built with none; it then writes
    // no journal.
    explicit TestManager(std::vector<std::string>* journal = nullptr, bool keep = true) : _journal(journal) {
        dontDestroy = keep;
    }
    // The name is written after the base step and whatever its outcome, so an instance that loses
    // to an earlier one still leaves an entry.
    void RegisterInstance() override {
        Singleton::RegisterInstance();
        if (_journal) _journal->push_back(gameObject()->name());
    }

private:
    std::vector<std::string>* _journal;
};

// Reads the manager from its own creation step, before the manager's step has run.
struct EarlyReader : Behaviour {
    TestManager** seen;
    explicit EarlyReader(TestManager** s) : seen(s) {}
    // Writes through the pointer into the fixture's field, so the result can be read after the
    // scene with this reader is gone.
    void Awake() override { *seen = TestManager::Instance(); }
};

int CountNamed(Engine& engine, const std::string& name) {
    int n = 0;
    // Skips empty slots and objects already marked for removal, so the count covers live objects.
    for (auto& go : engine.gameObjects())
        if (go && !go->isBeingDestroyed() && go->name() == name) ++n;
    return n;
}

struct SingletonTest : ::testing::Test {
    // Declared before the engine and therefore destroyed after it: components that hold a pointer
    // to the journal never outlive it.
    std::vector<std::string> journal;
    TestManager* early = nullptr;
    Engine engine;
    void SetUp() override {
        auto& reg = engine.scenes().registry();
        reg.Register("Base", [](Scene) { GameObject::Create("Ground"); });
        reg.Register("Two", [this](Scene) {
            GameObject::Create("First")->AddComponent<TestManager>(&journal);
            GameObject::Create("Second")->AddComponent<TestManager>(&journal);
        });
        reg.Register("Placed",
                     [this](Scene) { GameObject::Create("Keeper")->AddComponent<TestManager>(&journal, true); });
        reg.Register("Scoped",
                     [this](Scene) { GameObject::Create("Scoped")->AddComponent<TestManager>(&journal, false); });
        // The reader is placed first so that its creation step precedes the manager's. Late passes
        // true like Keeper, yet the survival table expects it to go with its scene; the early read
        // is what differs.
        reg.Register("Early", [this](Scene) {
            GameObject::Create("Reader")->AddComponent<EarlyReader>(&early);
            GameObject::Create("Late")->AddComponent<TestManager>(&journal, true);
        });
        // Keeps one scene loaded while tests unload the others.
        SceneManager::LoadScene("Base", LoadSceneMode::Additive);
    }
    void Unload(const std::string& scene) {
        // The unload is asynchronous; the two frames after it let it finish before the caller
        // looks.
        SceneManager::UnloadSceneAsync(scene);
        engine.Run(2, 1 / 60.f);
    }
};

TEST_F(SingletonTest, InstanceWithoutAnyObjectCreatesOneNamedAfterTheClass) {
    TestManager* first = TestManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "TestManager");
    engine.Run(3, 1 / 60.f);
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_EQ(CountNamed(engine, "TestManager"), 1);
    EXPECT_EQ(first->gameObject()->components().size(), 2u);  // transform and the manager
}

TEST_F(SingletonTest, OfTwoPlacedInstancesTheFirstWinsAndTheOtherRemovesItself) {
    SceneManager::LoadScene("Two", LoadSceneMode::Additive);
    EXPECT_EQ(journal, (std::vector<std::string>{"First", "Second"}));  // both ran their creation code
    EXPECT_EQ(TestManager::Instance()->gameObject()->name(), "First");
    engine.Step(1 / 60.f);
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
    EXPECT_NE(GameObject::Find("First"), nullptr);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(SingletonTest, SurvivalAcrossSceneUnloads) {
    struct Case {
        const char* scene;
        const char* object;
        bool survives;
    };
    for (const Case& c :
         {Case{"Placed", "Keeper", true}, Case{"Scoped", "Scoped", false}, Case{"Early", "Late", false}}) {
        SCOPED_TRACE(c.scene);
        early = nullptr;
        SceneManager::LoadScene(c.scene, LoadSceneMode::Additive);
        // A Ref turns false once its object is destroyed, so it can be tested after the unload,
        // where a raw pointer would dangle.
        Ref<TestManager> registered = TestManager::Instance();
        ASSERT_TRUE(registered);
        EXPECT_EQ(registered->gameObject()->name(), c.object);
        if (std::string(c.scene) == "Early") {
            EXPECT_EQ(early, registered.Get());  // the getter found it before its own creation step
        }
        Unload(c.scene);
        EXPECT_EQ(static_cast<bool>(registered), c.survives);
        TestManager* next = TestManager::Instance();
        ASSERT_NE(next, nullptr);
        if (c.survives) {
            EXPECT_EQ(next, registered.Get());
        } else {
            EXPECT_EQ(next->gameObject()->name(), "TestManager");  // a fresh one
        }
        // Clears the instance before the next case. A surviving Keeper would otherwise win over
        // the one placed by Scoped. It must go at once because the next load follows without a
        // frame between.
        Object::DestroyImmediate(next->gameObject());
    }
}

TEST_F(SingletonTest, AfterTheQuitStepNothingIsFoundOrCreated) {
    TestManager* manager = TestManager::Instance();
    // Must come before the read below: without the mark, a read with no instance present creates a
    // new one, as the first test shows.
    manager->MarkQuitting();
    Object::Destroy(manager->gameObject());
    engine.Step(1 / 60.f);
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_EQ(CountNamed(engine, "TestManager"), 0);
}

TEST_F(SingletonTest, ShutdownMarksQuittingSoLateReadsCreateNothing) {
    // Creates an instance first, so shutdown has one to mark and remove.
    TestManager::Instance();
    engine.Shutdown();
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_EQ(CountNamed(engine, "TestManager"), 0);
}

}  // namespace
