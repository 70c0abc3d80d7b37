/*
 * Carries one customer's order from arrival to departure: it draws the amounts, takes items from
 * the road's storage, pays for them and stacks them on the customer. Init and SetInputStorage come
 * before OnPointReached, which starts the serving loop. When the pizza request is done a car just
 * resumes along its road, while a person leaves the queue and is walked by Update to a drink point
 * and then to the exit. PutAway and ResetForReuse bracket the time a customer is kept between
 * trips.
 */
#include "game/characters/customers/CustomerStacker.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/core/extensions/ListExtensions.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/characters/customers/CustomerAnimator.h"
#include "game/characters/customers/CustomerManager.h"
#include "game/characters/customers/CustomerRoad.h"
#include "game/characters/customers/DrinkComplete.h"
#include "game/characters/customers/RoadController.h"
#include "game/state/managers/SoundManager.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts {

using engine::Vector3;

namespace {

// Matches by object or by id, so a separate currency object with the same id still counts as
// drink. With no wallet, references or currency the answer is false.
bool IsDrinkCurrency(const ZorvStudio::ArcadeIdleSystem::ResourceItem& item) {
    auto* wallet = ZorvStudio::ArcadeIdleSystem::IdleInventory::Instance();
    auto* refs = wallet ? wallet->idleReferences.Get() : nullptr;
    if (!refs || !refs->drinkCurrency || !item.currency) return false;
    return item.currency == refs->drinkCurrency || item.currency->id == refs->drinkCurrency->id;
}

void SetActive(const engine::Ref<engine::GameObject>& obj, bool state) {
    if (auto* go = obj.Get()) go->SetActive(state);
}

}  // namespace

// The bubbles' places and the enableObject's visibility are recorded before play changes them,
// because ResetForReuse restores both.
void CustomerStacker::Awake() {
    for (size_t i = 0; i < resVars.size(); ++i)
        if (auto* bubble = resVars[i].requestObject.Get()) _builtBubbleAt[i] = bubble->transform()->localPosition();
    if (auto* shown = enableObject.Get()) _builtEnableShown = shown->activeSelf();
    for (auto& request : resVars) SetActive(request.requestObject, false);
    if (customerType == Stack::CustomerType::Car) StartCoroutine(EnableParticleWithDelay());
}

engine::Routine CustomerStacker::EnableParticleWithDelay() {
    co_await engine::WaitForSeconds(0.2f);
    SetActive(enableObject, true);
}

// Needs at least two entries in resVars: the first is the pizza request, the second the drink
// request.
void CustomerStacker::Init(int minP, int maxP, int minD, int maxD, float dRatio, engine::Transform* exitPoint,
                           bool guaranteeDrink) {
    _drinkRatio = dRatio;
    // The ratio is a percentage: at 50 a roll of 73 rules the drink out, while a roll of exactly
    // 50 does not. With guaranteeDrink on, no roll is made.
    if (!guaranteeDrink && engine::Random::Range(0.0f, 100.0f) > _drinkRatio) _isDrinkAvailable = false;
    resVars[0].minItem = minP;
    resVars[0].maxItem = maxP;
    resVars[1].minItem = minD;
    resVars[1].maxItem = maxD;
    // Runs after the ranges are set and before the reserve, which adds up the capacities drawn
    // here.
    GetRequestAmount();
    // Room for the whole order where it lands, taken on arrival: serving then allocates nothing.
    int order = 0;
    for (const auto& request : resVars) order += std::max(0, request.currentCapacity);
    resourceItems.reserve(resourceItems.size() + static_cast<size_t>(order));
    if (auto* landing = slot.Get()) landing->ReserveChildren(landing->childCount() + order);
    if (customerType == Stack::CustomerType::Person) {
        SetState(AnimationState::Run);
        _exitPoint = exitPoint;
        return;
    }
    if (cars.empty()) return;
    auto* pool = ZorvStudio::ZObjectPool::Instance();
    engine::GameObject* body = pool ? pool->CreateObject(ZorvStudio::ListExtensions::RandomElement(cars)) : nullptr;
    if (!body) return;
    // Remembered so that PutAway can hand the body back to the pool.
    _carBody = body;
    engine::Transform& t = *body->transform();
    t.SetParent(carFolder.Get(), false);
    t.SetLocalPosition(Vector3::zero);
    t.SetLocalRotation(engine::Quaternion::identity);
    t.SetLocalScale(t.localScale() * carScale);
}

