#include "framework/core/pools/Spawner.h"

#include "engine/core/GameObject.h"
#include "framework/core/extensions/TransformExtensions.h"
#include "framework/core/scene/DebuggableGizmos.h"
#include "framework/core/scene/SlotLayout.h"

namespace ZorvStudio {

namespace {

engine::Prefab BareSlot() {
    return engine::Prefab("Slot", [](engine::Transform* parent) {
        engine::GameObject* slot = engine::GameObject::Create("Slot", parent);
        slot->AddComponent<DebuggableGizmos>();
        return slot;
    });
}

}  // namespace

engine::Vector3 Spawner::CellPosition(int column, int row) const { return SlotLayout::GridCell(column, row, offset); }

void Spawner::Generate() {
    for (engine::Transform* child : TransformExtensions::GetChildren(*transform()))
        engine::Object::DestroyImmediate(child->gameObject());
    const int columns = width > 0 ? width : 0;
    const int rows = height > 0 ? height : 0;
    _grid.assign(columns, std::vector<engine::Ref<engine::GameObject>>(rows));
    // Copies are built from the template itself, so no working object is left behind.
    const engine::Prefab cell = templatePrefab.IsValid() ? templatePrefab : BareSlot();
    const std::vector<SlotPlace> places = SlotLayout::Grid(columns, rows, offset);
    for (size_t i = 0; i < places.size(); ++i) {
        engine::GameObject* copy = engine::Instantiate(cell, transform());
        if (!copy) return;
        copy->SetName(places[i].name);
        copy->transform()->SetLocalPosition(places[i].localPosition);
        _grid[i / static_cast<size_t>(rows)][i % static_cast<size_t>(rows)] = copy;  // column by column
    }
}

void Spawner::Reposition() {
    for (size_t c = 0; c < _grid.size(); ++c)
        for (size_t r = 0; r < _grid[c].size(); ++r)
            if (engine::GameObject* go = _grid[c][r].Get())
                go->transform()->SetLocalPosition(CellPosition(static_cast<int>(c), static_cast<int>(r)));
}

}  // namespace ZorvStudio
