/*
 * Turns registered builders into loaded scenes and keeps the table that scene handles are looked
 * up in. Direct loads go straight to Build; asynchronous requests wait in a queue that
 * ProcessOperations works through, ending in the same Build and Unload. Unloading only clears an
 * entry's loaded flag, so an old handle still finds its name. Events are raised in the middle of
 * this work and their handlers may call back in, so state is settled before each raise and table
 * pointers are not kept across one.
 */
#include "engine/core/SceneSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace engine {

// The pointer goes into _scenes and is good only until CreateScene next grows that vector.
const SceneSystem::SceneData* SceneSystem::Data(int handle) const {
    for (auto& s : _scenes)
        if (s.handle == handle) return &s;
    return nullptr;
}

SceneSystem::SceneData* SceneSystem::Data(int handle) {
    for (auto& s : _scenes)
        if (s.handle == handle) return &s;
    return nullptr;
}

bool SceneSystem::IsLoaded(int handle) const {
    const SceneData* d = Data(handle);
    return d && d->loaded;
}

std::string SceneSystem::NameOf(int handle) const {
    const SceneData* d = Data(handle);
    return d ? d->name : std::string();
}

// Handles start at 1 and are not reused, which leaves 0 to mean "no scene". The entry counts as
// loaded at once, even while its builder is still running.
int SceneSystem::CreateScene(const std::string& name) {
    int handle = _nextHandle++;
    _scenes.push_back(SceneData{handle, name, true});
    return handle;
}

Scene SceneSystem::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!_registry.Contains(name)) {
        Log::Error(StrCat("Scene '", name, "' couldn't be loaded: no builder is registered under that name."));
        return Scene();
    }
    return Build(name, mode);
}

// The name must be registered: callers check it, and the builder pointer is used below without a
// test.
Scene SceneSystem::Build(const std::string& name, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        // Handles are copied out first because Unload raises events whose handlers may add scenes
        // and so move _scenes. With scenes 1 (active) and 2 loaded, unloading 1 makes 2 active,
        // unloading 2 leaves 0, and the new scene 3 then becomes active: three activeSceneChanged
        // events.
        std::vector<int> loaded;
        for (auto& s : _scenes)
            if (s.loaded && s.handle != _dontDestroyHandle) loaded.push_back(s.handle);
        for (int h : loaded) Unload(h);
    }
    int handle = CreateScene(name);
    {
        // Every object of the scene exists before the first Awake runs.
        Engine::BuildBatch batch(_engine);
        // Saved and restored so that a builder which loads another scene goes on filling its own
        // afterwards.
        int previous = _buildingHandle;
        _buildingHandle = handle;
        const SceneRegistry::Builder* builder = _registry.Find(name);
        try {
            (*builder)(Scene(handle));
        } catch (const std::exception& e) {
            // A throwing builder does not undo the load: the scene stays loaded with the objects
            // made so far, and the events below are still raised.
            Log::Error(StrCat("Scene '", name, "': its builder threw: ", e.what()));
        }
        _buildingHandle = previous;
    }
    // An additive load takes over as active scene only when no loaded scene is active.
    if (!IsLoaded(_activeHandle) || mode == LoadSceneMode::Single) SetActiveScene(Scene(handle));
    sceneLoaded.Raise(Scene(handle), mode);
    if (!_firstSceneLoaded) {
        // Set before the raise, so a handler that loads another scene does not set off the event
        // again.
        _firstSceneLoaded = true;
        afterFirstSceneLoad.Raise();
    }
    return Scene(handle);
}

void SceneSystem::Unload(int handle) {
    SceneData* data = Data(handle);
    if (!data || !data->loaded) return;
    // Roots are collected before any is destroyed, since destroying changes the engine's object
    // list. Weak references let the loop skip a root that went away along with an earlier one.
    std::vector<Ref<GameObject>> roots;
    for (auto& holder : _engine.gameObjects()) {
        GameObject* go = holder.get();
        if (go && go->_sceneHandle == handle && !go->transform()->parent()) roots.emplace_back(go);
    }
    for (auto& r : roots)
        if (GameObject* go = r.Get()) _engine.DestroyNow(*go);
    // Looked up again because code run by the destruction may have added scenes and moved the
    // table.
    data = Data(handle);
    data->loaded = false;
    if (_activeHandle == handle) {
        // The oldest scene still loaded takes over, or 0 when none is left; the one that outlives
        // loads is never chosen.
        int next = 0;
        for (auto& s : _scenes)
            if (s.loaded && s.handle != _dontDestroyHandle) {
                next = s.handle;
                break;
            }
        Scene old(_activeHandle);
        _activeHandle = next;
        activeSceneChanged.Raise(old, Scene(next));
    }
    // Handlers get a handle that is no longer valid but whose name can still be read.
    sceneUnloaded.Raise(Scene(handle));
}

