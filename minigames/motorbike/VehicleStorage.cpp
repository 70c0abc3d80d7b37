/*
 * Stacks carried items on a row of slot transforms and keeps counts beside them. A new item is
 * parented to the current slot first; AddItem then records it, moves the index on and leaves a
 * hidden flag that its callers read straight afterwards. A crash or a reset empties the lists and
 * returns the index to slot 0, but the slots themselves stay registered. Slots have to come in
 * through GetSlot before items are added, or there is nothing to parent them to.
 */
#include "minigames/motorbike/VehicleStorage.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/state/managers/FeedbackManager.h"
#include "game/state/managers/SoundManager.h"
#include "minigames/motorbike/MotorMiniGameManager.h"
#include "minigames/motorbike/PlayerVehicleController.h"

namespace Game::Scripts {

namespace {

// Falls back to default settings when the manager or its item is missing, so callers need no null
// check. The fallback is static because a reference to it is returned.
const MiniGameSettings& Settings(const MotorLevelItem& item) {
    static const MiniGameSettings defaults;
    const MotorMiniGameManager* owner = item.manager.Get();
    return owner && owner->item ? *owner->item : defaults;
}

void Emphasis() {
    if (auto* feedback = Managers::FeedbackManager::Instance()) feedback->GenerateHapticPatternsHaptics();
}

void Pop() {
    if (auto* sound = Managers::SoundManager::Instance()) sound->PlaySound("pop", 1.0f);
}

// Gives null when there is no pool, no copy, or no component on the copy; in the last case no
// caller would hold the copy, so it is handed back here.
MotorCollectable* PooledCopy(const engine::Prefab& templ) {
    auto* pool = ZorvStudio::ZObjectPool::Instance();
    engine::GameObject* copy = pool ? pool->CreateObject(templ) : nullptr;
    if (!copy) return nullptr;
    auto* collectable = copy->GetComponent<MotorCollectable>();
    if (!collectable) {
        engine::Log::Error("VehicleStorage: a ride template has no MotorCollectable; the copy goes back to the pool.");
        pool->DestroyObject(copy);
    }
    return collectable;
}

}  // namespace

void VehicleStorage::Start() {
    if (engine::Transform* root = stackPoint.Get()) root->SetParent(nullptr);
    if (engine::Transform* chain = Chain()) {
        _stackNodeTransform = chain;
        chain->SetLocalRotation(engine::Quaternion::identity);
    }
}

// Prefers the transform cached by Start, else looks it up through the bike without storing it.
// Callers must test for null.
engine::Transform* VehicleStorage::Chain() const {
    if (_stackNodeTransform.Get()) return _stackNodeTransform.Get();
    PlayerVehicleController* bike = playerVehicleController.Get();
    StackNodeController* chain = bike ? bike->stackNodeController.Get() : nullptr;
    return chain ? chain->transform() : nullptr;
}

// Registration order is stacking order. The count is raised by hand and sets the overflow limit in
// AddItem, so a slot pushed straight onto the public vector would not be used.
void VehicleStorage::GetSlot(engine::Transform* slot) {
    slots.emplace_back(slot);
    ++_slotsCount;
}

engine::Transform* VehicleStorage::CurrentSlot() const {
    if (_currentSlotIndex < 0 || _currentSlotIndex >= static_cast<int>(slots.size())) return nullptr;
    return slots[static_cast<size_t>(_currentSlotIndex)].Get();
}

void VehicleStorage::ResetItem() {
    _currentSlotIndex = 0;
    _lastSlotTaken = false;
    _itemInvisibility = false;
    for (const auto& ref : pizzaCollectables)
        if (MotorCollectable* c = ref.Get()) c->ResetItem();
    for (const auto& ref : moneyCollectables)
        if (MotorCollectable* c = ref.Get()) c->ResetItem();
    pizzaCollectables.clear();
    moneyCollectables.clear();
    ClearDroppedCollectables();
    _moneyCount = _diamondCount = _pizzaCount = 0;
}

void VehicleStorage::OnMiniGameStarted() {
    ResetItem();
    AddItemAtStart();
}

// Places the level's pizzas without the jump used for road pick-ups. A missing manager means none,
// and a failed copy ends the loop with the pizzas placed so far.
void VehicleStorage::AddItemAtStart() {
    _currentSlotIndex = 0;
    const MotorMiniGameManager* owner = manager.Get();
    const int count = owner ? owner->currentLevelData.gamePizzaAmount : 0;
    const MiniGameSettings& settings = Settings(*this);
    for (int i = 0; i < count; ++i) {
        MotorCollectable* pizza = PooledCopy(settings.pizzaTemplate);
        if (!pizza) return;
        pizza->SetAsPoolObject();
        pizza->transform()->SetParent(CurrentSlot());
        AddItem(*pizza);
        pizza->transform()->SetLocalPosition(engine::Vector3::zero);
        pizza->transform()->SetLocalRotation(engine::Quaternion::identity);
        SetItemVisibility(*pizza);
        pizza->StopPhysics();
    }
}

void VehicleStorage::AddItem(MotorCollectable& collectable) {
    switch (collectable.motorCollectableType) {
        case MotorCollectableType::Money:
            moneyCollectables.emplace_back(&collectable);
            ++_moneyCount;
            break;
        case MotorCollectableType::Pizza:
            pizzaCollectables.emplace_back(&collectable);
            ++_pizzaCount;
            break;
        case MotorCollectableType::Diamond:
            break;
        default:
            throw std::invalid_argument("motorCollectableType");
    }
    // The item just placed sits on the current slot; it is hidden only when that slot was already
    // taken, so all 40 slots show an item before the overflow starts hiding.
    _itemInvisibility = _lastSlotTaken || _slotsCount == 0;
    // With 3 slots and 5 items, the first three take slots 0, 1 and 2. The third pushes the index
    // to 3, which is clamped to 2 and sets _lastSlotTaken, so items four and five also land on
    // slot 2 and are hidden. With no slots, the max keeps the index at 0 instead of -1.
    ++_currentSlotIndex;
    if (_currentSlotIndex >= _slotsCount) {
        _currentSlotIndex = std::max(_slotsCount - 1, 0);
        _lastSlotTaken = true;
    }
}

void VehicleStorage::AddItemAtRoad(MotorCollectable& collectable) {
    if (collectable.isInteracted) return;
    const MiniGameSettings& settings = Settings(*this);
    engine::Transform* t = collectable.transform();
    t->SetParent(CurrentSlot());
    AddItem(collectable);
    // Copied now because the next pick-up can change the member before this jump ends.
    const bool hidden = _itemInvisibility;
    // The callback tests a Ref, as the item may be gone when the jump lands. An overflow item is
    // hidden only then, so its flight is still seen.
    engine::Ref<MotorCollectable> item = &collectable;
    engine::DOLocalJump(*t, engine::Vector3::zero, settings.itemJumpPower, 1, settings.itemJumpDuration)
        .SetId(MotorMiniGameManager::kPickupTweenId)
        .OnComplete([item, hidden] {
            if (MotorCollectable* c = item.Get(); c && hidden) c->gameObject()->SetActive(false);
        });
    engine::DOLocalRotate(*t, engine::Vector3::zero, settings.itemJumpDuration)
        .SetId(MotorMiniGameManager::kPickupTweenId);
    Emphasis();
    Pop();
}

void VehicleStorage::SetItemVisibility(MotorCollectable& collectable) {
    if (_itemInvisibility) collectable.gameObject()->SetActive(false);
}

// Works out the flag again from the index without adding an item.
void VehicleStorage::CheckItemVisibility() {
    if (_currentSlotIndex < _slotsCount && !_lastSlotTaken) {
        _itemInvisibility = false;
    } else {
        _currentSlotIndex = std::max(_slotsCount - 1, 0);
        _itemInvisibility = true;
    }
}

// Each note takes over its pizza's slot, so the slot index stays as it is. With 3 pizzas and an
// amount of 5, n is 3; an amount of zero or less gives false.
bool VehicleStorage::TransformPizzaToMoney(int amount) {
    const int n = std::min(_pizzaCount, amount);
    const MiniGameSettings& settings = Settings(*this);
    int turned = 0;
    // AddCurrency can raise _pizzaCount without adding an item, so the list may run out before the
    // count; front() needs the empty test.
    for (int i = 0; i < n && !pizzaCollectables.empty(); ++i) {
        MotorCollectable* pizza = pizzaCollectables.front().Get();
        pizzaCollectables.erase(pizzaCollectables.begin());
        --_pizzaCount;
        if (!pizza) continue;
        if (MotorCollectable* money = PooledCopy(settings.moneyTemplate)) {
            money->PlayParticle();
            money->SetAsPoolObject();
            money->transform()->SetParent(pizza->transform()->parent());
            money->transform()->SetLocalPosition(engine::Vector3::zero);
            money->transform()->SetLocalRotation(engine::Quaternion::identity);
            // A pizza hidden on the full last slot leaves a hidden note there.
            money->gameObject()->SetActive(pizza->gameObject()->activeSelf());
            moneyCollectables.emplace_back(money);
            ++_moneyCount;
        }
        // Sent away last, because the note above reads its parent and active state.
        pizza->TrySendingPool();
        ++turned;
    }
    return turned > 0;
}

void VehicleStorage::AddCurrency(MotorCollectableType type, int amount) {
    switch (type) {
        case MotorCollectableType::Pizza:
            _pizzaCount += amount;
            break;
        case MotorCollectableType::Diamond:
            _diamondCount += amount;
            break;
        case MotorCollectableType::Money:
            _moneyCount += amount;
            break;
        default:
            throw std::invalid_argument("motorCollectableType");
    }
}

// DropCollectable appends to a third list, so the two walked here do not change under the loops.
// The diamond count survives the crash.
void VehicleStorage::OnVehicleCrashed() {
    for (const auto& ref : moneyCollectables)
        if (MotorCollectable* c = ref.Get()) DropCollectable(*c);
    for (const auto& ref : pizzaCollectables)
        if (MotorCollectable* c = ref.Get()) DropCollectable(*c);
    moneyCollectables.clear();
    pizzaCollectables.clear();
    _pizzaCount = _moneyCount = 0;
    _currentSlotIndex = 0;
    _lastSlotTaken = false;
    _itemInvisibility = false;
}

void VehicleStorage::DropCollectable(MotorCollectable& collectable) {
    const MiniGameSettings& settings = Settings(*this);
    const engine::Vector3 spread = settings.forceCollectableRandom;
    // Each axis gets its own random extra on top of the base force: a base of 5 with a spread of 2
    // gives between 5 and 7.
    const engine::Vector3 push = settings.forceCollectable + engine::Vector3{engine::Random::Range(0.0f, spread.x),
                                                                             engine::Random::Range(0.0f, spread.y),
                                                                             engine::Random::Range(0.0f, spread.z)};
    collectable.transform()->SetParent(nullptr);
    collectable.SetCrashed(push, collectable.gameObject()->activeSelf());
    droppedCollectables.emplace_back(&collectable);
}

void VehicleStorage::ClearDroppedCollectables() {
    for (const auto& ref : droppedCollectables)
        if (MotorCollectable* c = ref.Get()) c->TrySendingPool();
    droppedCollectables.clear();
}

void VehicleStorage::OnEndReached() {
    if (MotorMiniGameManager* owner = manager.Get()) owner->OnEndReached(_moneyCount, _diamondCount, _pizzaCount);
}

// With shakeAtFrame at 30, the 31st call flips the target yaw, say from 1.5 to -1.5 degrees, and
// restarts the count. Each call closes the lerpValue share of the remaining turn: at 0.4, from 0
// towards -1.5, roughly -0.6 and then -0.96. A false state leaves rotation and counter as they
// are.
void VehicleStorage::SetShaking(bool state) {
    if (!state) return;
    engine::Transform* chain = Chain();
    if (++_currentShakeFrame > shakeAtFrame) {
        shakeValue = -shakeValue;
        _rotate = engine::Quaternion::Euler(0.0f, shakeValue, 0.0f);
        _currentShakeFrame = 0;
    }
    if (chain) chain->SetLocalRotation(engine::Quaternion::Lerp(chain->localRotation(), _rotate, lerpValue));
}

}  // namespace Game::Scripts
