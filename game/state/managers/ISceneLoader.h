#pragma once
#include <string>

#include "engine/core/Scene.h"
#include "engine/routines/Routine.h"

namespace Game::Scripts::Managers {

// The start-up scene loader.
class ISceneLoader {
public:
    virtual ~ISceneLoader() = default;
    // Ends at once when the scene is loading or loaded already.
    virtual engine::Routine LoadSceneRoutine(std::string sceneName, engine::LoadSceneMode mode,
                                             bool allowSceneActivation) = 0;
    // Ends at once when the scene is not loaded.
    virtual engine::Routine UnloadSceneRoutine(std::string sceneName) = 0;
    // Starts the unload on the loader when the scene is loaded.
    virtual void UnloadSceneAsync(const std::string& sceneName) = 0;
    virtual void SetSceneActive(const std::string& sceneName) = 0;
};

}  // namespace Game::Scripts::Managers
