#pragma once
// The model a conveyor holder carries, taken from the chosen resource group.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "tools/promo/CreativeObject.h"

namespace Game::Scripts {

class CreativeResource : public CreativeObject {
public:
    engine::Ref<engine::GameObject> selectedObject;

    // Shows a random model of the machine's resource type at the machine's item scale.
    void GetItem();
    // Returns the shown model to the pool.
    void Reset();
};

}  // namespace Game::Scripts
