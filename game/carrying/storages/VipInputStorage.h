#pragma once
#include "engine/core/WeakInterface.h"
#include "game/carrying/storages/InputStorage.h"

namespace ZorvStudio::ArcadeIdleSystem {

// A VIP customer's request: pizzas of any kind stack on the first slot, their values summed, and
// the VIP is told of each one and of the completed request.
class VipInputStorage : public InputStorage {
public:
    int currentItemAmount = 0;  // pizzas accepted for the current request
    int currentValue = 0;       // their summed values

    void Init(int myCapacity, engine::WeakInterface<IVipBrain> brain);
    int GetRequestAmount() const { return capacity - currentItemAmount; }
    void ToggleTrigger(bool state) { SetCollider(state); }
    // Destroys the received pizzas and zeroes both counters.
    void ResetStorage();

    // An accepted pizza counts at once, so two landing in one frame cannot complete the request twice.
    engine::Routine AddItem(ResourceItem* item, float duration, bool* accepted = nullptr) override;

private:
    struct PendingVip;
    void Land(ResourceItem* item, bool completes);

    engine::WeakInterface<IVipBrain> _vipBrain;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
