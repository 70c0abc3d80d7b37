/*
 * Maps each cost type to its button, forwards clicks to the virtual OnButtonClicked, and applies
 * layout and state to the whole row. Initialize must run before SetAllInteractable, which walks
 * the map it fills.
 */
#include "game/state/wallet/CurrencyGroupController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace Game::Scripts::Managers {

void CurrencyGroupController::Initialize() {
    for (const engine::Ref<CurrencyGroup>& group : currencyGroups) {
        CurrencyGroup* g = group.Get();
        if (!g) continue;
        const CostType ct = g->costType;
        // emplace leaves an existing entry alone, so a second button of the same cost type is
        // neither registered nor wired to clicks.
        if (!currencyDic.emplace(ct, group).second) {
            engine::Log::Error(engine::StrCat("CurrencyGroupController ", gameObject()->name(), ": cost type ",
                                              static_cast<int>(ct), " has two buttons; the first is kept."));
            continue;
        }
        engine::Button* b = g->button.Get();
        if (!b) continue;
        // The handler holds a Ref and tests it at click time, as the button may outlive this
        // controller.
        engine::Ref<CurrencyGroupController> self = this;
        b->onClick.Attach([self, ct] {
            if (self) self->OnButtonClicked(ct);
        });
    }
}

// Scales every linked group, including one Initialize skipped as a duplicate.
void CurrencyGroupController::SetSingle(bool isSingle) {
    const CurrencyGroupBehaviour& chosen = behaviours[isSingle ? 0 : 1];
    if (engine::HorizontalLayoutGroup* layout = horizontalLayoutGroup.Get()) layout->SetSpacing(chosen.spacing);
    for (const engine::Ref<CurrencyGroup>& group : currencyGroups)
        if (CurrencyGroup* g = group.Get()) g->SetScale(chosen.scale);
}

void CurrencyGroupController::SetAllInteractable(bool state) {
    for (const auto& [ct, group] : currencyDic)
        if (CurrencyGroup* g = group.Get()) g->SetInteractable(state);
}

}  // namespace Game::Scripts::Managers
