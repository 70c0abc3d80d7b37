#pragma once
#include "engine/core/WeakInterface.h"
#include "game/carrying/IVipOrderListener.h"
#include "game/carrying/storages/InputStorage.h"

namespace ZorvStudio::ArcadeIdleSystem {

// A VIP customer's request: pizzas of any kind stack on the first slot, their values summed, and
// the VIP is told of each one and of the completed request.
class VipInputStorage : public InputStorage {
public:
    int currentItemAmount = 0;  // pizzas accepted for the current request
    int currentValue = 0;       // their summed values

    void Init(int myCapacity, engine::WeakInterface<IVipOrderListener> brain);
    int GetRequestAmount() const { return capacity - currentItemAmount; }
    void ToggleTrigger(bool state) { SetCollider(state); }
    // Destroys the received pizzas and zeroes both counters.
    void ResetStorage();

    // An accepted pizza counts at once toward Full; the request completes on the landing frame of the
    // pizza that brings the listed ones to the capacity, once however many land together.
    engine::Routine AddItem(ResourceItem* item, float duration, bool* accepted = nullptr) override;

private:
    struct PendingVip;
    void Land(ResourceItem* item, int request);

    engine::WeakInterface<IVipOrderListener> _vipBrain;
    int _request = 0;         // raised by each reset: a pizza still flying then belongs to no request
    bool _completed = false;  // the request was reported complete
};

}  // namespace ZorvStudio::ArcadeIdleSystem
