#pragma once
// Scene builders by name; content/ registers them, the engine never builds scene contents itself.
// A scene's build index is its place in the registration order (the first registered is 0), as a
// build's scene list numbers them; registering a name again keeps its index.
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

    // The name at that build index, or null outside [0, count).
    const std::string* NameAt(int buildIndex) const;
    // The build index of the name, or -1 when it is not registered.
    int BuildIndexOf(const std::string& name) const;
    int count() const { return static_cast<int>(_order.size()); }

private:
    std::map<std::string, Builder> _builders;
    std::vector<std::string> _order;
};

}  // namespace engine