void CustomerStacker::GetRequestAmount() {
    for (auto& request : resVars) {
        // An inverted range would have nothing to draw from; its minimum is the order.
        const int top = request.maxItem < request.minItem ? request.minItem : request.maxItem;
        // The upper bound is exclusive, hence the + 1: a range of 2..4 draws from 2, 3 and 4.
        request.currentCapacity = engine::Random::Range(request.minItem, top + 1);
        ShowCount(request, request.currentCapacity);
        // Adds to the running total, so _capacity has to be zero before an order is drawn;
        // ResetForReuse sees to that for a kept customer.
        _capacity += request.currentCapacity;
    }
    for (int i = 0; i < currencyAmount && i < static_cast<int>(resVars.size()); ++i) {
        resVars[i].remainingItem = resVars[i].currentCapacity;
        ShowCount(resVars[i], resVars[i].remainingItem);
    }
}

void CustomerStacker::SetInputStorage(InputStorage* pizzaInput, InputStorage* drinkOutput,
                                      ZorvStudio::ArcadeIdleSystem::MoneySpawner* mSpawner) {
    resVars[0].inputStorage = pizzaInput;
    resVars[1].inputStorage = drinkOutput;
    // The road's pile takes the pizza money; LeaveRoad swaps in the drink point's pile.
    moneySpawner = mSpawner;
}

void CustomerStacker::OnPointReached() {
    SetState(AnimationState::Idle);
    SetActive(resVars[0].requestObject, true);
    if (_isDrinkAvailable) SetActive(resVars[1].requestObject, true);
    StartCoroutine(SendRequestWithDelay());
}

// Takes at most one item per _requestDuration and keeps waiting while the storage is empty. With 3
// pizzas and 2 drinks _capacity is 5, so after the third pizza the amounts still differ, and it is
// _requestDisabled that ends the loop on the next wake.
engine::Routine CustomerStacker::SendRequestWithDelay() {
    while (true) {
        co_await engine::WaitForSeconds(_requestDuration);
        if (_capacity == _currentAmount || _requestDisabled) co_return;
        auto* storage = resVars[_requestIndex].inputStorage.Get();
        if (storage && !storage->IsEmpty()) AddOneItem();
        if (_capacity == _currentAmount) co_return;
    }
}

// Expects the current request to have a storage, which SendRequestWithDelay checks. If nothing
// could be taken, nothing is paid or counted.
void CustomerStacker::AddOneItem() {
    ResVariables& request = resVars[_requestIndex];
    ResourceItem* item = request.inputStorage->TakeLastItem();
    if (!item) return;
    Pay(item->value);
    AddItem(*item);
    item->TogglePizzaBox(true);
    // AddItem has already lowered the count, so zero means this was the last item of the request.
    if (request.remainingItem <= 0) {
        ShowCount(request, request.remainingItem);
        SetActive(request.requestObject, false);
        // Moves on only while another request remains: with currencyAmount 2, index 0 advances to
        // 1 and index 1 stays.
        if (_requestIndex + 1 != currencyAmount && _requestIndex + 1 < static_cast<int>(resVars.size())) {
            auto* done = request.requestObject.Get();
            auto* next = resVars[_requestIndex + 1].requestObject.Get();
            // The next bubble takes the finished one's place, which is why ResetForReuse has to
            // put the bubbles back.
            if (done && next) next->transform()->SetPosition(done->transform()->position());
            ++_requestIndex;
        }
        // Called after the index has advanced, because LeaveRoad shows the bubble of the current
        // request.
        OnPizzaRequestComplete();
    }
    CheckCarrying();
}

