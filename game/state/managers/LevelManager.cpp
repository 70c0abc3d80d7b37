/*
 * Carries the player from one level scene to the next and records how each level ends. Start must
 * load the saved record before the GameUI scene arrives, because OnSceneLoaded then starts the
 * saved level. LoadLevel picks a scene name and LoadRoutine swaps the scenes; when the new scene
 * reports in, OnSceneLoaded has the splash unloaded. The ending methods set the level's state
 * first and raise its events after, so listeners can read the new state.
 */
#include "game/state/managers/LevelManager.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/routines/Waits.h"
#include "engine/storage/SaveSystem.h"
#include "framework/core/extensions/ListExtensions.h"
#include "game/state/ReadinessReport.h"
#include "game/state/managers/InputManager.h"
#include "game/state/managers/ManagerSeams.h"

namespace Game::Scripts::Managers {

namespace {

constexpr std::string_view kGameUiScene = "GameUI";
constexpr std::string_view kSplashScene = "Splash";

}  // namespace

void LevelManager::Start() {
    LevelSettings& settings = Settings();
    // The key must exist before LoadData, and the report comes last, so the record is ready when
    // the splash counts this manager.
    _dataKey = engine::StrCat(GameTypeName(settings.gameType), "_LevelData");
    LoadData();
    ZorvStudio::ArcadeIdleSystem::ReportReadiness(splash, kObjectName);
}

LevelSettings& LevelManager::Settings() {
    if (!_settings) _settings = &LevelSettings::Current();
    return *_settings;
}

Level* LevelManager::CurrentLevel() {
    if (Level* cached = _currentLevel.Get()) return cached;
    _currentLevel = engine::FindObjectOfType<Level>();
    return _currentLevel.Get();
}

Level* LevelManager::RequireLevel(std::string_view caller) {
    Level* level = CurrentLevel();
    if (!level)
        engine::Log::Error(
            engine::StrCat("LevelManager.", caller, ": no level is loaded; load one first. Nothing changed."));
    return level;
}

void LevelManager::SaveData() { engine::SaveSystem::Store().Save(_dataKey, levelData, _dataKey); }

void LevelManager::LoadData() {
    engine::SaveStore& store = engine::SaveSystem::Store();
    // With no saved entry, levelData keeps its initial values.
    if (store.KeyExists(_dataKey, _dataKey)) levelData = store.Load(_dataKey, _dataKey, levelData);
}

void LevelManager::StartLevel() {
    Settings();
    LoadLevel(levelData.currentLevelIndex);
}

void LevelManager::RestartCurrentLevel() {
    if (IAnalyticsManager* analytics = ManagerSeams::AnalyticsManager()) analytics->OnClickRestartButton();
    // Stops a LoadRoutine still running on this manager, so two scene swaps don't overlap.
    StopAllCoroutines();
    LoadLevel(levelData.currentLevelIndex);
}

// The raised indices are saved before the load begins, so quitting during the load still resumes
// at the new level. LoadLevel itself never changes displayLevelIndex.
void LevelManager::LoadNextLevel() {
    ++levelData.currentLevelIndex;
    ++levelData.displayLevelIndex;
    SaveData();
    LoadLevel(levelData.currentLevelIndex);
}

std::string LevelManager::PickPastSortedList() {
    const LevelSettings& settings = Settings();
    // At start-up no level is loaded yet: that counts as not succeeded.
    Level* cached = _currentLevel.Get();
    // A level that was not won is repeated. At start-up the name is still empty, which makes
    // ChooseScene draw from the full scene list.
    if (!cached || cached->state != Level::State::Succeed) return _currentLevelSceneName;
    const auto& pool = settings.randomLevels.empty() ? settings.allLevelSceneNames : settings.randomLevels;
    try {
        // The current scene is excluded so that a won level is not followed by itself. If the draw
        // throws, for example because nothing else is left, the first scene of the full list is
        // used.
        return ZorvStudio::ListExtensions::RandomElement(pool, std::vector<std::string>{_currentLevelSceneName});
    } catch (const std::out_of_range&) {
        return settings.allLevelSceneNames.empty() ? std::string() : settings.allLevelSceneNames[0];
    }
}

std::string LevelManager::ChooseScene(int levelIdx) {
    const LevelSettings& settings = Settings();
    std::string scene;
    // With 3 sorted levels, index 2 takes sortedLevels[2] and index 3 goes to the random pick. A
    // negative index takes no scene here and falls through to the draw from the full list.
    if (levelIdx < static_cast<int>(settings.sortedLevels.size())) {
        levelData.isLevelRandomly = false;
        if (levelIdx >= 0) scene = settings.sortedLevels[static_cast<size_t>(levelIdx)];
    } else {
        levelData.isLevelRandomly = true;
        scene = PickPastSortedList();
    }
    // Lets the coming level raise its own first-touch event.
    if (InputManager* input = inputManager.Get()) input->didFirstTouch = false;
    if (scene.empty() && !settings.allLevelSceneNames.empty()) {
        try {
            scene = ZorvStudio::ListExtensions::RandomElement(settings.allLevelSceneNames);
        } catch (const std::out_of_range&) {
            scene = settings.allLevelSceneNames[0];
        }
    }
    if (scene.empty())
        engine::Log::Error(engine::StrCat("LevelManager.LoadLevel: no scene for level index ", levelIdx,
                                          "; fill the level settings' scene lists. Nothing is loaded."));
    return scene;
}

void LevelManager::LoadLevel(int levelIdx) {
    // Tested before ChooseScene, because choosing already changes isLevelRandomly and the
    // first-touch flag.
    if (!ManagerSeams::SceneLoader()) return;
    std::string scene = ChooseScene(levelIdx);
    if (scene.empty()) return;
    StartCoroutine(LoadRoutine(std::move(scene), levelIdx));
}

// Takes the name by value, since the routine outlives the call that started it. The loader is
// fetched again after each wait because it may be gone by then.
engine::Routine LevelManager::LoadRoutine(std::string sceneName, int levelIdx) {
    // The first load has no previous level and skips the unload.
    if (Level* previous = _currentLevel.Get(); previous && !_currentLevelSceneName.empty()) {
        previous->state = Level::State::NotLoaded;
        ISceneLoader* loader = ManagerSeams::SceneLoader();
        if (!loader) co_return;
        co_await loader->UnloadSceneRoutine(_currentLevelSceneName);
    }
    // Must be set before the load: OnSceneLoaded compares against this name to know that the level
    // scene has arrived and the splash can go.
    _currentLevelSceneName = sceneName;
    {
        ISceneLoader* loader = ManagerSeams::SceneLoader();
        if (!loader) co_return;
        co_await loader->LoadSceneRoutine(sceneName, engine::LoadSceneMode::Additive, true);
    }
    if (ISceneLoader* loader = ManagerSeams::SceneLoader()) loader->SetSceneActive(sceneName);
    // The old level scene was unloaded above, so this search finds the new scene's level.
    _currentLevel = engine::FindObjectOfType<Level>();
    // The index is stored and saved only after the load, together with the isLevelRandomly value
    // from ChooseScene.
    levelData.currentLevelIndex = levelIdx;
    SaveData();
}

void LevelManager::StartCurrentLevelBeforeSuccess() {
    Level* level = RequireLevel("StartCurrentLevelBeforeSuccess");
    if (!level || level->state == Level::State::BeforeSuccess || !level->hasLevelBeforeSuccess) return;
    // Set before the raise, because a listener may call SuccessCurrentLevel at once; set
    // afterwards, it would overwrite Succeed.
    level->state = Level::State::BeforeSuccess;
    LevelEvents::Raise(level->levelEvents.onLevelBeforeSuccess);
}

void LevelManager::StartCurrentLevelBeforeFail() {
    Level* level = RequireLevel("StartCurrentLevelBeforeFail");
    if (!level || level->state == Level::State::BeforeFail || !level->hasLevelBeforeFail) return;
    level->state = Level::State::BeforeFail;
    LevelEvents::Raise(level->levelEvents.onLevelBeforeFail);
}

void LevelManager::SuccessCurrentLevel() {
    Level* level = RequireLevel("SuccessCurrentLevel");
    // A repeated call returns here, so the success and finished events are not raised twice for
    // one win.
    if (!level || level->state == Level::State::Succeed) return;
    level->state = Level::State::Succeed;
    LevelEvents::Raise(level->levelEvents.onLevelSuccess);
    LevelEvents::Raise(level->levelEvents.onLevelFinished);
}

void LevelManager::FailCurrentLevel() {
    Level* level = RequireLevel("FailCurrentLevel");
    if (!level || level->state == Level::State::Failed) return;
    level->state = Level::State::Failed;
    LevelEvents::Raise(level->levelEvents.onLevelFail);
    LevelEvents::Raise(level->levelEvents.onLevelFinished);
}

engine::Routine LevelManager::FinishLevelAfter(float delay, Level::State newState) {
    co_await engine::WaitForSeconds(delay);
    // Looked up after the wait, so the new state goes to whichever level is current when the delay
    // ends.
    Level* level = RequireLevel("FinishLevelAfter");
    if (!level) co_return;
    // Stored without a check of the old state. Only Failed and Succeed raise an event; another
    // value is just stored.
    level->state = newState;
    if (newState == Level::State::Failed) LevelEvents::Raise(level->levelEvents.onLevelFail);
    if (newState == Level::State::Succeed) LevelEvents::Raise(level->levelEvents.onLevelSuccess);
}

void LevelManager::OnSceneLoaded(engine::Scene scene) {
    const std::string name = scene.name();
    engine::Log::Info(engine::StrCat("ZORV - LM OSL ", name, ": Start"));
    if (name == kGameUiScene) {
        engine::Log::Info(engine::StrCat("ZORV - LM OSL scene name: ", name, " : Starting Level"));
        StartLevel();
    } else if (name == _currentLevelSceneName) {
        engine::Log::Info(engine::StrCat("ZORV - LM OSL scene name: ", name, " == ", _currentLevelSceneName));
        engine::Log::Info(engine::StrCat("ZORV - LM OSL UnloadSceneAsync: ", kSplashScene, " : Progress"));
        if (ISceneLoader* loader = ManagerSeams::SceneLoader()) loader->UnloadSceneAsync(std::string(kSplashScene));
        engine::Log::Info(engine::StrCat("ZORV - LM OSL UnloadSceneAsync: ", kSplashScene, " : Done"));
    }
    engine::Log::Info(engine::StrCat("ZORV - LM OSL ", name, ": End"));
}

}  // namespace Game::Scripts::Managers
