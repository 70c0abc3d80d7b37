#pragma once
// The engine's scenes: loading, unloading, the active scene and the scene that outlives loads.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"

namespace engine {

class Engine;
class GameObject;

class SceneSystem {
public:
    explicit SceneSystem(Engine& engine) : _engine(engine) {}

    SceneRegistry& registry() { return _registry; }

    // Builds the scene now (boot and tests); scripts use LoadSceneAsync.
    Scene LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    AsyncOperationPtr LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // By build index (the registry's order); an index with no scene logs an error and loads nothing.
    Scene LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    AsyncOperationPtr LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    AsyncOperationPtr UnloadSceneAsync(const std::string& name);
    AsyncOperationPtr UnloadSceneAsync(Scene scene);

    Scene GetActiveScene() const { return Scene(_activeHandle); }
    bool SetActiveScene(Scene scene);
    Scene GetSceneByName(const std::string& name) const;
    Scene GetSceneAt(int index) const;
    // Loaded scenes, not counting the one that outlives loads.
    int sceneCount() const;

    void DontDestroyOnLoad(GameObject& obj);
    // The scene new objects land in: the one being built, else the active one.
    int SceneForNewObject();

    Event<Scene, LoadSceneMode> sceneLoaded;
    Event<Scene> sceneUnloaded;
    Event<Scene, Scene> activeSceneChanged;
    // Raised once, after the first scene has loaded (the place for run-once start-up code).
    Event<> afterFirstSceneLoad;

    // Engine side.
    void ProcessOperations();
    void UnloadAllForShutdown();
    bool IsValid(int handle) const { return Data(handle) != nullptr; }
    bool IsLoaded(int handle) const;
    std::string NameOf(int handle) const;
    int dontDestroyHandle() const { return _dontDestroyHandle; }

private:
    struct SceneData {
        int handle;
        std::string name;
        bool loaded;
    };
    struct Operation {
        AsyncOperationPtr op;
        bool load;
        std::string name;
        LoadSceneMode mode;
        int handle;
        int requestFrame;
    };

    const SceneData* Data(int handle) const;
    SceneData* Data(int handle);
    Scene Build(const std::string& name, LoadSceneMode mode);
    void Unload(int handle);
    AsyncOperationPtr Failed(const std::string& name, const std::string& why);
    void Complete(Operation& operation, bool failed);
    int CreateScene(const std::string& name);

    Engine& _engine;
    SceneRegistry _registry;
    std::vector<SceneData> _scenes;
    std::deque<Operation> _operations;
    int _nextHandle = 1;
    int _activeHandle = 0;
    int _buildingHandle = 0;
    int _dontDestroyHandle = 0;
    bool _firstSceneLoaded = false;
};

}  // namespace engine
