/*
 * Forwards static scene calls to the SceneSystem of whichever engine is current, looked up afresh
 * on each call. Nothing is stored here, so handles, queued operations and event subscriptions
 * belong to that engine. The lookup needs a running engine; DontDestroyOnLoad with a null object
 * is the one call that returns before it.
 */
#include "engine/core/SceneManager.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
SceneSystem& Scenes() {
    Engine* e = Engine::Current();
    assert(e && "SceneManager used with no running engine");
    return e->scenes();
}
}  // namespace

Scene SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { return Scenes().LoadScene(name, mode); }
AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return Scenes().LoadSceneAsync(name, mode);
}
Scene SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) { return Scenes().LoadScene(buildIndex, mode); }
AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return Scenes().LoadSceneAsync(buildIndex, mode);
}
// Counts registered scenes, loaded or not, whereas sceneCount counts loaded ones.
int SceneManager::sceneCountInBuildSettings() { return Scenes().registry().count(); }
AsyncOperationPtr SceneManager::UnloadSceneAsync(const std::string& name) { return Scenes().UnloadSceneAsync(name); }
AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene scene) { return Scenes().UnloadSceneAsync(scene); }
Scene SceneManager::GetActiveScene() { return Scenes().GetActiveScene(); }
bool SceneManager::SetActiveScene(Scene scene) { return Scenes().SetActiveScene(scene); }
Scene SceneManager::GetSceneByName(const std::string& name) { return Scenes().GetSceneByName(name); }
Scene SceneManager::GetSceneAt(int index) { return Scenes().GetSceneAt(index); }
int SceneManager::sceneCount() { return Scenes().sceneCount(); }
// Returned by reference so that handlers are added to the system's own event; the reference is
// good only while that engine lives.
Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() { return Scenes().sceneLoaded; }
Event<Scene>& SceneManager::sceneUnloaded() { return Scenes().sceneUnloaded; }
Event<Scene, Scene>& SceneManager::activeSceneChanged() { return Scenes().activeSceneChanged; }

void DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    Scenes().DontDestroyOnLoad(*obj);
}

}  // namespace engine
