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
    // Forgets the earlier entry first, then lists the item the counter routes on when its flight
    // ends, as any add does (in flight meanwhile, with both add events), but never holds or moves
    // it: the counter's pizza or drink storage does. Only the latest drop is listed.
    engine::Routine AddItem(ResourceItem* item, float duration, bool* accepted = nullptr) override;
    ResourceItem* TakeLastItem(const std::shared_ptr<Currency>& wanted) override;
    // The counter's storage refused the item after all: it is not listed here.
    void Forget(ResourceItem& item);
    // The storage's producer makes one money item per unit of the item's value; a pizza is boxed.
    void GenerateMoneyItem(Storage& storage, ResourceItem& item);

protected:
    // Lists without arranging: arranging would pull the item off the storage that holds it.
    void FinishAdd(ResourceItem* item) override;

private:
    ItemRef _latest;  // the drop in flight that will be listed when it lands
};

}  // namespace ZorvStudio::ArcadeIdleSystem
