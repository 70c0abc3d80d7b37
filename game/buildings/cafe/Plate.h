#pragma once
// One seat at a café table: the pizza on it, the customer seated there, and the money values of
// what that customer ate, launched as pickups once the group has paid.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/core/WeakInterface.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/tween/Ease.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/money/PointRandomizer.h"
#include "game/characters/IChairGroup.h"
#include "game/characters/IPlate.h"
#include "game/characters/IRoomCustomer.h"

namespace Game::Scripts {

class ChairGroup;
class CustomerDesk;

class Plate : public engine::MonoBehaviour, public IPlate {
public:
    static constexpr float kPizzaJumpPower = 0.7f;
    static constexpr float kPizzaJumpDuration = 0.3f;
    static constexpr float kPizzaShrinkDuration = 0.5f;
    static constexpr float kMoneyDelay = 1.8f;
    static constexpr float kMoneyScatter = 0.2f;

    bool hasItem = false;
    bool hasCustomer = false;
    bool readyToLaunch = false;
    int amount = 0;
    engine::WeakInterface<IRoomCustomer> roomCustomerBrain;
    engine::Ref<CustomerDesk> customerDesk;
    engine::Ref<ChairGroup> chairGroup;
    engine::Ref<engine::Transform> plateTransform;
    engine::Ref<engine::Transform> sitTransform;
    engine::Ref<engine::Transform> pizzaTransform;
    engine::Ref<engine::Transform> drinkTransform;
    engine::Vector3 snapValues{0.0f, 0.125f, 0.4f};
    std::vector<int> values;
    std::vector<engine::Ref<ZorvStudio::ArcadeIdleSystem::PointRandomizer>> pointRandomizers;
    float mJumpDuration = 0.5f;
    float mJumpPower = 2.0f;
    engine::Ease mEase = engine::Ease::Linear;

    void Start() override;
    bool CanGetItem() const { return !hasItem && hasCustomer; }

    void Init(CustomerDesk& cd);
    // The pizza jumps onto the plate; once it lands the customer eats it.
    void GetItem(ZorvStudio::ArcadeIdleSystem::ResourceItem& res);
    void SpawnMoney();
    void ClearPlate() { values.clear(); }
    // The pizza lying on the plate, or null.
    ZorvStudio::ArcadeIdleSystem::ResourceItem* pizza() const { return _pizza.Get(); }

    // IPlate
    bool HasItem() const override { return hasItem; }
    void SetHasItem(bool state) override { hasItem = state; }
    bool HasCustomer() const override { return hasCustomer; }
    void SetHasCustomer(bool state) override { hasCustomer = state; }
    bool ReadyToLaunch() const override { return readyToLaunch; }
    void SetReadyToLaunch(bool state) override { readyToLaunch = state; }
    int Amount() const override { return amount; }
    void SetAmount(int a) override { amount = a; }
    IRoomCustomer* RoomCustomer() const override { return roomCustomerBrain.Get(); }
    void SetRoomCustomer(IRoomCustomer* customer) override { roomCustomerBrain.Set(customer); }
    IChairGroup* Group() const override;
    engine::Transform* SitTransform() const override { return sitTransform.Get(); }
    engine::Transform* DrinkTransform() const override { return drinkTransform.Get(); }
    engine::Vector3 SnapValues() const override { return snapValues; }
    void FillPlate() override;
    void DestroyPizza() override;
    void AddValue(int v) override { values.push_back(v); }
    void SpawnMoneyWithDelay() override;

private:
    engine::Routine SpawnMoneyRoutine();

    engine::Ref<ZorvStudio::ArcadeIdleSystem::ResourceItem> _pizza;
    int _randomPointCount = 0;
    bool _vipMoney = false;  // read when the meal ends: the customer may be gone when the money flies
};

}  // namespace Game::Scripts
