#pragma once
// Remote level tables by item id.
#include <optional>
#include <string>

#include "game/state/catalogue/IdleRemotePropertyDictionary.h"

namespace ZorvStudio::RemoteConfigs {

class IdleRemoteItems : public ArcadeIdleSystem::OrderedMap<std::string, IdleRemotePropertyDictionary> {
public:
    bool HasPropertyType(IdleRemotePropertyType type) const;
    // The levels of the item's property, or null.
    const IdleRemoteLevels* TryGetPropertyLevels(const std::string& id, IdleRemotePropertyType type) const;
};

}  // namespace ZorvStudio::RemoteConfigs