// Gives back an operation that is already done, so callers need no null check. It never enters the
// queue, and completed is not raised for it.
AsyncOperationPtr SceneSystem::Failed(const std::string& name, const std::string& why) {
    Log::Error(why);
    auto op = std::make_shared<AsyncOperation>();
    op->_sceneName = name;
    op->_failed = true;
    op->_isDone = true;
    op->_progress = 1.0f;
    return op;
}

AsyncOperationPtr SceneSystem::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!_registry.Contains(name))
        return Failed(name, StrCat("Scene '", name, "' couldn't be loaded: no builder is registered under that name."));
    auto op = std::make_shared<AsyncOperation>();
    op->_sceneName = name;
    // Only queued here; the frame number keeps it from running in the frame that asked for it.
    _operations.push_back(Operation{op, true, name, mode, 0, _engine.time().frameCount});
    return op;
}

namespace {
std::string NoSceneAt(int buildIndex, int count) {
    return StrCat("Scene with build index ", buildIndex, " couldn't be loaded: ", count,
                  " scenes are registered (indexes 0 to ", count - 1, ").");
}
}  // namespace

Scene SceneSystem::LoadScene(int buildIndex, LoadSceneMode mode) {
    const std::string* name = _registry.NameAt(buildIndex);
    if (!name) {
        Log::Error(NoSceneAt(buildIndex, _registry.count()));
        return Scene();
    }
    return Build(*name, mode);
}

AsyncOperationPtr SceneSystem::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    const std::string* name = _registry.NameAt(buildIndex);
    if (!name) return Failed("", NoSceneAt(buildIndex, _registry.count()));
    return LoadSceneAsync(*name, mode);
}

// When several loaded scenes share the name, the oldest one is unloaded.
AsyncOperationPtr SceneSystem::UnloadSceneAsync(const std::string& name) {
    for (auto& s : _scenes)
        if (s.loaded && s.name == name && s.handle != _dontDestroyHandle) return UnloadSceneAsync(Scene(s.handle));
    return Failed(name, StrCat("Scene '", name, "' couldn't be unloaded: it is not loaded."));
}

AsyncOperationPtr SceneSystem::UnloadSceneAsync(Scene scene) {
    if (!IsLoaded(scene.handle()) || scene.handle() == _dontDestroyHandle)
        return Failed(NameOf(scene.handle()), "UnloadSceneAsync: the scene is not loaded.");
    auto op = std::make_shared<AsyncOperation>();
    op->_sceneName = NameOf(scene.handle());
    // The scene is pinned by handle, so a later scene of the same name is not hit. The mode is a
    // filler that unloading does not read.
    _operations.push_back(
        Operation{op, false, op->_sceneName, LoadSceneMode::Additive, scene.handle(), _engine.time().frameCount});
    return op;
}

void SceneSystem::ProcessOperations() {
    // One operation a frame, in request order, each on a frame after its request.
    if (_operations.empty()) return;
    Operation& head = _operations.front();
    // A request made in frame 10 waits at the front through frame 10 and runs in frame 11 at the
    // earliest.
    if (head.requestFrame >= _engine.time().frameCount) {
        if (head.load) head.op->_progress = std::max(head.op->_progress, 0.5f);
        return;
    }
    // A load held back by its owner stays at the front, so everything queued behind it waits as
    // well.
    if (head.load && !head.op->allowSceneActivation) {
        head.op->_progress = 0.9f;
        return;
    }
    // Taken off the queue before it runs, because builders and handlers may queue more operations
    // meanwhile.
    Operation operation = std::move(head);
    _operations.pop_front();
    bool failed = false;
    if (operation.load) {
        failed = !Build(operation.name, operation.mode).IsValid();
    } else if (IsLoaded(operation.handle)) {
        Unload(operation.handle);
    } else {
        // The scene went away between request and turn, for instance through a Single load queued
        // earlier.
        failed = true;
    }
    Complete(operation, failed);
}

