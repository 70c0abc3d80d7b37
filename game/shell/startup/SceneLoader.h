#pragma once
// Loads and unloads scenes additively for the game and announces each finished load and unload
// on its event assets. At start-up the splash has it load the default scenes one after another.
// It registers itself as the managers' scene loader when it is created.
//
// `_loadingSceneName` only guards against a second request for the scene being loaded; any scene
// loaded or unloaded (level scenes of others too) clears it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/routines/Routine.h"
#include "framework/core/events/SceneEvent.h"
#include "framework/core/events/Singleton.h"
#include "game/shell/startup/DefaultScene.h"
#include "game/shell/startup/SceneTransition.h"
#include "game/state/managers/ISceneLoader.h"

namespace Game::Scripts {

class SceneLoader : public ZorvStudio::Singleton<SceneLoader>, public Managers::ISceneLoader {
public:
    static constexpr std::string_view kObjectName = "SceneLoader";

    bool autoLoadDefaultScenes = false;
    std::shared_ptr<ZorvStudio::SceneEvent> onSceneLoaded;    // may be unset
    std::shared_ptr<ZorvStudio::SceneEvent> onSceneUnloaded;  // may be unset
    std::vector<DefaultScene> defaultScenesToLoad;

    void RegisterInstance() override;
    void Init();
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Loads the default scenes that are neither active nor loading, one after another.
    static void StartDefaultScenes();
    engine::Routine LoadDefaultScenes();

    // Ends at once for the scene being loaded or one already loaded.
    engine::Routine LoadSceneRoutine(std::string sceneName, engine::LoadSceneMode mode,
                                     bool allowSceneActivation) override;
    static void LoadSceneAsync(const std::string& sceneName, engine::LoadSceneMode mode, bool allowSceneActivation);
    static void LoadScene(const std::string& sceneName, engine::LoadSceneMode mode);
    // Ends at once when the scene is not loaded.
    engine::Routine UnloadSceneRoutine(std::string sceneName) override;
    void UnloadSceneAsync(const std::string& sceneName) override;
    void SetSceneActive(const std::string& sceneName) override;
    static void SetSceneActive(engine::Scene scene);

    static engine::Scene GetScene(const std::string& sceneName);
    static engine::Scene ActiveScene();
    static engine::Scene LastScene();
    static bool IsInitializeSceneLoaded();
    bool IsDefaultScene(const std::string& sceneName) const;
    static void AnimateSceneTransition(SceneTransitionType type);
    // Starts the wipe; waits one transition for the wipe in, one frame for the wipe out.
    engine::Routine AnimateSceneTransitionRoutine(SceneTransitionType type);

    const std::string& loadingSceneName() const { return _loadingSceneName; }
    const std::vector<std::string>& defaultSceneNames() const { return _defaultSceneNames; }

private:
    static bool IsLoaded(const std::string& sceneName);
    void OnEngineSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
    void OnEngineSceneUnloaded(engine::Scene scene);

    bool _initialized = false;
    engine::Ref<SceneTransition> _sceneTransition;
    std::string _loadingSceneName;
    std::vector<std::string> _defaultSceneNames;
    engine::EventHandle _loadedHandler;
    engine::EventHandle _unloadedHandler;
};

}  // namespace Game::Scripts
