/*
 * Loads, activates and unloads scenes on a real engine and checks which objects, events and
 * operation states result. The fixture registers a builder for "Level" and one for "UI", and their
 * Recorder components write into a journal the tests can count. A valid asynchronous request
 * finishes in a later engine step, so those tests make the request, step, and then look at the
 * operation. LoadScene has the objects in place when it returns and needs no step.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;
using enginetest::CountOf;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

// The journal is declared before the engine, so it is destroyed after it. Recorders keep a pointer
// to it and may still write while the engine takes the scene objects down.
struct SceneTest : ::testing::Test {
    Journal journal;
    Engine engine;
    void SetUp() override {
        auto& reg = engine.scenes().registry();
        // The builder does not put its objects into the scene itself: what is created while it
        // runs belongs to the scene being loaded, and unloading "Level" takes both LevelRoot and
        // Floor away.
        reg.Register("Level", [this](Scene) {
            GameObject* root = GameObject::Create("LevelRoot");
            root->AddComponent<Recorder>(&journal, "level");
            GameObject::Create("Floor", root->transform());
        });
        reg.Register("UI", [this](Scene) { GameObject::Create("Canvas")->AddComponent<Recorder>(&journal, "ui"); });
    }
};

TEST_F(SceneTest, AsyncLoadCompletesOnALaterFrameAndRaisesLoadedOnce) {
    std::vector<std::string> loaded;
    SceneManager::sceneLoaded().Attach([&](Scene s, LoadSceneMode) { loaded.push_back(s.name()); });
    auto op = SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("LevelRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("LevelRoot"), nullptr);
    engine.Step(0.016f);  // the first frame after the request
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Level"}));
    EXPECT_NE(GameObject::Find("LevelRoot"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");  // the first scene becomes active
    // Three more frames would show a second sceneLoaded call for the same load, if there were one.
    engine.Run(3, 0.016f);
    EXPECT_EQ(loaded.size(), 1u);
}

TEST_F(SceneTest, LoadHoldsAtNinetyPercentWhileActivationIsOff) {
    auto op = SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
    // Must be cleared before the first step, because a single step is otherwise enough to finish
    // the load.
    op->allowSceneActivation = false;
    engine.Run(5, 0.016f);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("LevelRoot"), nullptr);
    op->allowSceneActivation = true;
    // The load has been waiting at 0.9, so one step after the flag is set builds the objects and
    // ends the operation.
    engine.Step(0.016f);
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(GameObject::Find("LevelRoot"), nullptr);
}

TEST_F(SceneTest, SceneObjectsAllExistBeforeTheFirstAwake) {
    // Starts at -1 so that an Awake that never ran is told apart from one that ran and did not
    // find "Late", which gives 0.
    int floorSeen = -1;
    struct Probe : Behaviour {
        int* seen;
        explicit Probe(int* s) : seen(s) {}
        void Awake() override { *seen = GameObject::Find("Late") ? 1 : 0; }
    };
    engine.scenes().registry().Register("Order", [&](Scene) {
        GameObject::Create("Early")->AddComponent<Probe>(&floorSeen);
        GameObject::Create("Late");
    });
    // Awake has already run when LoadScene returns, so the result can be read without a step.
    SceneManager::LoadScene("Order", LoadSceneMode::Additive);
    EXPECT_EQ(floorSeen, 1);
}

TEST_F(SceneTest, UnloadDestroysTheScenesObjectsButNotTheKeptOnes) {
    SceneManager::LoadScene("Level", LoadSceneMode::Additive);
    SceneManager::LoadScene("UI", LoadSceneMode::Additive);
    GameObject* keeper = GameObject::Create("Keeper");  // lands in the active scene, "Level"
    EXPECT_EQ(keeper->scene().name(), "Level");
    // Takes the keeper out of "Level" before the unload; otherwise it would go with that scene.
    DontDestroyOnLoad(keeper);
    std::vector<std::string> unloaded;
    SceneManager::sceneUnloaded().Attach([&](Scene s) { unloaded.push_back(s.name()); });

    auto op = SceneManager::UnloadSceneAsync("Level");
    engine.Run(2, 0.016f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(unloaded, (std::vector<std::string>{"Level"}));
    EXPECT_EQ(GameObject::Find("LevelRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("Floor"), nullptr);
    // Compares with the saved pointer, so a new object of the same name would not pass.
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_NE(GameObject::Find("Canvas"), nullptr);
    EXPECT_EQ(CountOf(journal, "level.OnDestroy"), 1);
    // "Level" was the active scene, and when it goes the remaining one takes over. The count of 1
    // shows that the kept object does not add a scene.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "UI");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneTest, SingleLoadReplacesEveryLoadedScene) {
    SceneManager::LoadScene("Level", LoadSceneMode::Additive);
    // No step follows: the old scene and its objects are gone by the time LoadScene returns.
    SceneManager::LoadScene("UI", LoadSceneMode::Single);
    EXPECT_EQ(GameObject::Find("LevelRoot"), nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "UI");
}

TEST_F(SceneTest, ActiveSceneCanBeSetAndNewObjectsLandThere) {
    SceneManager::LoadScene("Level", LoadSceneMode::Additive);
    Scene ui = SceneManager::LoadScene("UI", LoadSceneMode::Additive);
    // An additive load leaves the active scene as it was, so the switch to "UI" has to be asked
    // for.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
    EXPECT_TRUE(SceneManager::SetActiveScene(ui));
    EXPECT_EQ(GameObject::Create("x")->scene(), ui);
}

TEST_F(SceneTest, UnknownSceneIsALoggedFailureNotACrash) {
    LogCapture log;
    auto op = SceneManager::LoadSceneAsync("Nowhere", LoadSceneMode::Additive);
    // A failed request still returns an operation, already done and marked failed, so callers can
    // poll it like any other.
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(log.Count("Nowhere", LogLevel::Error), 1);
    auto unload = SceneManager::UnloadSceneAsync("Nowhere");
    EXPECT_TRUE(unload->failed());
    engine.Run(2, 0.016f);
}

TEST_F(SceneTest, OperationsCompleteOneAFrameInRequestOrder) {
    std::vector<std::string> loaded;
    SceneManager::sceneLoaded().Attach([&](Scene s, LoadSceneMode) { loaded.push_back(s.name()); });
    // The request order is the reverse of the registration order, so the final check tells the two
    // apart.
    auto a = SceneManager::LoadSceneAsync("UI", LoadSceneMode::Additive);
    auto b = SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
    engine.Step(0.016f);
    EXPECT_TRUE(a->isDone());
    EXPECT_FALSE(b->isDone());
    engine.Step(0.016f);
    EXPECT_TRUE(b->isDone());
    EXPECT_EQ(loaded, (std::vector<std::string>{"UI", "Level"}));
}

}  // namespace

namespace {

TEST_F(SceneTest, LoadRequestedDuringAFrameCompletesOnTheNextOne) {
    struct Loader : Behaviour {
        AsyncOperationPtr op;
        void Update() override {
            // The null check limits the component to one request, made in its first Update. A new
            // request each frame would replace the operation the test is watching.
            if (!op) op = SceneManager::LoadSceneAsync("UI", LoadSceneMode::Additive);
        }
    };
    auto* loader = GameObject::Create("loader")->AddComponent<Loader>();
    // The request is made inside this frame's Update and is still open when the frame ends; the
    // second step completes it.
    engine.Step(0.016f);
    ASSERT_TRUE(loader->op);
    EXPECT_FALSE(loader->op->isDone());
    engine.Step(0.016f);
    EXPECT_TRUE(loader->op->isDone());
}

}  // namespace

namespace {

TEST_F(SceneTest, StartUpCodeRunsOnceAfterTheFirstLoad) {
    std::vector<std::string> seen;
    // Records whether LevelRoot exists at the time of the call: "level" means the first scene's
    // objects were already there. The single entry shows that loading "UI" does not raise the
    // event again.
    engine.scenes().afterFirstSceneLoad.Attach(
        [&] { seen.push_back(GameObject::Find("LevelRoot") ? "level" : "none"); });
    SceneManager::LoadScene("Level", LoadSceneMode::Additive);
    SceneManager::LoadScene("UI", LoadSceneMode::Additive);
    EXPECT_EQ(seen, (std::vector<std::string>{"level"}));
}

}  // namespace

namespace {

// Build indexes follow the registration order: "Level" 0, "UI" 1.
TEST_F(SceneTest, ScenesLoadByBuildIndexInRegistrationOrder) {
    LogCapture log;
    engine.scenes().registry().Register("Level", [](Scene) { GameObject::Create("LevelAgain"); });
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);  // registering again keeps the index
    auto op = SceneManager::LoadSceneAsync(1);
    engine.Step(0.016f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "UI");
    EXPECT_EQ(SceneManager::LoadScene(0, LoadSceneMode::Additive).name(), "Level");
    // LevelAgain comes from the second builder, so registering a name again replaces its builder
    // while its index stays 0.
    EXPECT_NE(GameObject::Find("LevelAgain"), nullptr);

    // The two values just outside the valid range of 0 to 1.
    for (int index : {-1, 2}) {
        auto missing = SceneManager::LoadSceneAsync(index);
        EXPECT_TRUE(missing->isDone());
        EXPECT_TRUE(missing->failed());
        EXPECT_FALSE(SceneManager::LoadScene(index).IsValid());
    }
    // Two bad indexes, each tried asynchronously and directly, give 2 x 2 = 4 errors.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 4);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
}

}  // namespace
