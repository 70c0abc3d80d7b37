#pragma once
// Progress of a scene load or unload that completes on a later frame.
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {

class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _isDone; }
    bool failed() const { return _failed; }
    // A load holds at 0.9 while this is false.
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return _sceneName; }

    Event<AsyncOperation&> completed;

private:
    friend class SceneSystem;
    std::string _sceneName;
    float _progress = 0.0f;
    bool _isDone = false;
    bool _failed = false;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
