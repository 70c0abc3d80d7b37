#pragma once
#include "game/carrying/storages/OutputStorage.h"

namespace ZorvStudio::ArcadeIdleSystem {

class InputStorage;

// The output side of a checkout counter: it lists the latest item dropped at the counter, and a
// take by currency takes from the counter's pizza or drink storage and asks for its money.
class CheckoutOutputStorage : public OutputStorage {
public:
    engine::Ref<InputStorage> drinkStorage;
    engine::Ref<InputStorage> pizzaStorage;

    using Storage::TakeLastItem;
    // Forgets the earlier entry first.
    engine::Routine AddItem(ResourceItem* item, float duration, bool* accepted = nullptr) override;
    ResourceItem* TakeLastItem(const std::shared_ptr<Currency>& wanted) override;
    // Lists the item the counter routed elsewhere, without holding or moving it.
    void MirrorItem(ResourceItem& item);
    // The storage's producer makes one money item per unit of the item's value; a pizza is boxed.
    void GenerateMoneyItem(Storage& storage, ResourceItem& item);
};

}  // namespace ZorvStudio::ArcadeIdleSystem
