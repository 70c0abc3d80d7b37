#pragma once
// The catalogue lists the wallet works with, set on the wallet's object by the first scene.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/state/catalogue/CharacterItem.h"
#include "game/state/catalogue/Currency.h"

namespace ZorvStudio::ArcadeIdleSystem {

class IdleReferences : public engine::Component {
public:
    std::shared_ptr<Currency> moneyCurrency;
    std::shared_ptr<Currency> diamondCurrency;
    std::shared_ptr<Currency> ticketCurrency;
    std::shared_ptr<Currency> pizzaCurrency;
    std::shared_ptr<Currency> drinkCurrency;
    std::vector<std::shared_ptr<Currency>> currencies;
    std::vector<std::shared_ptr<CharacterItem>> characters;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
