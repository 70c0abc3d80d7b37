#pragma once
// Marks an object to be copied for navigation-mesh baking. The engine copies objects only from
// templates, so the object is given by its template; the copy stands where this marker stands.
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"

namespace Game::Scripts {

class BakeItem : public engine::Behaviour {
public:
    engine::Prefab myObj;
};

}  // namespace Game::Scripts
