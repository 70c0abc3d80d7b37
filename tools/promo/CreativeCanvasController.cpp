#include "tools/promo/CreativeCanvasController.h"

#include "engine/core/GameObject.h"
#include "tools/promo/CreativeManager.h"

namespace Game::Scripts {

void CreativeCanvasController::Init(CreativeManager* manager) { _manager = manager; }

MoneyUIGroup* CreativeCanvasController::GetTransform() {
    CreativeManager* manager = _manager.Get();
    if (!manager || !manager->item) return nullptr;
    const int chosen = manager->item->UI.moneyUI;
    MoneyUIGroup* picked = nullptr;
    for (size_t i = 0; i < moneyGroups.size(); ++i) {
        MoneyUIGroup* group = moneyGroups[i].Get();
        if (!group) continue;
        const bool isChosen = static_cast<int>(i) == chosen;
        if (engine::GameObject* folder = group->parentFolder.Get()) folder->SetActive(isChosen);
        if (isChosen) picked = group;
    }
    return picked;
}

void CreativeCanvasController::OnValueChanged(const Managers::CreativeUISettings& settings) {
    if (engine::HorizontalLayoutGroup* row = layout.Get()) row->gameObject()->SetActive(settings.isClickerUIActive);
    for (auto& moved : customOffsetTransforms)
        if (engine::Transform* t = moved.Get()) t->SetLocalPosition(settings.creativeMoneyOffset);
}

}  // namespace Game::Scripts
