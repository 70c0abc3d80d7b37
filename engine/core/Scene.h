#pragma once
// A loaded scene, by handle: cheap to copy and safe to keep after the scene is gone.
#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : _handle(handle) {}

    int handle() const { return _handle; }
    bool IsValid() const;
    bool isLoaded() const;
    std::string name() const;
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

    bool operator==(const Scene& other) const { return _handle == other._handle; }
    bool operator!=(const Scene& other) const { return _handle != other._handle; }

private:
    int _handle = 0;
};

}  // namespace engine
