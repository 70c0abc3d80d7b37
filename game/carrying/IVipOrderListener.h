#pragma once

namespace ZorvStudio::ArcadeIdleSystem {

// A VIP customer told of the pizzas its request storage receives (the storage side of a VIP).
class IVipOrderListener {
public:
    virtual ~IVipOrderListener() = default;
    virtual void OnItemTake() = 0;
    virtual void OnCapacityFull() = 0;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
