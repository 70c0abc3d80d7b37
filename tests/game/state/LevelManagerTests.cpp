/*
 * Drives a LevelManager through additive scene loads on a stepped engine, then checks which scene
 * is current, what was saved and in what order calls were recorded. Loading a registered level
 * scene runs a callback that builds a root object with a Level on it. StartManager forwards scene
 * loads to the manager, so loading GameUI afterwards sets off the first level, and RunUntilLevel
 * steps frames until that level is Loaded. Tests adjust the shared settings and any saved record
 * before starting the manager. LevelTest adds journal events to the running level to check its
 * state changes.
 */
#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/SaveSystem.h"
#include "framework/core/events/SettingsRegistry.h"
#include "game/state/managers/GameManager.h"
#include "game/state/managers/InputManager.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/managers/SoundManager.h"
#include "tests/game/state/ManagerFakes.h"

using namespace manager_testing;

namespace {

using State = Level::State;

class LevelManagerTest : public ManagerTest {
protected:
    // The registry gets this same object, so a test can still change the lists after the
    // constructor has run, as long as it does so before the manager picks a level.
    std::shared_ptr<LevelSettings> settings = std::make_shared<LevelSettings>();
    LevelManager* lm = nullptr;
    InputManager* input = nullptr;
    engine::LogCapture log;

    // The base fixture has already built the engine by now, which the settings registry and the
    // scene registry both rely on.
    LevelManagerTest() {
        settings->gameType = GameType::Idle;
        settings->sortedLevels = {"A", "B"};
        settings->allLevelSceneNames = {"A", "B", "C", "Z"};
        ZorvStudio::SettingsRegistry::Current()->Register("LevelSettings", settings);
        auto& scenes = engine.scenes().registry();
        for (std::string name : {"GameUI", "Splash"}) scenes.Register(name, [](engine::Scene) {});
        for (std::string name : {"A", "B", "C", "Z"}) {
            // The name is captured by value because the callback runs at load time, long after the
            // loop variable is gone. It runs again on a reload, so a reloaded scene gets a new
            // Level and a new load event.
            scenes.Register(name, [this, name](engine::Scene) {
                engine::GameObject* root = engine::GameObject::Create("Level " + name);
                Level* level = root->AddComponent<Level>();
                // These player refs are added without a journal, so their movement calls leave no
                // lines for the journal comparisons to trip over.
                level->playerRefs = root->AddComponent<FakePlayerRefs>();
                level->levelEvents.onLevelLoad = JournalEvent("onLevelLoad " + name);
            });
        }
    }

    // The object stays inactive while its components are added and wired, so the manager does not
    // wake before its splash and input manager are set. The single frame then lets start-up
    // finish.
    void StartManager() {
        engine::GameObject* go = engine::GameObject::Create("Managers");
        go->SetActive(false);
        input = go->AddComponent<InputManager>();
        lm = go->AddComponent<LevelManager>();
        lm->splash = splash;
        lm->inputManager = input;
        go->SetActive(true);
        Frame();
        // Attached after the start-up frame, so a scene loaded earlier, such as Splash in the
        // fresh install test, does not reach the manager through this handler.
        engine::SceneManager::sceneLoaded().Attach(
            [this](engine::Scene scene, engine::LoadSceneMode) { lm->OnSceneLoaded(scene); });
    }

    // This only begins the load; the scene appears after later frames, so callers must step the
    // engine before they look for it.
    void Load(const std::string& scene) {
        engine::SceneManager::LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
    }
    static bool Loaded(const std::string& scene) { return engine::SceneManager::GetSceneByName(scene).isLoaded(); }

