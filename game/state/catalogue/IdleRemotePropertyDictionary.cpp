/*
 * Files the levels of another dictionary under one chosen type.
 */
#include "game/state/catalogue/IdleRemotePropertyDictionary.h"

namespace ZorvStudio::RemoteConfigs {

void IdleRemotePropertyDictionary::TryAdd(IdleRemotePropertyType type, const IdleRemotePropertyDictionary& other) {
    OrderedMap::TryAdd(type, IdleRemoteLevels{});
    // The other's own types are ignored; if it holds several tables, the last in its order stays.
    for (const auto& [otherType, levels] : other) Set(type, levels);
}

}  // namespace ZorvStudio::RemoteConfigs
