#pragma once
// The remote tables of one item: property -> (level number -> level), in the order they arrived.
#include "game/state/OrderedMap.h"
#include "game/state/catalogue/IdleRemoteItem.h"
#include "game/state/catalogue/IdleRemotePropertyType.h"

namespace ZorvStudio::RemoteConfigs {

using IdleRemoteLevels = ArcadeIdleSystem::OrderedMap<int, IdleRemoteItem>;

class IdleRemotePropertyDictionary : public ArcadeIdleSystem::OrderedMap<IdleRemotePropertyType, IdleRemoteLevels> {
public:
    // The type ends with the levels `other` holds (an existing map under it is replaced).
    void TryAdd(IdleRemotePropertyType type, const IdleRemotePropertyDictionary& other);
    using OrderedMap::TryAdd;
};

}  // namespace ZorvStudio::RemoteConfigs
