/*
 * Lists the latest item dropped at a checkout, while the items handed out come from the drink and
 * pizza storages. AddItem marks an item as the latest and in the air for the duration, and
 * FinishAdd lists it only if no newer drop has replaced it. TakeLastItem takes from the storage of
 * the wanted kind, triggers that storage's producer and removes the item from the list here.
 */
#include "game/carrying/storages/CheckoutOutputStorage.h"

#include <algorithm>

#include "engine/routines/Waits.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/state/managers/ManagerSeams.h"

namespace ZorvStudio::ArcadeIdleSystem {

engine::Routine CheckoutOutputStorage::AddItem(ResourceItem* item, float duration, bool* accepted) {
    // Each call replaces the previous listing, even when the new item is then refused.
    items.clear();
    lastSlotIndex = 0;
    CheckState();
    if (!item || currentState == State::Full) {
        Tell(accepted, false);
        co_return;
    }
    // Answered before the wait, so a caller can read the flag right after starting the routine.
    Tell(accepted, true);
    _latest = item;  // an earlier drop still flying here is no longer the latest: it is not listed
    ++_inAirItemCount;
    PendingAdd pending{this, item};
    inAirItemAdded.Raise(item);
    CheckState();
    co_await engine::WaitForSeconds(duration);
    pending.Land();
}

void CheckoutOutputStorage::FinishAdd(ResourceItem* item) {
    // Lowered for replaced items too, since AddItem counted each of them. If B is dropped while A
    // is in the air, A's landing changes the count and only B gets listed.
    --_inAirItemCount;
    if (!item || item != _latest.Get()) {
        CheckState();
        return;
    }
    _latest = nullptr;
    items.emplace_back(item);
    ++lastSlotIndex;
    CheckState();
    CheckIsMax();
    onAddItem.Raise(item);
}

void CheckoutOutputStorage::Forget(ResourceItem& item) {
    // Clearing this keeps an item that is still in the air from being listed when it lands.
    if (_latest.Get() == &item) _latest = nullptr;
    if (std::erase_if(items, [&item](const ItemRef& r) { return r.Get() == &item; }) > 0) {
        lastSlotIndex = static_cast<int>(items.size());
        CheckState();
    }
}

ResourceItem* CheckoutOutputStorage::TakeLastItem(const std::shared_ptr<Currency>& wanted) {
    ResourceItem* taken = nullptr;
    for (InputStorage* source : {drinkStorage.Get(), pizzaStorage.Get()}) {
        if (!source || source->currency != wanted || source->items.empty()) continue;
        taken = source->TakeLastItem();
        if (!taken) continue;
        GenerateMoneyItem(*source, *taken);
        // Empty references are swept out as well, so they cannot keep the state below at Full.
        std::erase_if(items, [taken](const ItemRef& r) { return !r || r.Get() == taken; });
        break;
    }
    // Full here means that at least one item is still listed, and it is set even when nothing was
    // taken.
    currentState = items.empty() ? State::Empty : State::Full;
    return taken;
}

void CheckoutOutputStorage::GenerateMoneyItem(Storage& storage, ResourceItem& item) {
    if (auto* maker = Game::Scripts::Managers::LinkedAs<IProducer>(storage.producer, "Storage.producer"))
        maker->GenerateResource(0.1f, item.value);
    if (&storage == pizzaStorage.Get()) item.TogglePizzaBox(true);
}

}  // namespace ZorvStudio::ArcadeIdleSystem