    // Runs frames until the level manager has a started level in that scene.
    void RunUntilLevel(const std::string& scene) {
        // Sixty frames of kFrame are one second of engine time, which bounds the wait when a level
        // never arrives.
        for (int i = 0; i < 60; ++i) {
            Frame();
            Level* level = lm->CurrentLevel();
            // The name alone is not enough, since it can match before the scene is in and the
            // level has started. On a reload of the same scene it matches from the beginning, so
            // those tests step one more frame before calling this helper.
            if (lm->CurrentLevelSceneName() == scene && Loaded(scene) && level && level->state == State::Loaded) return;
        }
        // FAIL returns from this helper only; the calling test carries on with its next statement.
        FAIL() << "level " << scene << " never loaded";
    }

    // Fits tests where the first level is A: no saved record, and A at the head of sortedLevels.
    void StartAtGameUi() {
        StartManager();
        Load("GameUI");
        RunUntilLevel("A");
    }

    LevelData Saved() {
        // The fallback is a value that no test expects, so a missing record fails the comparison
        // instead of passing as a default.
        return engine::SaveSystem::Store().Load("Idle_LevelData", "Idle_LevelData", LevelData{-9, -9, true});
    }
    std::vector<std::string> OslLines() const {
        std::vector<std::string> lines;
        for (const auto& entry : log.entries())
            if (entry.message.rfind("ZORV - LM OSL", 0) == 0) lines.push_back(entry.message);
        return lines;
    }
};

TEST_F(LevelManagerTest, FreshInstallStartsTheFirstSortedLevelAndUnloadsTheSplash) {
    Load("Splash");
    Frame(3);
    StartManager();
    EXPECT_EQ(splash->reports, 1);
    EXPECT_EQ(lm->DataKey(), "Idle_LevelData");
    // Starting the manager writes nothing; the record first appears once a level has been loaded.
    EXPECT_FALSE(engine::SaveSystem::Store().KeyExists("Idle_LevelData", "Idle_LevelData"));

    // Drops the start-up messages, so the exact list below holds only what the two scene loads
    // logged.
    log.Clear();
    Load("GameUI");
    RunUntilLevel("A");
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "A");
    ASSERT_NE(lm->CurrentLevel(), nullptr);
    EXPECT_EQ(lm->CurrentLevel()->gameObject()->scene().name(), "A");
    // The fields are level index, display index and random flag. On a fresh install the display
    // index is one ahead of the level index.
    EXPECT_EQ(Saved(), (LevelData{0, 1, false}));
    // The splash is unloaded over several frames, which may still be running when level A is
    // already Loaded.
    Frame(5);
    EXPECT_FALSE(Loaded("Splash"));
    EXPECT_TRUE(Loaded("GameUI"));
    EXPECT_EQ(OslLines(), (std::vector<std::string>{
                              "ZORV - LM OSL GameUI: Start",
                              "ZORV - LM OSL scene name: GameUI : Starting Level",
                              "ZORV - LM OSL GameUI: End",
                              "ZORV - LM OSL A: Start",
                              "ZORV - LM OSL scene name: A == A",
                              "ZORV - LM OSL UnloadSceneAsync: Splash : Progress",
                              "ZORV - LM OSL UnloadSceneAsync: Splash : Done",
                              "ZORV - LM OSL A: End",
                          }));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "onLevelLoad A"), 1);
}

TEST_F(LevelManagerTest, SavedRecordIsLoadedAtStart) {
    // Index 1 selects B from {A, B}, while the display index of 7 is carried along without
    // affecting the choice.
    engine::SaveSystem::Store().Save("Idle_LevelData", LevelData{1, 7, false}, "Idle_LevelData");
    StartManager();
    EXPECT_EQ(lm->CurrentLevelIndex(), 1);
    EXPECT_EQ(lm->DisplayLevelIndex(), 7);
    Load("GameUI");
    RunUntilLevel("B");
}

TEST_F(LevelManagerTest, StartUpPastTheSortedListPicksFromAllLevels) {
    engine::SaveSystem::Store().Save("Idle_LevelData", LevelData{5, 6, false}, "Idle_LevelData");
    // Index 5 is past the two sorted levels and randomLevels is left unset, so the pick comes from
    // this list. A single entry makes the random pick predictable.
    settings->allLevelSceneNames = {"C"};
    StartManager();
    Load("GameUI");
    RunUntilLevel("C");
    EXPECT_TRUE(lm->IsLevelRandomly());
    EXPECT_EQ(Saved(), (LevelData{5, 6, true}));
}

