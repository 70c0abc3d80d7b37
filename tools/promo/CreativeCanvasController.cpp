/*
 * Connects the fake buttons and money counters to the settings' UI block. Init must run first, as
 * it stores the manager that GetTransform reads; GetTransform then applies the layout and picks
 * one money group.
 */
#include "tools/promo/CreativeCanvasController.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tools/promo/CreativeButton.h"
#include "tools/promo/CreativeManager.h"

namespace Game::Scripts {

void CreativeCanvasController::Init(CreativeManager* manager) {
    _manager = manager;
    for (MoneyUIGroup* group : engine::FindObjectsOfType<MoneyUIGroup>(true)) {
        // Groups already listed keep their places, since moneyUI refers to them by position; new
        // ones go to the end.
        const bool known =
            std::any_of(moneyGroups.begin(), moneyGroups.end(), [group](const auto& g) { return g.Get() == group; });
        if (!known) moneyGroups.emplace_back(group);
    }
    const auto& data = manager->item->UI.buttonData;
    for (size_t i = 0; i < buttons.size(); ++i) {
        CreativeButton* button = buttons[i].Get();
        if (!button) continue;
        // The first button of a type wins. A later one is skipped before its Init, so it gets
        // neither data nor handlers.
        if (!_buttonDic.try_emplace(button->creativeButtonType, button).second) {
            engine::Log::Error("CreativeCanvasController: a second button of type " +
                               std::to_string(static_cast<int>(button->creativeButtonType)) + " ('" +
                               button->gameObject()->name() + "'); it is not entered.");
            continue;
        }
        // Data is matched by position in the list, so gaps and skipped buttons still use up their
        // entry. A button past the end gets null, which hides it.
        button->Init(manager, i < data.size() ? &data[i] : nullptr);
    }
}

MoneyUIGroup* CreativeCanvasController::GetTransform() {
    CreativeManager* manager = _manager.Get();
    if (!manager || !manager->item) return nullptr;
    const Managers::CreativeUISettings& ui = manager->item->UI;
    if (engine::HorizontalLayoutGroup* row = layout.Get()) row->SetSpacing(ui.layoutSpacing);
    for (auto& ref : buttons)
        if (CreativeButton* button = ref.Get()) button->UpdateCreativeVisuals();
    for (auto& moved : customOffsetTransforms)
        if (engine::Transform* t = moved.Get()) t->SetLocalPosition(ui.creativeMoneyOffset);
    MoneyUIGroup* picked = nullptr;
    for (size_t i = 0; i < moneyGroups.size(); ++i) {
        MoneyUIGroup* group = moneyGroups[i].Get();
        if (!group) continue;
        // An index such as -1 matches no group, so every folder is hidden and null is returned.
        const bool isChosen = static_cast<int>(i) == ui.moneyUI;
        if (engine::GameObject* folder = group->parentFolder.Get()) folder->SetActive(isChosen);
        if (isChosen) picked = group;
    }
    return picked;
}

void CreativeCanvasController::OnValueChanged(const Managers::CreativeUISettings& settings) {
    if (engine::HorizontalLayoutGroup* row = layout.Get()) row->gameObject()->SetActive(settings.isClickerUIActive);
}

}  // namespace Game::Scripts