void CustomerStacker::AddItem(ResourceItem& item) {
    engine::Transform& t = *item.transform();
    // Tweens left on the item would fight the new ones over its transform.
    engine::Tweens::KillByTarget(&t);
    t.SetParent(slot.Get());
    // The callback holds a handle rather than the reference, as the item may be gone before the
    // turn ends.
    engine::Ref<engine::Transform> target = &t;
    engine::DOLocalRotate(t, Vector3::zero, 0.25f).SetEase(engine::Ease::Linear).OnComplete([target] {
        if (auto* landed = target.Get()) landed->SetLocalRotation(engine::Quaternion::identity);
    });
    // The first drink gets one extra gap of 0.2 above what is already stacked; later drinks do
    // not.
    if (!_offsetAdded && IsDrinkCurrency(item)) {
        _offsetAdded = true;
        _currentOffset += 0.2f;
    }
    engine::DOLocalJump(t, Vector3(0.0f, _currentOffset, 0.0f), jumpPower, 1, jumpDuration)
        .SetEase(engine::Ease::Linear);
    resourceItems.emplace_back(&item);
    // Raised after the jump target is set, so it applies to the next item. With currentY 0.4,
    // pizzas land at 0, 0.2 and 0.4, leaving 0.6, and a first drink then lands at 0.8.
    if (!disableOffset) _currentOffset += item.currentY / 2.0f;
    // Pizzas and drinks both pass through here, so _currentAmount can be compared with the whole
    // order in _capacity.
    ++_currentAmount;
    ResVariables& request = resVars[_requestIndex];
    --request.remainingItem;
    ShowCount(request, request.remainingItem);
}

// Without a pile the payment is only logged as an error; the item is still handed over.
void CustomerStacker::Pay(int value) {
    if (auto* pile = moneySpawner.Get()) {
        pile->SpawnMoney(*transform(), true, value);
        return;
    }
    engine::Log::Error(engine::StrCat("CustomerStacker on '", gameObject()->name(),
                                      "': no money pile for a payment of ", value,
                                      "; link the road's or drink point's MoneySpawner."));
}

void CustomerStacker::OnPizzaRequestComplete() {
    // Set first so that the serving loop stops, even though drinks may still be outstanding.
    _requestDisabled = true;
    if (auto* road = roadController.Get()) road->ResumeCustomerMovement();
    switch (customerType) {
        case Stack::CustomerType::Car:
            if (auto* sound = Managers::SoundManager::Instance()) sound->PlaySound("carComplete", 0.6f);
            return;
        case Stack::CustomerType::Person:
            LeaveRoad();
            return;
    }
    throw std::out_of_range(engine::StrCat("customerType: ", static_cast<int>(customerType), " is not a CustomerType"));
}

void CustomerStacker::LeaveRoad() {
    auto* manager = CustomerManager::Instance();
    if (auto* road = roadController.Get()) {
        engine::SplineFollower* follower = road->splineController.Get();
        // Looked up through the follower's path, which identifies the road this customer is queued
        // on.
        CustomerRoad* current = manager && follower ? manager->FindCustomerRoadWithSpline(follower->spline()) : nullptr;
        if (follower) follower->SetEnabled(false);
        road->SetEnabled(false);
        // Leaving the queue frees a place on the road and lets the customer behind follow the next
        // one ahead.
        if (current) manager->DequeueCustomer(*road, *current);
    }
    // Enabled only after the spline follower is off, so that the two do not both drive the
    // transform.
    if (auto* walker = agent.Get()) walker->SetEnabled(true);
    // Only live points are collected, so the random pick below can be dereferenced without a
    // check.
    std::vector<engine::Ref<DrinkComplete>> points;
    if (manager)
        for (auto& point : manager->customerDrinkPoints)
            if (point.Get()) points.push_back(point);
    SetState(AnimationState::Walk);
    if (points.empty()) {
        // Nowhere to fetch drinks: straight out.
        roadState = FactoryCustomerRoadState::Exit;
        return;
    }
    _drinkComplete = ZorvStudio::ListExtensions::RandomElement(points);
    moneySpawner = _drinkComplete->moneySpawner;
    roadState = FactoryCustomerRoadState::Drink;
    SetActive(resVars[_requestIndex].requestObject, true);
    // The manager is not null here, since points can only have been filled from it.
    manager->onCustomerGoingToDrink.Raise();
}