// All result fields are final before completed is raised, so handlers read the finished state.
void SceneSystem::Complete(Operation& operation, bool failed) {
    operation.op->_failed = failed;
    operation.op->_isDone = true;
    operation.op->_progress = 1.0f;
    operation.op->completed.Raise(*operation.op);
}

bool SceneSystem::SetActiveScene(Scene scene) {
    if (!IsLoaded(scene.handle()) || scene.handle() == _dontDestroyHandle) {
        Log::Error("SceneManager.SetActiveScene: the scene is not loaded.");
        return false;
    }
    // Choosing the scene that is already active succeeds without raising an event.
    if (scene.handle() == _activeHandle) return true;
    Scene old(_activeHandle);
    _activeHandle = scene.handle();
    activeSceneChanged.Raise(old, scene);
    return true;
}

Scene SceneSystem::GetSceneByName(const std::string& name) const {
    for (auto& s : _scenes)
        if (s.loaded && s.name == name) return Scene(s.handle);
    return Scene();
}

// Counts only listed scenes, in creation order: with 1 and 3 loaded and 2 unloaded, index 1 gives
// scene 3. An index out of range, negative ones included, gives the empty handle.
Scene SceneSystem::GetSceneAt(int index) const {
    int i = 0;
    for (auto& s : _scenes) {
        if (!s.loaded || s.handle == _dontDestroyHandle) continue;
        if (i++ == index) return Scene(s.handle);
    }
    return Scene();
}

int SceneSystem::sceneCount() const {
    int n = 0;
    for (auto& s : _scenes)
        if (s.loaded && s.handle != _dontDestroyHandle) ++n;
    return n;
}

void SceneSystem::DontDestroyOnLoad(GameObject& obj) {
    if (obj.transform()->parent()) {
        Log::Warning(StrCat("DontDestroyOnLoad only works for root objects; '", obj.name(), "' has a parent."));
        return;
    }
    // Created on first use, so the handle stays 0 until some object is kept.
    if (!_dontDestroyHandle) _dontDestroyHandle = CreateScene("DontDestroyOnLoad");
    obj.SetSceneRecursive(_dontDestroyHandle);
}

int SceneSystem::SceneForNewObject() {
    if (_buildingHandle) return _buildingHandle;
    if (IsLoaded(_activeHandle)) return _activeHandle;
    // With nothing being built and no active scene, a new object still needs a home. This scene
    // becomes active, but sceneLoaded is not raised for it.
    int handle = CreateScene("Untitled");
    SetActiveScene(Scene(handle));
    return handle;
}

// Destroys the roots of all scenes, kept objects included. Pending operations are dropped without
// completing, and neither sceneUnloaded nor activeSceneChanged is raised here.
void SceneSystem::UnloadAllForShutdown() {
    _operations.clear();
    std::vector<Ref<GameObject>> roots;
    for (auto& holder : _engine.gameObjects()) {
        GameObject* go = holder.get();
        if (go && !go->transform()->parent()) roots.emplace_back(go);
    }
    for (auto& r : roots)
        if (GameObject* go = r.Get()) _engine.DestroyNow(*go);
    for (auto& s : _scenes) s.loaded = false;
    _activeHandle = 0;
}

// ---- Scene handle ----

bool Scene::IsValid() const {
    Engine* e = Engine::Current();
    return e && _handle != 0 && e->scenes().IsLoaded(_handle);
}
bool Scene::isLoaded() const { return IsValid(); }
std::string Scene::name() const {
    Engine* e = Engine::Current();
    return e ? e->scenes().NameOf(_handle) : std::string();
}
// Walks all of the engine's objects on each call, so keep the result rather than asking
// repeatedly. Objects already being destroyed are left out.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    Engine* e = Engine::Current();
    if (!e) return out;
    for (auto& holder : e->gameObjects()) {
        GameObject* go = holder.get();
        if (go && !go->isBeingDestroyed() && go->scene().handle() == _handle && !go->transform()->parent())
            out.push_back(go);
    }
    return out;
}

}  // namespace engine
