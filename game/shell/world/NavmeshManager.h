#pragma once
// A scene-editing aid for navigation-mesh baking: swaps the game objects for the bake objects and
// back, and makes or clears visible copies of the marked bake items.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/shell/world/BakeItem.h"

namespace Game::Scripts {

class NavmeshManager : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> gameRelated;
    std::vector<engine::Ref<engine::GameObject>> navmeshRelated;
    std::vector<engine::Ref<engine::GameObject>> tempObjects;
    std::vector<engine::Ref<BakeItem>> bakeItem;
    engine::Ref<engine::Transform> child;

    void ReadyNavmeshObjects() { Swap(true); }
    void UnreadyNavmeshObjects() { Swap(false); }
    void FindBakeItems();
    // Copies named "TempItem0", "TempItem1", ... under `child`.
    void CreateTempItems();
    // Destroys the copies at once.
    void ClearTempObjects();

private:
    void Swap(bool forBaking);
};

}  // namespace Game::Scripts
