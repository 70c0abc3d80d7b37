/*
 * Receives a VIP's order into the first slot. An add books the item's amount, value and state at
 * once, and a frame later Land lists it and tells the order listener, while the tween may still be
 * running. Init supplies capacity and listener and comes before the adds; each add carries the
 * current request number so that ResetStorage can cut off late landings.
 */
#include "game/carrying/storages/VipInputStorage.h"

#include "engine/core/Application.h"
#include "engine/routines/Waits.h"
#include "game/carrying/IVipOrderListener.h"

namespace ZorvStudio::ArcadeIdleSystem {

void VipInputStorage::Init(int myCapacity, engine::WeakInterface<IVipOrderListener> brain) {
    capacity = myCapacity;
    SetCollider(false);
    _vipBrain = brain;
    _completed = false;
}

void VipInputStorage::ResetStorage() {
    RemoveAllItems();
    currentItemAmount = 0;
    currentValue = 0;
    // An item not yet landed holds the earlier number, so Land destroys it instead of listing it
    // for the new request.
    ++_request;
    _completed = false;
}

// However the routine ends, the accepted pizza is listed and the VIP told once.
struct VipInputStorage::PendingVip {
    engine::Ref<VipInputStorage> storage;
    ItemRef item;
    int request = 0;
    bool done = false;
    void Land() {
        if (done) return;
        done = true;
        VipInputStorage* s = storage.Get();
        if (s && !s->IsGoingAway()) s->Land(item.Get(), request);
    }
    ~PendingVip() {
        if (!engine::Application::isQuitting()) Land();
    }
};

engine::Routine VipInputStorage::AddItem(ResourceItem* item, float duration, bool* accepted) {
    engine::Transform* slot = slots.empty() ? nullptr : slots.front().Get();
    if (!item || currentState == State::Full || !slot) {
        Tell(accepted, false);
        co_return;
    }
    Tell(accepted, true);
    item->transform()->SetParent(slot);
    currentValue += item->value;
    item->TogglePizzaBox(true);
    const engine::Vector3 target(0.0f, offset * static_cast<float>(currentItemAmount), 0.0f);
    ++currentItemAmount;
    // Full follows accepted items, not landed ones: with capacity 2 the second accepted add closes
    // the storage even if neither is listed yet.
    currentState = currentItemAmount < capacity ? State::Idle : State::Full;
    PendingVip pending{this, item, _request};
    PlayProduceTween(*item, target, duration);
    co_await engine::NextFrame{};
    pending.Land();
}

void VipInputStorage::Land(ResourceItem* item, int request) {
    if (request != _request) {
        // Received by a request that was reset meanwhile: it goes as that request's pizzas went.
        if (item) engine::Object::Destroy(item->gameObject());
        return;
    }
    if (item) {
        items.emplace_back(item);
        ++lastSlotIndex;
    }
    currentState = currentItemAmount < capacity ? State::Idle : State::Full;
    // An item destroyed before landing is still reported to the listener but not listed, so it
    // does not count towards completion.
    const bool completes = !_completed && capacity > 0 && static_cast<int>(items.size()) >= capacity;
    if (completes) _completed = true;
    IVipOrderListener* brain = _vipBrain.Get();
    if (!brain) return;
    brain->OnItemTake();
    if (completes) brain->OnCapacityFull();
}

}  // namespace ZorvStudio::ArcadeIdleSystem
