#include "framework/core/scene/SlotCreatorNew.h"

#include "engine/core/GameObject.h"
#include "engine/core/rendering/MeshFilter.h"
#include "engine/core/rendering/Renderer.h"
#include "framework/core/scene/SlotLayout.h"

namespace ZorvStudio {
namespace {

// The first mesh renderer on or below the copy, else any renderer on its active part.
engine::Renderer* FindRenderer(engine::GameObject& copy) {
    if (auto* mesh = copy.GetComponentInChildren<engine::MeshRenderer>(true)) return mesh;
    return copy.GetComponentInChildren<engine::Renderer>(false);
}

}  // namespace

void SlotCreatorNew::CreateTower() {
    // The places are counted first; their spacing waits for the first copy to be measured.
    const size_t count = SlotLayout::Tower(towerSizeByAmount, itemSize).size();
    if (count == 0) return;
    engine::GameObject* first = engine::Instantiate(creatingObject, transform());
    if (!first) return;
    if (!useCustomSize) {
        // A prefab is a builder, so its size is read off the first copy it makes.
        if (engine::Renderer* r = FindRenderer(*first))
            itemSize = r->bounds().size() + engine::Vector3(offset, offset, offset);
    }
    const std::vector<SlotPlace> places = SlotLayout::Tower(towerSizeByAmount, itemSize);
    for (size_t i = 0; i < places.size(); ++i) {
        engine::GameObject* copy = i == 0 ? first : engine::Instantiate(creatingObject, transform());
        if (!copy) return;
        copy->SetName(places[i].name);
        copy->transform()->SetLocalPosition(places[i].localPosition);
        createdObjects.push_back(copy);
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
