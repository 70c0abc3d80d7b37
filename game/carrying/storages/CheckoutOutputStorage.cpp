#include "game/carrying/storages/CheckoutOutputStorage.h"

#include <algorithm>

#include "game/carrying/storages/InputStorage.h"
#include "game/state/managers/ManagerSeams.h"

namespace ZorvStudio::ArcadeIdleSystem {

engine::Routine CheckoutOutputStorage::AddItem(ResourceItem* item, float duration, bool* accepted) {
    items.clear();
    lastSlotIndex = 0;
    return Storage::AddItem(item, duration, accepted);
}

void CheckoutOutputStorage::MirrorItem(ResourceItem& item) {
    items.clear();
    items.emplace_back(&item);
    lastSlotIndex = 1;
    currentState = State::Idle;
}

ResourceItem* CheckoutOutputStorage::TakeLastItem(const std::shared_ptr<Currency>& wanted) {
    ResourceItem* taken = nullptr;
    for (InputStorage* source : {drinkStorage.Get(), pizzaStorage.Get()}) {
        if (!source || source->currency != wanted || source->items.empty()) continue;
        taken = source->TakeLastItem();
        if (!taken) continue;
        GenerateMoneyItem(*source, *taken);
        std::erase_if(items, [taken](const ItemRef& r) { return !r || r.Get() == taken; });
        break;
    }
    currentState = items.empty() ? State::Empty : State::Full;
    return taken;
}

void CheckoutOutputStorage::GenerateMoneyItem(Storage& storage, ResourceItem& item) {
    if (auto* maker = Game::Scripts::Managers::LinkedAs<IProducer>(storage.producer, "Storage.producer"))
        maker->GenerateResource(0.1f, item.value);
    if (&storage == pizzaStorage.Get()) item.TogglePizzaBox(true);
}

}  // namespace ZorvStudio::ArcadeIdleSystem
