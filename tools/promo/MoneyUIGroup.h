#pragma once
// One choice of money counter for the recording set: where money flies, what shows, the counter.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/shell/hud/CurrencyUI.h"

namespace Game::Scripts {

class MoneyUIGroup : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> goToTransform;
    engine::Ref<engine::GameObject> parentFolder;  // shown only for the chosen group
    engine::Ref<CurrencyUI> currencyUI;
};

}  // namespace Game::Scripts