// Walks a person who has left the road. On the road roadState is Pizza, so it returns before
// touching the agent or the animation speed; Disabled does the same while drinks are handed over
// and after removal has begun.
void CustomerStacker::Update() {
    if (customerType == Stack::CustomerType::Car) return;
    CheckCarrying();
    const FactoryCustomerRoadState state = roadState;
    engine::NavMeshAgent* walker = agent.Get();
    const Vector3 here = transform()->position();
    switch (state) {
        case FactoryCustomerRoadState::Pizza:
        case FactoryCustomerRoadState::Disabled:
            return;
        case FactoryCustomerRoadState::Drink: {
            DrinkComplete* point = _drinkComplete.Get();
            engine::Transform* stand = point ? point->customerPoint.Get() : nullptr;
            if (!stand) {
                roadState = FactoryCustomerRoadState::Exit;  // the drink point is gone
                break;
            }
            if (walker) walker->SetDestination(stand->position());
            if (Vector3::Distance(here, stand->position()) < 0.5f) StartCoroutine(DrinkReachedRoutine());
            break;
        }
        case FactoryCustomerRoadState::Exit: {
            // With no exit point the distance test is skipped and the customer is removed where it
            // stands.
            if (auto* exit = _exitPoint.Get()) {
                if (walker) walker->SetDestination(exit->position());
                if (Vector3::Distance(here, exit->position()) >= 1.5f) break;
            }
            ResetVariables();
            RemoveFromLevel(0.5f);
            // Stops later frames from returning the stack and requesting removal again during the
            // 0.5 second delay.
            roadState = FactoryCustomerRoadState::Disabled;
            break;
        }
        default:
            throw std::out_of_range(
                engine::StrCat("roadState: ", static_cast<int>(state), " is not a FactoryCustomerRoadState"));
    }
    if (auto* anim = customerAnimator.Get()) {
        const float configured = walker ? walker->speed() : 0.0f;
        // The animation gets the share of the agent's full speed: moving at 1.75 with a speed of
        // 3.5 gives 0.5. A speed of zero would divide by zero, so it gives 0.
        anim->SetVelocity(walker && configured > 0.0f ? walker->velocity().magnitude() / configured : 0.0f);
    }
}

engine::Routine CustomerStacker::DrinkReachedRoutine() {
    SetState(AnimationState::Idle);
    // Set before the first wait, so Update does not start this routine again while the customer
    // stands at the point.
    roadState = FactoryCustomerRoadState::Disabled;
    const int n = resVars[_requestIndex].currentCapacity;
    for (int k = 1; k <= n; ++k) {
        // Resolved on each pass, because the point may disappear; the remaining drinks are then
        // skipped.
        DrinkComplete* point = _drinkComplete.Get();
        ResourceItem* drink = point ? point->SpawnResource() : nullptr;
        if (drink) StartCoroutine(AddItemWithDelay(drink, static_cast<float>(k) * 0.05f, true));
    }
    // Lasts as long as the longest delay above: three drinks are due at 0.05, 0.10 and 0.15
    // seconds, and the wait is 0.15.
    co_await engine::WaitForSeconds(static_cast<float>(n) * 0.05f);
    SetState(AnimationState::Walk);
    roadState = FactoryCustomerRoadState::Exit;
    SetActive(resVars[_requestIndex].requestObject, false);
}

engine::Routine CustomerStacker::AddItemWithDelay(engine::Ref<ResourceItem> item, float delay, bool spawnMoney) {
    co_await engine::WaitForSeconds(delay);
    ResourceItem* landed = item.Get();
    // The item may have been destroyed during the delay; then it is neither stacked nor paid for.
    if (!landed) co_return;
    AddItem(*landed);
    if (spawnMoney) Pay(landed->value);
}

