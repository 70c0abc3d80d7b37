/*
 * Keeps builders in a map for lookup by name and the names in a list for lookup by build index;
 * Register keeps both holding the same names.
 */
#include "engine/core/SceneRegistry.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace engine {

void SceneRegistry::Register(const std::string& name, Builder builder) {
    if (_builders.count(name))
        Log::Warning(StrCat("SceneRegistry: scene '", name, "' registered again; the new builder replaces the old."));
    else
        _order.push_back(name);
    _builders[name] = std::move(builder);
}

const SceneRegistry::Builder* SceneRegistry::Find(const std::string& name) const {
    auto it = _builders.find(name);
    return it == _builders.end() ? nullptr : &it->second;
}

// Map order, so sorted by name: after registering "Menu" then "Arena" this gives Arena, Menu,
// while NameAt(0) is Menu.
std::vector<std::string> SceneRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [name, _] : _builders) out.push_back(name);
    return out;
}

// Use the pointer before registering another name: growth of _order may move the strings.
const std::string* SceneRegistry::NameAt(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= count()) return nullptr;
    return &_order[static_cast<size_t>(buildIndex)];
}

int SceneRegistry::BuildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < _order.size(); ++i)
        if (_order[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
