#include "framework/core/scene/SlotCreatorNew.h"

#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Renderer.h"
#include "engine/core/Strings.h"

namespace ZorvStudio {
namespace {

// The first mesh renderer on or below the copy, else any renderer on its active part.
engine::Renderer* FindRenderer(engine::GameObject& copy) {
    if (auto* mesh = copy.GetComponentInChildren<engine::MeshRenderer>(true)) return mesh;
    return copy.GetComponentInChildren<engine::Renderer>(false);
}

}  // namespace

void SlotCreatorNew::CreateTower() {
    bool measured = useCustomSize;
    const int cx = static_cast<int>(towerSizeByAmount.x);
    const int cy = static_cast<int>(towerSizeByAmount.y);
    const int cz = static_cast<int>(towerSizeByAmount.z);
    for (int y = 0; y < cy; ++y) {
        for (int x = 0; x < cx; ++x) {
            for (int z = 0; z < cz; ++z) {
                engine::GameObject* copy = engine::Instantiate(creatingObject, transform());
                if (!copy) return;
                if (!measured) {
                    // A prefab is a builder, so its size is read off the first copy it makes.
                    measured = true;
                    if (engine::Renderer* r = FindRenderer(*copy))
                        itemSize = r->bounds().size() + engine::Vector3(offset, offset, offset);
                }
                copy->SetName(engine::StrCat("[", x, ",", y, ",", z, "]"));
                copy->transform()->SetLocalPosition({x * itemSize.x, y * itemSize.y, z * itemSize.z});
                createdObjects.push_back(copy);
            }
        }
    }
}

void SlotCreatorNew::ClearMesh() {
    for (auto& created : createdObjects) {
        engine::GameObject* go = created.Get();
        if (!go) continue;
        if (auto* r = go->GetComponentInChildren<engine::MeshRenderer>(true)) engine::Object::DestroyImmediate(r);
        if (auto* f = go->GetComponentInChildren<engine::MeshFilter>(true)) engine::Object::DestroyImmediate(f);
    }
}

void SlotCreatorNew::RemoveTower() {
    for (auto& created : createdObjects)
        if (engine::GameObject* go = created.Get()) engine::Object::DestroyImmediate(go);
    createdObjects.clear();
}

}  // namespace ZorvStudio
