/*
 * Builds a grid of copies of one object under this transform and records them in createdObjects,
 * which RemoveTower uses to destroy them.
 */
#include "framework/core/SlotCreatorNew.h"

#include "engine/core/GameObject.h"
#include "engine/core/Strings.h"

namespace ZorvStudio {

void SlotCreatorNew::CreateTower() {
    // The engine has no renderers to measure yet, so the spacing is `itemSize` as set.
    const int cx = static_cast<int>(towerSizeByAmount.x);
    // Fractions are cut off, so 2.9 gives 2; a count of zero or less creates nothing.
    const int cy = static_cast<int>(towerSizeByAmount.y);
    const int cz = static_cast<int>(towerSizeByAmount.z);
    for (int y = 0; y < cy; ++y) {
        for (int x = 0; x < cx; ++x) {
            for (int z = 0; z < cz; ++z) {
                engine::GameObject* copy = engine::Instantiate(creatingObject, transform());
                // Ends the whole build; copies already made stay recorded for RemoveTower.
                if (!copy) return;
                copy->SetName(engine::StrCat("[", x, ",", y, ",", z, "]"));
                copy->transform()->SetLocalPosition({x * itemSize.x, y * itemSize.y, z * itemSize.z});
                createdObjects.push_back(copy);
            }
        }
    }
}

void SlotCreatorNew::RemoveTower() {
    for (auto& created : createdObjects)
        if (engine::GameObject* go = created.Get()) engine::Object::DestroyImmediate(go);
    createdObjects.clear();
}

}  // namespace ZorvStudio
