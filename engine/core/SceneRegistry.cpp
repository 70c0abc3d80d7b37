#include "engine/core/SceneRegistry.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace engine {

void SceneRegistry::Register(const std::string& name, Builder builder) {
    if (_builders.count(name)) Log::Warning(StrCat("SceneRegistry: scene '", name, "' registered again; the new builder replaces the old."));
    _builders[name] = std::move(builder);
}

const SceneRegistry::Builder* SceneRegistry::Find(const std::string& name) const {
    auto it = _builders.find(name);
    return it == _builders.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [name, _] : _builders) out.push_back(name);
    return out;
}

}  // namespace engine