TEST_F(LevelManagerTest, NextLevelAfterSuccessPicksAnotherRandomLevel) {
    // With one sorted level, index 0 plays A and any later index takes a random pick.
    settings->sortedLevels = {"A"};
    settings->randomLevels = {"A", "B", "C"};
    StartAtGameUi();
    std::set<std::string> picked;
    for (int round = 0; round < 6; ++round) {
        const std::string before = lm->CurrentLevelSceneName();
        lm->SuccessCurrentLevel();
        lm->LoadNextLevel();
        Frame();
        // Waits until the name has changed and the new level is Loaded. RunUntilLevel cannot be
        // used because the picked name is not known beforehand.
        for (int i = 0; i < 60 && (lm->CurrentLevelSceneName() == before || !lm->CurrentLevel() ||
                                   lm->CurrentLevel()->state != State::Loaded);
             ++i)
            Frame();
        const std::string after = lm->CurrentLevelSceneName();
        EXPECT_NE(after, before);
        EXPECT_TRUE(after == "B" || after == "C" || after == "A") << after;
        EXPECT_FALSE(Loaded(before));
        picked.insert(after);
        // Both indices advance by one per round: round 0 goes from {0, 1} to {1, 2}, and round 5
        // ends at {6, 7}.
        EXPECT_EQ(Saved(), (LevelData{round + 1, round + 2, true}));
    }
    // This does not depend on luck: a pick never equals the scene before it, so the first two
    // rounds already give two different names.
    EXPECT_GE(picked.size(), 2u);
}

TEST_F(LevelManagerTest, PoolOfOnlyTheCurrentSceneFallsBackToTheFirstOfAll) {
    settings->sortedLevels = {"A"};
    settings->randomLevels = {"A"};
    // Leaving the current A out of the random pool {A} empties it, so the first entry here, Z, is
    // loaded.
    settings->allLevelSceneNames = {"Z", "A"};
    StartAtGameUi();
    lm->SuccessCurrentLevel();
    lm->LoadNextLevel();
    RunUntilLevel("Z");
    EXPECT_EQ(Saved(), (LevelData{1, 2, true}));
}

// Without a success the indices still advance and the random flag is still set, but the scene
// stays A instead of coming from {B, C}.
TEST_F(LevelManagerTest, NextLevelWithoutSuccessReloadsTheCurrentScene) {
    settings->sortedLevels = {"A"};
    settings->randomLevels = {"B", "C"};
    StartAtGameUi();
    journal.clear();
    lm->LoadNextLevel();
    Frame();
    RunUntilLevel("A");
    // Menu lines are left out of the comparison. remove_if moves the kept lines to the front and
    // returns their end, so just that range is compared; the tail of the journal is leftover and
    // is not read again.
    EXPECT_EQ((Journal{"unload A", "load A", "onLevelLoad A"}),
              Journal(journal.begin(), std::remove_if(journal.begin(), journal.end(),
                                                      [](const std::string& l) { return l.rfind("menu", 0) == 0; })));
    EXPECT_EQ(Saved(), (LevelData{1, 2, true}));
}

TEST_F(LevelManagerTest, RestartReloadsTheSameSceneAndKeepsTheIndices) {
    StartAtGameUi();
    // A fresh start leaves 1 here, so the 4 checked at the end can only have survived the restart,
    // not been worked out again.
    lm->levelData.displayLevelIndex = 4;
    journal.clear();
    lm->RestartCurrentLevel();
    Frame();
    RunUntilLevel("A");
    journal.erase(
        std::remove_if(journal.begin(), journal.end(), [](const std::string& l) { return l.rfind("menu", 0) == 0; }),
        journal.end());
    // The restart click is reported to analytics before the scene is unloaded.
    EXPECT_EQ(journal, (Journal{"restart_button_clicked", "unload A", "load A", "onLevelLoad A"}));
    EXPECT_EQ(lm->CurrentLevelIndex(), 0);
    EXPECT_EQ(lm->DisplayLevelIndex(), 4);
}

