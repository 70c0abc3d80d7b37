#include "game/carrying/storages/VipInputStorage.h"

#include "engine/core/Application.h"
#include "engine/routines/Waits.h"

namespace ZorvStudio::ArcadeIdleSystem {

void VipInputStorage::Init(int myCapacity, engine::WeakInterface<IVipBrain> brain) {
    capacity = myCapacity;
    SetCollider(false);
    _vipBrain = brain;
}

void VipInputStorage::ResetStorage() {
    RemoveAllItems();
    currentItemAmount = 0;
    currentValue = 0;
}

// However the routine ends, the accepted pizza is listed and the VIP told once.
struct VipInputStorage::PendingVip {
    engine::Ref<VipInputStorage> storage;
    ItemRef item;
    bool completes = false;
    bool done = false;
    void Land() {
        if (done) return;
        done = true;
        VipInputStorage* s = storage.Get();
        if (s && !s->IsGoingAway()) s->Land(item.Get(), completes);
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
    const bool completes = currentItemAmount == capacity;
    currentState = currentItemAmount < capacity ? State::Idle : State::Full;
    PendingVip pending{this, item, completes};
    PlayProduceTween(*item, target, duration);
    co_await engine::NextFrame{};
    pending.Land();
}

void VipInputStorage::Land(ResourceItem* item, bool completes) {
    if (item) {
        items.emplace_back(item);
        ++lastSlotIndex;
    }
    currentState = currentItemAmount < capacity ? State::Idle : State::Full;
    IVipBrain* brain = _vipBrain.Get();
    if (!brain) return;
    brain->OnItemTake();
    if (completes) brain->OnCapacityFull();
}

}  // namespace ZorvStudio::ArcadeIdleSystem
