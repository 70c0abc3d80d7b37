#pragma once
// What the motorbike carries during a ride: the level's start pizzas, pizzas and money picked up on
// the road, each on the next slot of the chain; pizzas turn into money at a customer, everything
// carried is thrown off at a crash, and the counts go to the manager at the end point.
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "minigames/motorbike/MotorCollectable.h"
#include "minigames/motorbike/MotorCollectableType.h"
#include "minigames/motorbike/MotorLevelItem.h"

namespace Game::Scripts {

class PlayerVehicleController;

class VehicleStorage : public MotorLevelItem {
public:
    engine::Ref<PlayerVehicleController> playerVehicleController;
    engine::Ref<engine::Transform> stackPoint;  // the chain's root; leaves its parent at start
    float shakeValue = 1.5f;                    // degrees; the sign flips at each swing
    float lerpValue = 0.4f;
    int shakeAtFrame = 30;
    std::vector<engine::Ref<engine::Transform>> slots;  // slot 0 nearest the bike
    std::vector<engine::Ref<MotorCollectable>> droppedCollectables;
    std::vector<engine::Ref<MotorCollectable>> pizzaCollectables;  // oldest first
    std::vector<engine::Ref<MotorCollectable>> moneyCollectables;  // oldest first

    void Start() override;
    void GetSlot(engine::Transform* slot);
    // Keeps the storage's own pose.
    void ResetItem() override;
    void OnMiniGameStarted() override;
    void AddItemAtStart();
    // Throws std::invalid_argument for a diamond-less unknown kind.
    void AddItem(MotorCollectable& collectable);
    void AddItemAtRoad(MotorCollectable& collectable);
    void SetItemVisibility(MotorCollectable& collectable);
    void CheckItemVisibility();
    // True when at least one pizza became money.
    bool TransformPizzaToMoney(int amount);
    // Throws std::invalid_argument naming "motorCollectableType" for an unknown kind.
    void AddCurrency(MotorCollectableType type, int amount);
    void OnVehicleCrashed();
    void DropCollectable(MotorCollectable& collectable);
    void ClearDroppedCollectables();
    void OnEndReached();
    void SetShaking(bool state);
    void OnVehicleGoBack() { ClearDroppedCollectables(); }
    void OnVehicleRecovered() {}

    int moneyCount() const { return _moneyCount; }
    int diamondCount() const { return _diamondCount; }
    int pizzaCount() const { return _pizzaCount; }
    int currentSlotIndex() const { return _currentSlotIndex; }
    int slotsCount() const { return _slotsCount; }

private:
    engine::Transform* CurrentSlot() const;
    engine::Transform* Chain() const;

    int _moneyCount = 0;
    int _diamondCount = 0;
    int _pizzaCount = 0;
    engine::Ref<engine::Transform> _stackNodeTransform;
    int _currentSlotIndex = 0;
    int _slotsCount = 0;
    engine::Quaternion _rotate;
    int _currentShakeFrame = 0;
    bool _itemInvisibility = false;
    bool _lastSlotTaken = false;  // an item already sits on the last slot
};

}  // namespace Game::Scripts
