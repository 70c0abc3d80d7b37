/*
 * Switches two object groups in opposite directions and manages temporary copies of the marked
 * items. FindBakeItems fills the list that CreateTempItems walks, so it goes first unless the list
 * is already set; ClearTempObjects then removes the copies.
 */
#include "game/shell/world/NavmeshManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/rendering/Renderer.h"

namespace Game::Scripts {

void NavmeshManager::Swap(bool forBaking) {
    for (const auto& o : gameRelated)
        if (auto* go = o.Get()) go->SetActive(!forBaking);
    for (const auto& o : navmeshRelated)
        if (auto* go = o.Get()) go->SetActive(forBaking);
}

void NavmeshManager::FindBakeItems() {
    bakeItem.clear();
    for (BakeItem* item : engine::FindObjectsOfType<BakeItem>(true)) bakeItem.emplace_back(item);
}

void NavmeshManager::CreateTempItems() {
    int index = 0;
    for (const auto& ref : bakeItem) {
        BakeItem* item = ref.Get();
        if (!item) continue;
        if (!item->myObj.IsValid()) {
            engine::Log::Warning(
                engine::StrCat("NavmeshManager: bake item '", item->gameObject()->name(), "' has no object; skipped."));
            continue;
        }
        engine::GameObject* copy = engine::Instantiate(item->myObj);
        if (auto* renderer = copy->GetComponent<engine::Renderer>()) renderer->enabled = true;
        // Only the marker's position is passed on; its rotation and scale are not.
        copy->transform()->SetPosition(item->transform()->position());
        // The number rises only for copies made, so skipped items leave no gap. It restarts at 0
        // with each call, so a second call without clearing repeats the names.
        copy->SetName("TempItem" + std::to_string(index++));
        copy->transform()->SetParent(child.Get());
        tempObjects.emplace_back(copy);
    }
}

void NavmeshManager::ClearTempObjects() {
    for (const auto& o : tempObjects)
        if (auto* go = o.Get()) engine::Object::DestroyImmediate(go);
    tempObjects.clear();
}

}  // namespace Game::Scripts
