/*
 * Runs scene loads and unloads as coroutines and skips requests that are already met. The static
 * methods that need a coroutine start it on the singleton instance and do nothing when there is
 * none. A load puts its name in _loadingSceneName; the engine's loaded and unloaded notices,
 * attached while the component is enabled, clear that name and are passed on to the event assets.
 * The default scenes go through the same load routine, using names that Init builds from the scene
 * list.
 */
#include "game/shell/startup/SceneLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/routines/Waits.h"
#include "game/state/managers/ManagerSeams.h"

namespace Game::Scripts {

void SceneLoader::RegisterInstance() {
    Singleton::RegisterInstance();
    // Only the object the singleton kept may register; a duplicate would otherwise replace the
    // managers' pointer with itself.
    if (Instance() != this) return;
    if (Managers::ManagerSeams* seams = Managers::ManagerSeams::Current()) seams->sceneLoader = this;
}

void SceneLoader::Init() {
    _sceneTransition = gameObject()->GetComponent<SceneTransition>();
    // Init can run twice, first from LoadDefaultScenes and then from Start, so the list is emptied
    // to keep the names from doubling.
    _defaultSceneNames.clear();
    for (DefaultScene scene : defaultScenesToLoad) _defaultSceneNames.emplace_back(DefaultSceneName(scene));
    _initialized = true;
}

void SceneLoader::Start() {
    Init();
    if (autoLoadDefaultScenes) StartDefaultScenes();
}

void SceneLoader::OnEnable() {
    _loadedHandler = engine::SceneManager::sceneLoaded().Attach(
        this, [this](engine::Scene scene, engine::LoadSceneMode mode) { OnEngineSceneLoaded(scene, mode); });
    _unloadedHandler = engine::SceneManager::sceneUnloaded().Attach(
        this, [this](engine::Scene scene) { OnEngineSceneUnloaded(scene); });
}

void SceneLoader::OnDisable() {
    engine::SceneManager::sceneLoaded().Detach(_loadedHandler);
    engine::SceneManager::sceneUnloaded().Detach(_unloadedHandler);
    _loadedHandler = {};
    _unloadedHandler = {};
}

void SceneLoader::OnEngineSceneLoaded(engine::Scene scene, engine::LoadSceneMode) {
    _loadingSceneName.clear();
    if (onSceneLoaded) onSceneLoaded->Raise(scene);
}

void SceneLoader::OnEngineSceneUnloaded(engine::Scene scene) {
    _loadingSceneName.clear();
    if (onSceneUnloaded) onSceneUnloaded->Raise(scene);
}

void SceneLoader::StartDefaultScenes() {
    if (SceneLoader* loader = Instance()) loader->StartCoroutine(loader->LoadDefaultScenes());
}

engine::Routine SceneLoader::LoadDefaultScenes() {
    // Another object's Start may ask for the default scenes before this one has started; without
    // this the list would still be empty and nothing would load.
    if (!_initialized) Init();
    // The loop works on a copy because the routine is suspended between loads, and an Init in that
    // time would clear the member list under the iteration.
    const std::vector<std::string> names = _defaultSceneNames;
    for (const std::string& name : names) {
        if (name == ActiveScene().name() || name == _loadingSceneName) continue;
        // Awaiting each load keeps the list's order. With Splash active and the list Splash,
        // GameUI, the first name is skipped and only GameUI is loaded.
        co_await LoadSceneRoutine(name, engine::LoadSceneMode::Additive, true);
    }
}

bool SceneLoader::IsLoaded(const std::string& sceneName) {
    return engine::SceneManager::GetSceneByName(sceneName).isLoaded();
}

// The name is taken by value because the coroutine still uses it after the caller's string may be
// gone.
engine::Routine SceneLoader::LoadSceneRoutine(std::string sceneName, engine::LoadSceneMode mode,
                                              bool allowSceneActivation) {
    if (sceneName == _loadingSceneName || IsLoaded(sceneName)) co_return;
    engine::AsyncOperationPtr operation = engine::SceneManager::LoadSceneAsync(sceneName, mode);
    if (!operation) co_return;
    operation->allowSceneActivation = allowSceneActivation;
    // Set only once an operation exists, so a load that could not begin leaves no name behind to
    // block the next request.
    _loadingSceneName = sceneName;
    while (!operation->isDone()) co_await engine::NextFrame{};
    // A load that failed brings no scene-loaded notice, so the name would block later requests.
    if (operation->failed() && _loadingSceneName == sceneName) _loadingSceneName.clear();
}

void SceneLoader::LoadSceneAsync(const std::string& sceneName, engine::LoadSceneMode mode, bool allowSceneActivation) {
    if (IsLoaded(sceneName)) return;
    if (SceneLoader* loader = Instance())
        loader->StartCoroutine(loader->LoadSceneRoutine(sceneName, mode, allowSceneActivation));
}

// Loads directly through the engine, without the instance and without looking at or setting the
// name of the scene being loaded.
void SceneLoader::LoadScene(const std::string& sceneName, engine::LoadSceneMode mode) {
    if (!IsLoaded(sceneName)) engine::SceneManager::LoadScene(sceneName, mode);
}

engine::Routine SceneLoader::UnloadSceneRoutine(std::string sceneName) {
    if (!IsLoaded(sceneName)) co_return;
    engine::AsyncOperationPtr operation = engine::SceneManager::UnloadSceneAsync(sceneName);
    if (!operation) co_return;
    while (!operation->isDone()) co_await engine::NextFrame{};
}

// Unlike LoadSceneAsync this runs on the object it is called on, not on the singleton instance.
void SceneLoader::UnloadSceneAsync(const std::string& sceneName) {
    if (IsLoaded(sceneName)) StartCoroutine(UnloadSceneRoutine(sceneName));
}

void SceneLoader::SetSceneActive(const std::string& sceneName) {
    engine::Scene scene = GetScene(sceneName);
    if (scene.IsValid()) engine::SceneManager::SetActiveScene(scene);
}

void SceneLoader::SetSceneActive(engine::Scene scene) { engine::SceneManager::SetActiveScene(scene); }

engine::Scene SceneLoader::GetScene(const std::string& sceneName) {
    return engine::SceneManager::GetSceneByName(sceneName);
}

engine::Scene SceneLoader::ActiveScene() { return engine::SceneManager::GetActiveScene(); }

engine::Scene SceneLoader::LastScene() {
    // Scene indices start at 0, so with three scenes the last one is at index 2.
    return engine::SceneManager::GetSceneAt(engine::SceneManager::sceneCount() - 1);
}

bool SceneLoader::IsInitializeSceneLoaded() {
    return IsLoaded(std::string(DefaultSceneName(DefaultScene::Initialize)));
}

// Knows only the names Init has built, so before Init it answers false for every scene.
bool SceneLoader::IsDefaultScene(const std::string& sceneName) const {
    for (const std::string& name : _defaultSceneNames)
        if (name == sceneName) return true;
    return false;
}

void SceneLoader::AnimateSceneTransition(SceneTransitionType type) {
    if (SceneLoader* loader = Instance()) loader->StartCoroutine(loader->AnimateSceneTransitionRoutine(type));
}

engine::Routine SceneLoader::AnimateSceneTransitionRoutine(SceneTransitionType type) {
    // Covers a call that comes before Init, or a transition that was not there when Init looked
    // for it.
    if (!_sceneTransition) _sceneTransition = gameObject()->GetComponent<SceneTransition>();
    SceneTransition* transition = _sceneTransition.Get();
    if (!transition) co_return;
    transition->StartAnimation(type);
    // At the transition's default speed of 1.5 the wipe in holds the awaiting caller for 1 / 1.5,
    // about 0.67 s.
    if (type == SceneTransitionType::CircleWipeIn)
        co_await engine::WaitForSeconds(transition->waitForTransitionTime());
    else
        co_await engine::NextFrame{};
}

}  // namespace Game::Scripts
