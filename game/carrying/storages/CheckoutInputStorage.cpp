#include "game/carrying/storages/CheckoutInputStorage.h"

#include "engine/core/Log.h"
#include "game/carrying/storages/CheckoutOutputStorage.h"

namespace ZorvStudio::ArcadeIdleSystem {

engine::Routine CheckoutInputStorage::AddItem(ResourceItem* item, float duration, bool* accepted) {
    InputStorage* target = nullptr;
    if (item) {
        InputStorage* drinks = drinkStorage.Get();
        InputStorage* pizzas = pizzaStorage.Get();
        if (drinks && item->currency == drinks->currency)
            target = drinks;
        else if (pizzas && item->currency == pizzas->currency)
            target = pizzas;
    }
    if (!target || target->IsFull()) return Refuse(accepted);
    return Route(item, target, duration, accepted);
}

// All in one step: the output side starts its own add and lists the item, the target storage's own
// add moves it into place.
engine::Routine CheckoutInputStorage::Route(ResourceItem* item, InputStorage* target, float duration, bool* accepted) {
    if (!isActiveAndEnabled()) {
        engine::Log::Error(
            "CheckoutInputStorage: the counter is inactive and cannot move the item; the drop is refused.");
        Tell(accepted, false);
        co_return;
    }
    CheckoutOutputStorage* output = checkoutOutputStorage.Get();
    if (output) {
        StartCoroutine(output->AddItem(item, duration));
        output->currentState = State::Idle;
    }
    bool took = false;
    StartCoroutine(target->AddItem(item, duration, &took));
    Tell(accepted, took);
    if (!took) {
        // The caller keeps it, so the output side must not list it either.
        if (output) output->Forget(*item);
        co_return;
    }
    onAddItem.Raise(item);
}

}  // namespace ZorvStudio::ArcadeIdleSystem