TEST_F(LevelManagerTest, LoadLevelClearsTheFirstTouch) {
    StartAtGameUi();
    input->didFirstTouch = true;
    lm->LoadLevel(1);
    // Checked with no frame in between: the flag is cleared within the call itself, not when the
    // new scene arrives.
    EXPECT_FALSE(input->didFirstTouch);
    RunUntilLevel("B");
    EXPECT_EQ(lm->CurrentLevelIndex(), 1);
}

TEST_F(LevelManagerTest, NoSceneAtAllIsLoggedAndLoadsNothing) {
    settings->sortedLevels = {};
    settings->allLevelSceneNames = {};
    StartManager();
    lm->LoadLevel(0);
    Frame(3);
    EXPECT_TRUE(lm->CurrentLevelSceneName().empty());
    EXPECT_TRUE(log.Contains("no scene for level index 0"));
}

// Tests call SetUpLevel themselves, because one of them has to arrange pause, music and the probe
// before the level starts.
class LevelTest : public LevelManagerTest {
protected:
    Level* level = nullptr;
    void SetUpLevel() {
        StartAtGameUi();
        // Points into scene A, so it holds only until that scene is unloaded or reloaded.
        level = lm->CurrentLevel();
        level->levelEvents.onLevelStart = JournalEvent("onLevelStart");
        level->levelEvents.onLevelSuccess = JournalEvent("onLevelSuccess");
        level->levelEvents.onLevelFail = JournalEvent("onLevelFail");
        level->levelEvents.onLevelFinished = JournalEvent("onLevelFinished");
        level->levelEvents.onLevelBeforeSuccess = JournalEvent("onLevelBeforeSuccess");
        // Removes the load and menu lines, so expected journals begin with the action under test.
        journal.clear();
    }
};

TEST_F(LevelTest, StartHandsOverThePlayerResumesShowsMenusPlaysMusicThenLoaded) {
    GameManager* gm = GameManager::Instance();
    SoundManager* sound = SoundManager::Instance();
    engine::GameObject* music = engine::GameObject::Create("Music");
    auto* group = music->AddComponent<SoundGroup>();
    group->source = music->AddComponent<engine::AudioSource>();
    sound->soundGroups = {group};
    Frame();
    gm->PauseGame();
    engine::Behaviour* hubSeen = nullptr;
    // Runs inside the menu call and records the state at that moment, which turns the order of the
    // start steps into something the journal can show.
    menu->probe = [&] {
        Level* l = engine::FindObjectOfType<Level>();
        hubSeen = gm->playerRefs.Get();
        return engine::StrCat(" state=", static_cast<int>(l->state), " scale=", engine::Time::timeScale(),
                              " music=", sound->currentSoundGroup() != nullptr);
    };
    StartManager();
    Load("GameUI");
    RunUntilLevel("A");
    EXPECT_EQ(hubSeen, lm->CurrentLevel()->playerRefs.Get());
    // Keeps the last two lines, so at least two must have been written.
    journal.erase(journal.begin(), journal.end() - 2);
    // The scale of 1 shows that the earlier pause was lifted before the menus came on, and music=0
    // shows that the music starts after them.
    EXPECT_EQ(journal, (Journal{"menu canvases on state=0 scale=1 music=0", "onLevelLoad A"}));
    EXPECT_EQ(sound->currentSoundGroup(), group);
    EXPECT_EQ(sound->currentMusicType(), MusicType::Default);
    EXPECT_EQ(lm->CurrentLevel()->state, State::Loaded);
}

