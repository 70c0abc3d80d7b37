#pragma once
// A payment row: one button per way of paying. Clicks reach OnButtonClicked with the button's
// cost type, which the concrete rows override.
#include <array>
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "game/state/wallet/CurrencyGroup.h"

namespace Game::Scripts::Managers {

struct CurrencyGroupBehaviour {
    float scale = 1.0f;    // of every button
    float spacing = 0.0f;  // of the row's layout
};

class CurrencyGroupController : public engine::Behaviour {
public:
    using CostType = ZorvStudio::ArcadeIdleSystem::CostType;

    engine::Ref<engine::HorizontalLayoutGroup> horizontalLayoutGroup;
    std::vector<engine::Ref<CurrencyGroup>> currencyGroups;
    std::array<CurrencyGroupBehaviour, 2> behaviours;  // [0] single, [1] double
    std::map<CostType, engine::Ref<CurrencyGroup>> currencyDic;

    // Registers each button under its cost type and wires its click; a repeated cost type keeps
    // the first button.
    void Initialize();
    void SetSingle(bool isSingle);
    void SetAllInteractable(bool state);
    virtual void OnButtonClicked(CostType) {}
};

}  // namespace Game::Scripts::Managers
