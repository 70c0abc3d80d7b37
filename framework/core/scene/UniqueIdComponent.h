#pragma once
// A building's stable save key, made when the scene is edited and stored with it. It must be unique
// among all buildings and never change once a build has shipped. Nothing at run time fills
// AllGuids: it stays empty unless an editing tool fills it.
#include <map>
#include <string>

#include "engine/core/Behaviour.h"

namespace ZorvStudio {

class UniqueIdComponent : public engine::Behaviour {
public:
    std::string uniqueId;

    // The current engine's registry of ids (empty without an engine's tool filling it).
    static std::map<std::string, UniqueIdComponent*>& AllGuids();
};

}  // namespace ZorvStudio
