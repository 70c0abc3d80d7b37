#pragma once
// One customer road's drink range on the developer panel, with the texts that show it.
#include "engine/core/Ref.h"
#include "engine/ui/TextMeshProUGUI.h"

namespace Game::Scripts {

struct DrinkVariables {
    engine::Ref<engine::TextMeshProUGUI> minText;
    engine::Ref<engine::TextMeshProUGUI> maxText;
    int minItem = 0;
    int maxItem = 0;
};

}  // namespace Game::Scripts