TEST_F(LevelTest, FirstTouchStartsOnlyALoadedLevel) {
    SetUpLevel();
    const State others[] = {State::NotLoaded, State::Started,    State::BeforeSuccess,
                            State::Succeed,   State::BeforeFail, State::Failed};
    // From these states a touch must neither move the level on nor raise an event, which the empty
    // journal confirms.
    for (State s : others) {
        level->state = s;
        level->OnFirstTouch();
        EXPECT_EQ(level->state, s);
    }
    EXPECT_TRUE(journal.empty());
    level->state = State::Loaded;
    level->OnFirstTouch();
    EXPECT_EQ(level->state, State::Started);
    EXPECT_EQ(journal, (Journal{"onLevelStart"}));
}

// A repeated call in the same end state is ignored, but a level that has succeeded can still be
// failed, and that raises a second onLevelFinished.
TEST_F(LevelTest, SuccessAndFailRaiseTheirEventsOnce) {
    SetUpLevel();
    lm->SuccessCurrentLevel();
    lm->SuccessCurrentLevel();
    EXPECT_EQ(journal, (Journal{"onLevelSuccess", "onLevelFinished"}));
    EXPECT_TRUE(level->IsFinished());
    journal.clear();
    lm->FailCurrentLevel();
    lm->FailCurrentLevel();
    EXPECT_EQ(journal, (Journal{"onLevelFail", "onLevelFinished"}));
}

TEST_F(LevelTest, BeforeSuccessNeedsTheStage) {
    SetUpLevel();
    level->hasLevelBeforeSuccess = false;
    lm->StartCurrentLevelBeforeSuccess();
    // Without the stage the call leaves the state alone. Once the flag is set, it works straight
    // from Loaded, with no first touch needed.
    EXPECT_EQ(level->state, State::Loaded);
    level->hasLevelBeforeSuccess = true;
    lm->StartCurrentLevelBeforeSuccess();
    lm->StartCurrentLevelBeforeSuccess();
    EXPECT_EQ(level->state, State::BeforeSuccess);
    EXPECT_EQ(journal, (Journal{"onLevelBeforeSuccess"}));
    level->OnLevelBeforeSuccess();
    EXPECT_EQ(level->state, State::Succeed);
}

TEST_F(LevelTest, FinishLevelAfterWaitsScaledTime) {
    SetUpLevel();
    // Half a second is 30 frames: after 20 frames (0.33 s) the level is unchanged, and after 35
    // (0.58 s) it has succeeded.
    lm->StartCoroutine(lm->FinishLevelAfter(0.5f, State::Succeed));
    Frame(20);
    EXPECT_EQ(level->state, State::Loaded);
    Frame(15);
    EXPECT_EQ(level->state, State::Succeed);
    // This path raises the success event without onLevelFinished, unlike SuccessCurrentLevel.
    EXPECT_EQ(journal, (Journal{"onLevelSuccess"}));
}

TEST_F(LevelManagerTest, WithoutALevelTheStageCallsAreLogged) {
    // No GameUI load follows, so the manager runs without a current level and must report the call
    // instead of using a null one.
    StartManager();
    lm->SuccessCurrentLevel();
    EXPECT_TRUE(log.Contains("no level is loaded"));
}

}  // namespace

namespace {

// Needs no engine, so it runs without the fixture. The text is compared exactly, including the
// comma and line break between names and the dashed line between the two lists.
TEST(LevelSettingsText, OrdersAndDefaultScenes) {
    Game::Scripts::Managers::LevelOrders orders{{"A", "B"}, {"C"}};
    EXPECT_EQ(orders.ToString(), "defaults: [\nA,\nB\n]\n---------\nrandoms: [\nC\n]");
    EXPECT_EQ(Game::Scripts::Managers::LevelSettings::DefaultSceneNames(),
              (std::vector<std::string>{"Initialize", "Splash", "GameUI"}));
    EXPECT_EQ(Game::Scripts::Managers::GameTypeName(Game::Scripts::Managers::GameType::Idle), "Idle");
}

}  // namespace
