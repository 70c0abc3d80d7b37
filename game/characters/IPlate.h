#pragma once
#include "engine/core/Vector3.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Game::Scripts {

class IChairGroup;
class IRoomCustomer;

// One seat at a café table.
class IPlate {
public:
    virtual ~IPlate() = default;
    virtual bool HasItem() const = 0;
    virtual void SetHasItem(bool state) = 0;
    virtual bool HasCustomer() const = 0;
    virtual void SetHasCustomer(bool state) = 0;
    virtual bool ReadyToLaunch() const = 0;
    virtual void SetReadyToLaunch(bool state) = 0;
    // Pizzas the seated customer eats, set when it sits.
    virtual int Amount() const = 0;
    virtual void SetAmount(int amount) = 0;
    virtual IRoomCustomer* RoomCustomer() const = 0;
    virtual void SetRoomCustomer(IRoomCustomer* customer) = 0;
    virtual IChairGroup* Group() const = 0;
    virtual engine::Transform* SitTransform() const = 0;
    virtual engine::Transform* DrinkTransform() const = 0;
    // Local offset of the seated customer under the sit point.
    virtual engine::Vector3 SnapValues() const = 0;
    // Asks the table to hand out pizzas.
    virtual void FillPlate() = 0;
    virtual void DestroyPizza() = 0;
    virtual void AddValue(int v) = 0;
    virtual void SpawnMoneyWithDelay() = 0;
};

}  // namespace Game::Scripts
