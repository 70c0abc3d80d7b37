#pragma once
// Chooses the level scene from the level settings and the saved level record, unloads the
// previous level scene, loads the new one additively, makes it active and finds its Level.
// Saves the record on every load and on LoadNextLevel.
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/WeakInterface.h"
#include "engine/routines/Routine.h"
#include "framework/core/events/Singleton.h"
#include "framework/core/scene/ISaveData.h"
#include "game/state/IReadinessCounter.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelSettings.h"
#include "game/state/saved/LevelData.h"

namespace Game::Scripts::Managers {

class InputManager;

class LevelManager : public ZorvStudio::Singleton<LevelManager>, public ZorvStudio::ISaveData {
public:
    static constexpr std::string_view kObjectName = "LevelManager";

    engine::WeakInterface<ZorvStudio::ArcadeIdleSystem::IReadinessCounter> splash;
    engine::Ref<InputManager> inputManager;
    LevelData levelData;

    // Caches the settings, loads the record under "<game type>_LevelData", reports to the splash.
    void Start() override;

    // The cached level, else the first one in the loaded scenes (cached then); null without one.
    Level* CurrentLevel();
    const std::string& CurrentLevelSceneName() const { return _currentLevelSceneName; }
    int CurrentLevelIndex() const { return levelData.currentLevelIndex; }
    int DisplayLevelIndex() const { return levelData.displayLevelIndex; }
    bool IsLevelRandomly() const { return levelData.isLevelRandomly; }

    void LoadLevel(int levelIdx);
    void StartLevel();
    void RestartCurrentLevel();
    void LoadNextLevel();
    void StartCurrentLevelBeforeSuccess();
    void StartCurrentLevelBeforeFail();
    void SuccessCurrentLevel();
    void FailCurrentLevel();
    engine::Routine FinishLevelAfter(float delay, Level::State newState);

    std::string DataKey() const override { return _dataKey; }
    void SaveData() override;
    void LoadData() override;

    // The scene loader's scene-loaded event.
    void OnSceneLoaded(engine::Scene scene);
    void OnSceneUnloaded(engine::Scene) {}

private:
    LevelSettings& Settings();
    // The scene for the index, or "" (logged) when none can be chosen.
    std::string ChooseScene(int levelIdx);
    std::string PickPastSortedList();
    engine::Routine LoadRoutine(std::string sceneName, int levelIdx);
    // The current level, or null after logging that the caller needs one.
    Level* RequireLevel(std::string_view caller);

    LevelSettings* _settings = nullptr;
    engine::Ref<Level> _currentLevel;
    std::string _currentLevelSceneName;
    std::string _dataKey;
};

}  // namespace Game::Scripts::Managers
