#pragma once
// A character's carried stack: one last-in-first-out pile per carried kind, plus every carried
// item in carry order.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routines/MonoBehaviour.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/state/catalogue/Currency.h"

namespace ZorvStudio::ArcadeIdleSystem {

class IdleStack : public engine::MonoBehaviour {
public:
    std::vector<std::shared_ptr<Currency>> collectibleCurrencies;  // the kinds it carries, one pile each
    std::vector<engine::Ref<ResourceItem>> items;                  // carry order, oldest first

    // It has a pile for the kind.
    bool HasCurrency(const std::shared_ptr<Currency>& currency) const;
    // Throws every carried item away.
    void EraseAllItems();
};

}  // namespace ZorvStudio::ArcadeIdleSystem
