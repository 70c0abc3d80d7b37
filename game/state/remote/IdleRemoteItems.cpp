/*
 * Looks up remote levels in two steps, the item id first and the property type within it.
 */
#include "game/state/remote/IdleRemoteItems.h"

namespace ZorvStudio::RemoteConfigs {

bool IdleRemoteItems::HasPropertyType(IdleRemotePropertyType type) const {
    for (const auto& [id, properties] : *this)
        if (properties.Contains(type)) return true;
    return false;
}

const IdleRemoteLevels* IdleRemoteItems::TryGetPropertyLevels(const std::string& id,
                                                              IdleRemotePropertyType type) const {
    // An unknown id and an item without this property both give null.
    const IdleRemotePropertyDictionary* properties = Find(id);
    return properties ? properties->Find(type) : nullptr;
}

}  // namespace ZorvStudio::RemoteConfigs
