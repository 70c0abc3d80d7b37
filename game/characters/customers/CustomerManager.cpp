/*
 * Keeps a queue of customers for each registered road and builds, recycles and removes the
 * customers that ride them. RegisterInstance has to run first, because a road without an entry in
 * customersPerRoad gets no queue. CreateCustomer takes a kept customer of the same template or
 * instantiates one, sets up its order and queues it; DequeueCustomer takes it out when it leaves
 * the road, and RemoveCustomer later destroys or parks it. A queue, its road's
 * currentCustomerCount and the roadControllerInFront links must change together, which is why
 * queueing goes through EnqueueCustomer and DequeueCustomer.
 */
#include "game/characters/customers/CustomerManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/Strings.h"
#include "engine/routines/Waits.h"
#include "engine/tween/Tweens.h"
#include "game/characters/CharacterSeams.h"
#include "game/characters/customers/CustomerRoad.h"
#include "game/characters/customers/CustomerStacker.h"
#include "game/characters/customers/DrinkComplete.h"
#include "game/characters/customers/RoadController.h"
#include "game/state/managers/ManagerSeams.h"

namespace Game::Scripts {

void CustomerManager::RegisterInstance() {
    Singleton<CustomerManager>::RegisterInstance();
    // Rebuilt from customerRoads, so registering again starts with empty queues; unset roads get
    // no entry.
    customersPerRoad.clear();
    for (auto& road : customerRoads)
        if (road.Get()) customersPerRoad.emplace_back(road, Queue{});
    auto* seams = Managers::ManagerSeams::Current();
    if (seams && seams->menuManager.Get()) SetEditorRoads();
}

CustomerManager::Queue* CustomerManager::QueueOf(const CustomerRoad& road) {
    for (auto& [key, queue] : customersPerRoad)
        if (key.Get() == &road) return &queue;
    return nullptr;
}

namespace {

// A kept customer is parked, every object of it: what held it sees it gone, as if destroyed.
void SetParked(engine::ObjectTable& table, engine::GameObject& go, bool parked) {
    // The object goes first, then its components, then its children by recursion, so the whole
    // hierarchy changes state with one call.
    parked ? table.Park(go) : table.Unpark(go);
    for (const auto& component : go.components()) parked ? table.Park(*component) : table.Unpark(*component);
    for (engine::Transform* child : go.transform()->children()) SetParked(table, *child->gameObject(), parked);
}

// A parked object no longer resolves through its handle's Get, so the table is asked by raw slot
// and id. Null means the object is gone or no table is current.
RoadController* Parked(const engine::Ref<RoadController>& kept) {
    engine::ObjectTable* table = engine::ObjectTable::current();
    return table ? static_cast<RoadController*>(table->ResolveParked(kept.rawSlot(), kept.rawId())) : nullptr;
}

}  // namespace

RoadController* CustomerManager::TakeKept(const engine::Prefab& templ) {
    // Dropping dead entries first lets the search below dereference Parked without a null check.
    std::erase_if(_kept, [](const engine::Ref<RoadController>& kept) { return !Parked(kept); });
    auto at = std::find_if(_kept.begin(), _kept.end(), [&](const engine::Ref<RoadController>& kept) {
        return Parked(kept)->templateId == templ.id();
    });
    if (at == _kept.end()) return nullptr;
    // Resolved before the erase, which removes the handle it is resolved from.
    RoadController* controller = Parked(*at);
    _kept.erase(at);
    engine::GameObject* go = controller->gameObject();
    // Unparked before its transform is touched, and made active before the resets, since the
    // stacker's reset starts a routine for cars.
    SetParked(*engine::ObjectTable::current(), *go, false);
    engine::Transform* t = go->transform();
    t->SetParent(aiFolder.Get(), false);
    t->SetLocalPosition(engine::Vector3::zero);
    t->SetLocalRotation(engine::Quaternion::identity);
    t->SetLocalScale(engine::Vector3::one);
    go->SetActive(true);
    controller->ResetForReuse();
    if (auto* stacker = controller->customerStacker.Get()) stacker->ResetForReuse();
    return controller;
}

// Returns null when instantiation fails or the prefab carries no RoadController. A kept customer
// still has its templateId from its first trip, so only a new one is given it.
RoadController* CustomerManager::CreateCustomer(CustomerRoad& road, const engine::Prefab& templ) {
    RoadController* controller = reuseCustomers ? TakeKept(templ) : nullptr;
    if (!controller) {
        engine::GameObject* made = engine::Instantiate(templ, aiFolder.Get());
        if (!made) return nullptr;
        controller = made->GetComponent<RoadController>();
        if (!controller) {
            engine::Log::Error(engine::StrCat("CustomerManager: template '", made->name(),
                                              "' has no RoadController; it cannot ride a road."));
            engine::Object::Destroy(made);
            return nullptr;
        }
        controller->templateId = templ.id();
    }
    // With customCollect on, the setup is left to CreativeInit: no stacker Init, storages or
    // follow distance are passed from here.
    if (road.customCollect) {
        controller->CreativeInit(road);
    } else {
        controller->Init();
        if (auto* stacker = controller->customerStacker.Get()) {
            // Drinks get the fixed range 2..2, while pizzas are drawn from the road's own range.
            stacker->Init(road.minPizza, road.maxPizza, 2, 2, static_cast<float>(drinkRatio), exitPoint.Get(),
                          guaranteeDrink);
            // A road that lists fewer than two storages hands over null for those it lacks.
            auto storage = [&road](size_t i) {
                return i < road.inputStorages.size() ? road.inputStorages[i].Get() : nullptr;
            };
            stacker->SetInputStorage(storage(0), storage(1), road.moneySpawner.Get());
        }
        controller->maxFollowDistance = road.maxFollowDistance;
    }
    EnqueueCustomer(*controller, road);
    return controller;
}

void CustomerManager::RemoveCustomer(RoadController& customer, float delay) {
    // A manager that cannot run routines (inactive) cannot keep it either.
    if (!reuseCustomers || !StartCoroutine(KeepAfter(&customer, delay)))
        engine::Object::Destroy(customer.gameObject(), delay);
}

engine::Routine CustomerManager::KeepAfter(engine::Ref<RoadController> customer, float delay) {
    co_await engine::WaitForSeconds(delay);
    RoadController* controller = customer.Get();
    // The handle is empty if the customer was destroyed or already parked during the wait, and one
    // whose destruction is requested must not be kept.
    if (!controller || controller->gameObject()->destroyRequested()) co_return;
    // Routines, stack and tweens are ended while the customer is still live. Parking comes last,
    // because ordinary handles to it stop resolving from then on.
    controller->StopAllCoroutines();
    if (auto* stacker = controller->customerStacker.Get()) stacker->PutAway();
    engine::Tweens::KillByTarget(controller->transform(), false);
    controller->gameObject()->SetActive(false);
    _kept.emplace_back(controller);
    if (engine::ObjectTable* table = engine::ObjectTable::current()) SetParked(*table, *controller->gameObject(), true);
}

void CustomerManager::EnqueueCustomer(RoadController& controller, CustomerRoad& road) {
    // A full road takes nobody: the customer is neither queued nor put on the path, so callers
    // check for room beforehand, as StartSpawning does.
    if (road.CurrentRoadState() == CustomerRoad::RoadState::Full) return;
    Queue* queue = QueueOf(road);
    if (!queue) {
        engine::Log::Error(engine::StrCat("CustomerManager: road '", road.gameObject()->name(),
                                          "' is not registered; add it to the customer roads."));
        return;
    }
    queue->emplace_back(&controller);
    // The first of a queue follows nobody.
    controller.roadControllerInFront = queue->size() > 1 ? (*queue)[queue->size() - 2].Get() : nullptr;
    ++road.currentCustomerCount;
    if (auto* follower = controller.splineController.Get()) {
        // The path is set first, then distance 0 on it; StartSpawning may move the customer
        // further along afterwards.
        follower->SetSpline(road.pathSpline.Get());
        follower->SetDistance(0.0f);
    }
}

// Only a customer found in the queue lowers the count, so a second call for the same one changes
// nothing. With A, B, C queued and B leaving, C then follows A and the count drops from 3 to 2.
void CustomerManager::DequeueCustomer(RoadController& controller, CustomerRoad& road) {
    Queue* queue = QueueOf(road);
    if (!queue) return;
    auto at = std::find_if(queue->begin(), queue->end(), [&](auto& entry) { return entry.Get() == &controller; });
    if (at == queue->end()) return;
    // The one behind now follows whoever the leaver followed.
    if (at + 1 != queue->end())
        if (auto* behind = (at + 1)->Get()) behind->roadControllerInFront = controller.roadControllerInFront;
    // Erased after the relinking, since erasing invalidates the iterators to this entry and the
    // one behind.
    queue->erase(at);
    --road.currentCustomerCount;
}

// Asking also refreshes the road's stored state, because CurrentRoadState recomputes it.
bool CustomerManager::IsRoadFull(CustomerRoad& road) {
    return road.CurrentRoadState() == CustomerRoad::RoadState::Full;
}

CustomerRoad* CustomerManager::FindCustomerRoadWithSpline(const engine::Spline* spline) const {
    // Without this check a null argument would match the first road whose pathSpline is unset.
    if (!spline) return nullptr;
    for (auto& [road, queue] : customersPerRoad)
        if (road.Get() && road->pathSpline.Get() == spline) return road.Get();
    return nullptr;
}

CustomerManager::Queue* CustomerManager::QueueOnPath(const engine::Spline* spline) {
    if (!spline) return nullptr;
    // The first entry on that path is also the first keyed by its road, so this is QueueOf of that
    // road. The path is live, so a handle with its id resolves to it: comparing ids is enough.
    const uint32_t id = spline->GetInstanceID();
    for (auto& [road, queue] : customersPerRoad)
        if (CustomerRoad* r = road.Get(); r && r->pathSpline.rawId() == id) return &queue;
    return nullptr;
}

bool CustomerManager::ControlCp(const engine::Spline* spline, int index) const {
    return std::any_of(stoppingCPs.begin(), stoppingCPs.end(),
                       [&](const ControlPoint& cp) { return cp.spline.Get() == spline && cp.index == index; });
}

// LeaveRoad draws one of these points at random, so a point added twice is drawn more often.
void CustomerManager::EnableDrinkProduce(DrinkComplete& drinkPoint) { customerDrinkPoints.emplace_back(&drinkPoint); }

CustomerRoad* CustomerManager::TryGetEmptySpline(CustomerRoad& current, RoadController& customer) {
    // Roads are tried in list order and the first that passes wins; those after it keep the stored
    // state they had.
    for (auto& ref : current.connectedRoads) {
        CustomerRoad* road = ref.Get();
        if (!road) continue;
        // Mirrors CurrentRoadState: a road that is no spawner but has haveFirstItem set takes
        // nobody.
        const bool canTake =
            (road->isSpawner || !road->haveFirstItem) && road->currentCustomerCount < road->maxCustomerCount;
        if (!canTake) {
            road->SetStoredState(CustomerRoad::RoadState::Full);
            continue;
        }
        road->SetStoredState(road->currentCustomerCount <= 0 ? CustomerRoad::RoadState::Empty
                                                             : CustomerRoad::RoadState::Idle);
        if (!road->gameObject()->activeInHierarchy()) continue;
        bool chosen = !road->isBridge;
        for (auto& after : road->connectedRoads) {
            if (chosen) break;
            CustomerRoad* s = after.Get();
            // A bridge is entered only if a road behind it has room for everyone on the bridge
            // plus this customer. With 1 on the bridge and 3 of 5 places taken beyond, 5 >= 1 + 3
            // + 1 passes; with 4 taken it fails. A bridge that leads nowhere is not chosen.
            chosen = s && s->maxCustomerCount >= road->currentCustomerCount + s->currentCustomerCount + 1;
        }
        if (!chosen) continue;
        customer.isPaused = false;
        return road;
    }
    // No road fits, so the customer is held; a later call that finds one clears the flag again.
    customer.isPaused = true;
    return nullptr;
}

void CustomerManager::SetEditorRoads() {
    if (spawnerRoads.size() < 3) {
        // A level whose roads are not all placed yet is no fault; the panel's road fields just stay off.
        engine::Log::Info(engine::StrCat("CustomerManager: ", spawnerRoads.size(),
                                         " spawner roads listed; the developer panel needs three, so its road "
                                         "fields stay off until three are listed. Nothing handed over."));
        return;
    }
    auto* seams = CharacterSeams::Current();
    if (IRoadsPanel* panel = seams ? seams->roadsPanel() : nullptr)
        panel->SetRoads(spawnerRoads[0].Get(), spawnerRoads[1].Get(), spawnerRoads[2].Get());
}

}  // namespace Game::Scripts
