#include "game/carrying/stack/IdleStack.h"

#include <algorithm>

namespace ZorvStudio::ArcadeIdleSystem {

bool IdleStack::HasCurrency(const std::shared_ptr<Currency>& currency) const {
    return currency && std::find(collectibleCurrencies.begin(), collectibleCurrencies.end(), currency) !=
                           collectibleCurrencies.end();
}

void IdleStack::EraseAllItems() {
    for (const auto& ref : items)
        if (ResourceItem* item = ref.Get()) engine::Object::Destroy(item->gameObject());
    items.clear();
}

}  // namespace ZorvStudio::ArcadeIdleSystem
