#pragma once
// A factory road customer's order and what it receives: it takes one pizza every 0.32 s from the
// road's counter once stopped at a serving point, pays each into the road's pile and stacks it on
// itself. A car then drives on; a person leaves the road, fetches and pays its drinks at a drink
// point and walks out.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/money/MoneySpawner.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/characters/customers/CustomerType.h"
#include "game/characters/customers/FactoryCustomerRoadState.h"
#include "game/characters/looks/AnimationState.h"

namespace Game::Scripts {

class CustomerAnimator;
class DrinkComplete;
class RoadController;

class CustomerStacker : public engine::MonoBehaviour {
public:
    using ResourceItem = ZorvStudio::ArcadeIdleSystem::ResourceItem;
    using InputStorage = ZorvStudio::ArcadeIdleSystem::InputStorage;

    // One request of the order: request 0 pizzas, request 1 drinks.
    struct ResVariables {
        engine::Ref<engine::TextMeshProUGUI> capacityText;
        engine::Ref<engine::GameObject> requestObject;
        int minItem = 0;
        int maxItem = 0;
        int remainingItem = 0;
        int currentCapacity = 0;
        engine::Ref<InputStorage> inputStorage;
    };

    engine::Ref<CustomerAnimator> customerAnimator;  // persons only
    engine::Ref<RoadController> roadController;
    int currencyAmount = 2;
    float jumpPower = 1.5f;
    float jumpDuration = 0.5f;
    engine::Ref<ZorvStudio::ArcadeIdleSystem::MoneySpawner> moneySpawner;
    engine::Ref<engine::Transform> slot;
    std::vector<engine::Ref<ResourceItem>> resourceItems;
    engine::Ref<engine::NavMeshAgent> agent;
    FactoryCustomerRoadState roadState = FactoryCustomerRoadState::Pizza;
    Stack::CustomerType customerType = Stack::CustomerType::Person;
    std::vector<engine::Prefab> cars;
    engine::Ref<engine::Transform> carFolder;
    float carScale = 0.87f;
    engine::Ref<engine::GameObject> enableObject;
    bool disableOffset = false;
    std::array<ResVariables, 2> resVars;

    void Awake() override;
    void Update() override;

    void Init(int minP, int maxP, int minD, int maxD, float dRatio, engine::Transform* exitPoint, bool guaranteeDrink);
    void SetInputStorage(InputStorage* pizzaInput, InputStorage* drinkOutput,
                         ZorvStudio::ArcadeIdleSystem::MoneySpawner* mSpawner);
    void OnPointReached();
    void GetRandomModel();
    void SetAnimatorSpeed(float speed);
    // Every received item back to the pool.
    void ResetVariables();
    void CheckCarrying();
    void SetDrinkRatio(float value) { _drinkRatio = value; }
    // Before a customer is kept for reuse: its routines stopped, every item back to the pool, its
    // car body back to the keyed pool.
    void PutAway();
    // On reuse, once active again: the order, bubbles and look as the prefab built them, and what
    // Awake did for a new one.
    void ResetForReuse();

    int capacity() const { return _capacity; }
    int currentAmount() const { return _currentAmount; }
    int requestIndex() const { return _requestIndex; }
    bool isDrinkAvailable() const { return _isDrinkAvailable; }
    float currentOffset() const { return _currentOffset; }

private:
    engine::Routine SendRequestWithDelay();
    engine::Routine DrinkReachedRoutine();
    engine::Routine AddItemWithDelay(engine::Ref<ResourceItem> item, float delay, bool spawnMoney);
    engine::Routine EnableParticleWithDelay();
    void GetRequestAmount();
    void AddOneItem();
    void AddItem(ResourceItem& item);
    void Pay(int value);
    void OnPizzaRequestComplete();
    void LeaveRoad();
    void ShowCount(ResVariables& request, int count);
    void SetState(AnimationState animationState);
    void RemoveFromLevel(float delay);

    int _capacity = 0;
    int _currentAmount = 0;
    int _requestIndex = 0;
    float _requestDuration = 0.32f;
    bool _isDrinkAvailable = false;
    float _drinkRatio = 0.0f;
    bool _requestDisabled = false;
    bool _offsetAdded = false;
    float _currentOffset = 0.0f;
    engine::Ref<engine::Transform> _exitPoint;
    engine::Ref<DrinkComplete> _drinkComplete;
    engine::Ref<engine::GameObject> _carBody;
    // As built, for reuse: the bubbles' places (the drink bubble moves onto the pizza one) and
    // whether the effects object was shown.
    std::array<engine::Vector3, 2> _builtBubbleAt{};
    bool _builtEnableShown = false;
};

}  // namespace Game::Scripts
