#pragma once
// Scene builders by name; content/ registers them, the engine never builds scene contents itself.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class SceneRegistry {
public:
    // The builder creates the scene's objects; they land in the scene being built.
    using Builder = std::function<void(Scene scene)>;

    void Register(const std::string& name, Builder builder);
    bool Contains(const std::string& name) const { return _builders.count(name) != 0; }
    const Builder* Find(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, Builder> _builders;
};

}  // namespace engine