// Empties the stack only, restoring each item's defaults before the pool gets it back. The order's
// counts are left for ResetForReuse to clear.
void CustomerStacker::ResetVariables() {
    auto* pool = ZorvStudio::ZObjectPool::Instance();
    for (auto& ref : resourceItems) {
        ResourceItem* item = ref.Get();
        if (!item) continue;
        item->SetDefaultSettings();
        if (pool) pool->DestroyObject(item->gameObject());
    }
    resourceItems.clear();
}

// Goes through the manager so that the customer can be kept; without a manager or road controller
// the object is destroyed directly.
void CustomerStacker::RemoveFromLevel(float delay) {
    auto* manager = CustomerManager::Instance();
    if (RoadController* road = roadController.Get(); manager && road) {
        manager->RemoveCustomer(*road, delay);
        return;
    }
    engine::Object::Destroy(gameObject(), delay);
}

void CustomerStacker::PutAway() {
    // Stopped first, or a delayed drink could still be added to the emptied stack.
    StopAllCoroutines();
    ResetVariables();
    // The body leaves the customer now: it goes back to its own pool, not into the kept customer.
    if (engine::GameObject* body = _carBody.Get()) {
        // Detached before KeepAfter parks the customer, since parking covers its children and
        // would take the body with it.
        body->SetActive(false);
        body->transform()->SetParent(nullptr, false);
        if (auto* pool = ZorvStudio::ZObjectPool::Instance()) pool->DestroyObject(body);
    }
    _carBody = nullptr;
}

// Clears what the last trip left behind. TakeKept calls it on the active object, before
// CreateCustomer sets up the next order, so values given by Init or SetInputStorage must not be
// set earlier.
void CustomerStacker::ResetForReuse() {
    roadState = FactoryCustomerRoadState::Pizza;
    moneySpawner = nullptr;
    for (size_t i = 0; i < resVars.size(); ++i) {
        ResVariables& request = resVars[i];
        request.minItem = request.maxItem = request.remainingItem = request.currentCapacity = 0;
        request.inputStorage = nullptr;
        if (auto* bubble = request.requestObject.Get()) bubble->transform()->SetLocalPosition(_builtBubbleAt[i]);
    }
    _capacity = _currentAmount = _requestIndex = 0;
    _isDrinkAvailable = false;
    _drinkRatio = 0.0f;
    _requestDisabled = false;
    _offsetAdded = false;
    _currentOffset = 0.0f;
    _exitPoint = nullptr;
    _drinkComplete = nullptr;
    // The agent stays off while the customer rides the road; LeaveRoad turns it on.
    if (auto* walker = agent.Get()) walker->SetEnabled(false);
    if (auto* anim = customerAnimator.Get()) anim->ResetForReuse();
    SetActive(enableObject, _builtEnableShown);
    for (auto& request : resVars) SetActive(request.requestObject, false);
    // Awake does not run again for a kept customer, so the delayed showing of enableObject is
    // restarted here.
    if (customerType == Stack::CustomerType::Car) StartCoroutine(EnableParticleWithDelay());
}

// Only turns carrying on, and only for a person with something on the stack; an empty stack leaves
// the animator as it is.
void CustomerStacker::CheckCarrying() {
    if (customerType != Stack::CustomerType::Person || resourceItems.empty()) return;
    if (auto* anim = customerAnimator.Get()) anim->SetIsCarrying(true);
}

void CustomerStacker::GetRandomModel() {
    if (customerType != Stack::CustomerType::Person) return;
    if (auto* anim = customerAnimator.Get()) anim->GetRandomModel();
}

// Cars ignore the call, so callers need not check the customer type.
void CustomerStacker::SetAnimatorSpeed(float speed) {
    if (customerType != Stack::CustomerType::Person) return;
    if (auto* anim = customerAnimator.Get()) anim->SetAnimatorSpeed(speed);
}

void CustomerStacker::ShowCount(ResVariables& request, int count) {
    if (auto* text = request.capacityText.Get()) text->SetText(std::to_string(count));
}

void CustomerStacker::SetState(AnimationState animationState) {
    if (auto* anim = customerAnimator.Get()) anim->SetAnimationState(animationState);
}

}  // namespace Game::Scripts
