/*
 * Checks in which order and in which frame scenes load and unload through the loader, and how the
 * wipe transition drives its animator. The record is a journal of text lines: listeners on the
 * loader's two events write to it, and so does the building of a scene, so one list shows how they
 * interleave. FrameNoted adds a mark after each frame where the exact frame matters, and Events()
 * leaves these marks out. The transition fixture adds an animator controller to the same loader.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Time.h"
#include "framework/core/events/IGameEventListener.h"
#include "game/state/managers/ManagerSeams.h"
#include "tests/game/shell/ShellTestSupport.h"

using namespace shell_testing;

namespace {

// Writes each scene the asset is raised with.
class SceneLine : public ZorvStudio::IGameEventListener<engine::Scene> {
public:
    SceneLine(Journal& journal, std::string prefix) : _journal(journal), _prefix(std::move(prefix)) {}
    void OnEventRaised(const engine::Scene& scene) override { _journal.push_back(_prefix + " " + scene.name()); }

private:
    // Held by reference, so the journal has to outlive the listener.
    Journal& _journal;
    std::string _prefix;
};

class SceneLoaderTest : public ShellTest {
protected:
    std::shared_ptr<ZorvStudio::SceneEvent> loaded = std::make_shared<ZorvStudio::SceneEvent>();
    std::shared_ptr<ZorvStudio::SceneEvent> unloaded = std::make_shared<ZorvStudio::SceneEvent>();
    SceneLine loadedLine{journal, "onSceneLoaded"};
    SceneLine unloadedLine{journal, "onSceneUnloaded"};
    SceneLoader* loader = nullptr;

    SceneLoaderTest() {
        RegisterScenes({"Initialize", "Splash", "GameUI", "Level"});
        // Splash is loaded before the loader exists, which makes it the active scene that the
        // default loading later skips.
        engine::SceneManager::LoadScene("Splash");
        loader = MakeLoader();
        loader->onSceneLoaded = loaded;
        loader->onSceneUnloaded = unloaded;
        loaded->RegisterListener(&loadedLine);
        unloaded->RegisterListener(&unloadedLine);
        // Drops what the set-up wrote, so a test can compare the whole journal from its first
        // line.
        journal.clear();
    }
    ~SceneLoaderTest() override {
        // The events hold plain pointers to listeners that are members of this fixture, so they
        // are taken off before those members are destroyed.
        loaded->UnregisterListener(&loadedLine);
        unloaded->UnregisterListener(&unloadedLine);
    }

    void FrameNoted(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Frame();
            // The mark comes after the frame has run, so the lines in front of it belong to that
            // frame.
            journal.push_back("frame");
        }
    }
    // The journal without the frame marks.
    Journal Events() const {
        Journal out;
        for (const auto& line : journal)
            if (line != "frame") out.push_back(line);
        return out;
    }
};

TEST_F(SceneLoaderTest, RegistersAsTheManagersSceneLoader) {
    EXPECT_EQ(Game::Scripts::Managers::ManagerSeams::SceneLoader(), loader);
    Frame();
    // Three of the four registered scenes are default ones, in loading order. Level is known to
    // the engine but has to be asked for by name.
    EXPECT_EQ(loader->defaultSceneNames(), (std::vector<std::string>{"Initialize", "Splash", "GameUI"}));
    EXPECT_TRUE(loader->IsDefaultScene("GameUI"));
    EXPECT_FALSE(loader->IsDefaultScene("Level"));
}

// Splash is active and skipped. Initialize is built and announced in the first frame, the second
// passes without a line, and GameUI follows in the third; the remaining marks show that nothing
// else loads. The active scene stays Splash although the last loaded one is GameUI.
TEST_F(SceneLoaderTest, DefaultScenesLoadOneAfterAnotherSkippingTheActiveOne) {
    Frame();
    SceneLoader::StartDefaultScenes();
    EXPECT_EQ(loader->loadingSceneName(), "Initialize");
    for (int i = 0; i < 6; ++i) {
        // GameUI is only asked for once Initialize is in.
        if (!Loaded("Initialize")) {
            EXPECT_NE(loader->loadingSceneName(), "GameUI");
        }
        FrameNoted();
    }
    EXPECT_EQ(journal, (Journal{"built Initialize", "onSceneLoaded Initialize", "frame", "frame", "built GameUI",
                                "onSceneLoaded GameUI", "frame", "frame", "frame", "frame"}));
    EXPECT_EQ(SceneLoader::ActiveScene().name(), "Splash");
    EXPECT_EQ(SceneLoader::LastScene().name(), "GameUI");
    EXPECT_TRUE(SceneLoader::IsInitializeSceneLoaded());
    EXPECT_TRUE(loader->loadingSceneName().empty());
}

TEST_F(SceneLoaderTest, ARequestForALoadedOrLoadingSceneEndsInTheSameFrame) {
    // A parent routine records the frame in which each nested load returned.
    struct Host : engine::MonoBehaviour {};
    Host* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    // The scene name is taken by value so that the suspended routine keeps its own copy. The
    // captures live in the lambda object, which therefore has to last until the routines have
    // ended.
    auto run = [&](std::string scene) -> engine::Routine {
        const int frame = engine::Time::frameCount();
        co_await loader->LoadSceneRoutine(scene, engine::LoadSceneMode::Additive, true);
        journal.push_back(scene + (engine::Time::frameCount() == frame ? " same frame" : " later"));
    };
    host->StartCoroutine(run("Splash"));
    // Level is now loading but not yet in. The second request below returns without waiting for
    // it, and the journal at the end shows a single build and a single event.
    SceneLoader::LoadSceneAsync("Level", engine::LoadSceneMode::Additive, true);
    host->StartCoroutine(run("Level"));
    EXPECT_EQ(Events(), (Journal{"Splash same frame", "Level same frame"}));
    Frame(3);
    EXPECT_EQ(Events(), (Journal{"Splash same frame", "Level same frame", "built Level", "onSceneLoaded Level"}));
}

TEST_F(SceneLoaderTest, AnyUnloadClearsTheLoadingNameEvenMidLoad) {
    engine::SceneManager::LoadScene("Level", engine::LoadSceneMode::Additive);
    Frame();
    // The unload is requested first, so it completes first while GameUI's load waits its turn.
    engine::SceneManager::UnloadSceneAsync("Level");
    loader->StartCoroutine(loader->LoadSceneRoutine("GameUI", engine::LoadSceneMode::Additive, true));
    ASSERT_EQ(loader->loadingSceneName(), "GameUI");
    journal.clear();
    Frame();
    EXPECT_EQ(Events(), (Journal{"onSceneUnloaded Level"}));
    // An empty loading name is therefore no proof that nothing is loading: GameUI is still on its
    // way here and arrives within the next two frames.
    EXPECT_TRUE(loader->loadingSceneName().empty());
    EXPECT_FALSE(Loaded("GameUI"));
    Frame(2);
    EXPECT_TRUE(Loaded("GameUI"));
}

// The first unload comes before Level was ever loaded and leaves neither an event nor an error.
// The second, with Level in, gives exactly one event.
TEST_F(SceneLoaderTest, UnloadOfASceneNotLoadedDoesNothing) {
    loader->UnloadSceneAsync("Level");
    Frame(3);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    engine::SceneManager::LoadScene("Level", engine::LoadSceneMode::Additive);
    journal.clear();
    loader->UnloadSceneAsync("Level");
    Frame(2);
    EXPECT_EQ(Events(), (Journal{"onSceneUnloaded Level"}));
}

TEST_F(SceneLoaderTest, AnUnknownNameGivesOnlyTheEnginesErrorAndTheRoutineEnds) {
    loader->StartCoroutine(loader->LoadSceneRoutine("Nowhere", engine::LoadSceneMode::Additive, true));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count("Scene 'Nowhere' couldn't be loaded"), 1);
    // The name is cleared before any frame passes, so a failed request can't leave the loader
    // looking busy.
    EXPECT_TRUE(loader->loadingSceneName().empty());
    Frame(2);
    // Everything above info level adds up to one entry, the error counted earlier, so the loader
    // adds no warning of its own.
    EXPECT_EQ(log.entries().size() - static_cast<size_t>(log.CountLevel(engine::LogLevel::Info)), 1u);
}

TEST_F(SceneLoaderTest, SetSceneActiveByNameNeedsALoadedScene) {
    engine::SceneManager::LoadScene("Level", engine::LoadSceneMode::Additive);
    // No frame runs between the load and this call: a scene loaded through the scene manager can
    // be made active straight away.
    loader->SetSceneActive("Level");
    EXPECT_EQ(SceneLoader::ActiveScene().name(), "Level");
    loader->SetSceneActive("Nowhere");
    EXPECT_EQ(SceneLoader::ActiveScene().name(), "Level");
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

// Gives the loader's animator a controller with both wipe triggers, the speed parameter and one
// trigger that belongs to no wipe.
class SceneTransitionTest : public SceneLoaderTest {
protected:
    engine::Animator* animator = nullptr;
    SceneTransition* transition = nullptr;

    SceneTransitionTest() {
        auto controller = engine::AnimatorController::Create("Wipe");
        controller->AddTrigger("CircleWipeIn");
        controller->AddTrigger("CircleWipeOut");
        controller->AddTrigger("Other");
        controller->AddFloat("AnimationSpeed", 1.0f);
        // The transition brought its animator along.
        animator = loader->gameObject()->GetComponent<engine::Animator>();
        animator->SetController(controller);
        transition = loader->gameObject()->GetComponent<SceneTransition>();
        // The controller has to be in place before this frame, so that the transition starts with
        // its parameters available.
        Frame();
    }
};

// Triggers stay set until they are used or reset, so a leftover one could start the wrong wipe.
// The unrelated trigger shows that the reset covers more than the wipe's own pair.
TEST_F(SceneTransitionTest, StartAnimationResetsEveryTriggerThenSetsItsOwn) {
    animator->SetTrigger("CircleWipeOut");
    animator->SetTrigger("Other");
    transition->StartAnimation(SceneTransitionType::CircleWipeIn);
    EXPECT_TRUE(animator->IsTriggerSet("CircleWipeIn"));
    EXPECT_FALSE(animator->IsTriggerSet("CircleWipeOut"));
    EXPECT_FALSE(animator->IsTriggerSet("Other"));
    transition->StartAnimation(SceneTransitionType::CircleWipeOut);
    EXPECT_FALSE(animator->IsTriggerSet("CircleWipeIn"));
    EXPECT_TRUE(animator->IsTriggerSet("CircleWipeOut"));
    // A value outside the named types still resets the triggers but sets none.
    transition->StartAnimation(static_cast<SceneTransitionType>(7));
    EXPECT_FALSE(animator->IsTriggerSet("CircleWipeOut"));
}

TEST_F(SceneTransitionTest, TheRoutineWaitsOneTransitionForInAndOneFrameForOut) {
    struct Host : engine::MonoBehaviour {};
    Host* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    float waited = -1.0f;
    auto measure = [&](SceneTransitionType type) -> engine::Routine {
        const float start = engine::Time::time();
        co_await loader->AnimateSceneTransitionRoutine(type);
        waited = engine::Time::time() - start;
    };
    struct Case {
        float speed;
        SceneTransitionType type;
        float wait;
    };
    const Case cases[] = {{1.5f, SceneTransitionType::CircleWipeIn, 1.0f / 1.5f},
                          {1.5f, SceneTransitionType::CircleWipeOut, kFrame},
                          {3.0f, SceneTransitionType::CircleWipeIn, 1.0f / 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        transition->SetAnimationSpeed(c.speed);
        EXPECT_FLOAT_EQ(animator->GetFloat("AnimationSpeed"), c.speed);
        EXPECT_FLOAT_EQ(transition->waitForTransitionTime(), 1.0f / c.speed);
        // The value -1 marks a routine that hasn't finished; if it never does, the lower bound
        // below fails.
        waited = -1.0f;
        // The routine runs up to its first wait inside this call, so the trigger is already set on
        // the next line.
        host->StartCoroutine(measure(c.type));
        EXPECT_TRUE(
            animator->IsTriggerSet(c.type == SceneTransitionType::CircleWipeIn ? "CircleWipeIn" : "CircleWipeOut"));
        // Ninety frames are 1.5 s, more than double the longest wait in the table, so the routine
        // has ended by then.
        Frame(90);
        // Waits resume on the first frame at or past their time.
        EXPECT_GE(waited, c.wait - 1e-4f);
        EXPECT_LT(waited, c.wait + kFrame);
    }
}

}  // namespace
