/*
 * Sets up a working café around the real customer manager, brain and movement classes, with
 * recording fakes where seats, table, reception, VIP and party code would be. The constructor
 * builds the wallet, mesh and pool first, then wires an inactive manager object and switches it on
 * last, so that it wakes with its links in place. A test then lists branches and offers seats, and
 * moves time on with StepUntil. A seat answers FillPlate by feeding its customer after a delay,
 * and the group answers a full table by ending the meal; the counters and time lists record what
 * happened on the way.
 */
#pragma once
// The "café" fixture: a 30 x 20 floor with its mesh; a main path with two queue branches turning
// off at its control points 1 and 2, each ending at a waiting seat; three plate fakes in one group
// fake, 2, 3 and 3 from the spawn point; two drink points; a dead point; three party spawn points.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuildSource.h"
#include "engine/routines/Waits.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineFollower.h"
#include "engine/storage/SaveSystem.h"
#include "framework/core/pools/MyPooling.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/carrying/items/SimpleItem.h"
#include "game/carrying/money/PointRandomizer.h"
#include "game/characters/IChairGroup.h"
#include "game/characters/IPlate.h"
#include "game/characters/cafe/BranchSpline.h"
#include "game/characters/cafe/CafeCustomerManager.h"
#include "game/characters/cafe/CustomerMovement.h"
#include "game/characters/cafe/RoomCustomerBrain.h"
#include "game/characters/customers/CustomerAnimator.h"
#include "game/characters/customers/RandomModelOpener.h"
#include "tests/game/characters/CharacterTestSupport.h"

namespace character_testing {

using Game::Scripts::Characters::CustomerType;
using ZorvStudio::ArcadeIdleSystem::PointRandomizer;

class FakeChairGroup;

// A seat that records what its customer asks of it; with `serveValue` set it hands a pizza of that
// value 0.3 s after each FillPlate while its customer still eats.
class FakePlate : public engine::MonoBehaviour, public IPlate {
public:
    // `hasItem` also guards the serving: FillPlate sets it, and until DestroyPizza or SetHasItem
    // clears it no further pizza is started.
    bool hasItem = false, hasCustomer = false, readyToLaunch = false;
    int amount = 0;
    engine::WeakInterface<IRoomCustomer> customer;
    engine::WeakInterface<IChairGroup> group;
    // `sit` doubles as the parent under which a pooled pizza is created.
    engine::Ref<engine::Transform> sit, drink;
    engine::Vector3 snap{0.0f, 0.125f, 0.4f};
    // At zero or below the seat only records the calls and hands out nothing.
    int serveValue = 0;
    // These run for the life of the seat and are not cleared between customers; per-customer
    // numbers are in `sittings`.
    int fills = 0, destroys = 0, moneys = 0, served = 0;
    std::vector<float> fillTimes;
    std::vector<int> values;
    // One entry per customer seated here: what it was to eat, what it ate, how often it paid.
    struct Sitting {
        int amount = 0, eaten = 0, paid = 0;
    };
    // The last entry is the current sitting. It stays last after the customer is cleared with
    // null, so a late AddValue or payment still counts for the one who just left.
    std::vector<Sitting> sittings;
    // When set, the pizzas handed out come from this pool and go back to it.
    ZorvStudio::ZObjectPool* pizzaPool = nullptr;
    // Both the pool and the prefab must be set for a pizza object to appear; with either one null,
    // a serving is only the flag and the call to the customer.
    const engine::Prefab* pizzaPrefab = nullptr;
    engine::Ref<engine::GameObject> pizza;

    bool HasItem() const override { return hasItem; }
    void SetHasItem(bool state) override { hasItem = state; }
    bool HasCustomer() const override { return hasCustomer; }
    void SetHasCustomer(bool state) override { hasCustomer = state; }
    bool ReadyToLaunch() const override { return readyToLaunch; }
    void SetReadyToLaunch(bool state) override { readyToLaunch = state; }
    int Amount() const override { return amount; }
    // Must follow SetRoomCustomer for the same guest: the amount goes to the newest sitting, so
    // called earlier it would overwrite the previous guest's entry, or reach no entry if nobody
    // has sat here yet.
    void SetAmount(int a) override {
        amount = a;
        if (!sittings.empty()) sittings.back().amount = a;
    }
    IRoomCustomer* RoomCustomer() const override { return customer.Get(); }
    // Each non-null call opens a new sitting, even for the same customer twice; null only drops
    // the link.
    void SetRoomCustomer(IRoomCustomer* c) override {
        customer.Set(c);
        if (c) sittings.emplace_back();
    }
    IChairGroup* Group() const override { return group.Get(); }
    engine::Transform* SitTransform() const override { return sit.Get(); }
    engine::Transform* DrinkTransform() const override { return drink.Get(); }
    engine::Vector3 SnapValues() const override { return snap; }
    // Every call is counted and timed, also one that is then turned down, so `fills` can be larger
    // than `served`. `hasItem` is set at once and not after the wait, which keeps a second call
    // within the 0.3 s from starting a second Serve.
    void FillPlate() override {
        ++fills;
        fillTimes.push_back(engine::Time::time());
        if (serveValue <= 0 || !hasCustomer || hasItem) return;
        hasItem = true;
        if (pizzaPool && pizzaPrefab) pizza = pizzaPool->CreateObject(*pizzaPrefab, sit.Get());
        StartCoroutine(Serve());
    }
    void DestroyPizza() override {
        ++destroys;
        hasItem = false;
        // `pizza` is set only by FillPlate, and only when there was a pool, so a live pizza
        // implies that `pizzaPool` was given; it has to stay set until the pizza is back.
        if (engine::GameObject* p = pizza.Get()) pizzaPool->DestroyObject(p);
        pizza = nullptr;
    }
    void AddValue(int v) override {
        values.push_back(v);
        if (!sittings.empty()) ++sittings.back().eaten;
    }
    void SpawnMoneyWithDelay() override {
        ++moneys;
        if (!sittings.empty()) ++sittings.back().paid;
    }

private:
    // Looks the customer up after the wait, since the guest may have left in the meantime;
    // `served` goes up even then. A VIP eats double: with `serveValue` 5 it gets 10, other guests
    // get 5. The pizza stays on the plate until DestroyPizza is called.
    engine::Routine Serve() {
        co_await engine::WaitForSeconds(0.3f);
        ++served;
        if (IRoomCustomer* c = customer.Get()) c->StartEatingRoutine(c->isVip() ? 2 * serveValue : serveValue);
    }
};

// A table's seats; with `endMeal` set it ends the meal once every seat is ready.
class FakeChairGroup : public engine::Behaviour, public IChairGroup {
public:
    std::vector<engine::Ref<FakePlate>> seats;
    bool endMeal = false;
    int checks = 0, meals = 0;
    // One seat that is gone or not ready stops the check: with two of three ready, `checks` rises
    // and `meals` does not. An empty seat list counts as ready. The readiness flags are left as
    // they are, so unless something clears them the next call ends another meal.
    void CheckIsEveryoneFull() override {
        ++checks;
        if (!endMeal) return;
        for (auto& s : seats)
            if (!s.Get() || !s->readyToLaunch) return;
        ++meals;
        for (auto& s : seats)
            if (IRoomCustomer* c = s->customer.Get()) c->PizzaEatDone();
    }
    // Seats that no longer exist are left out, so the result can be shorter than `seats` and its
    // indices need not match.
    std::vector<IPlate*> Plates() const override {
        std::vector<IPlate*> out;
        for (auto& s : seats)
            if (FakePlate* p = s.Get()) out.push_back(p);
        return out;
    }
};

// One counter type serves two links of the manager, the money vacuumer and the VIP controller; the
// fixture makes a separate instance for each, so their counts stay apart.
class FakeCafeListener : public engine::Behaviour, public ICafeUnlockListener {
public:
    int told = 0;
    void OnBuildingUnlocked() override { ++told; }
};

// Reports an unbought reception with no snap zone and no manager, and counts only the requests to
// show the key.
class FakeReceptionOffer : public engine::Behaviour, public ICafeReception {
public:
    int shows = 0;
    ZorvStudio::ArcadeIdleSystem::SnapZone* snapZone() const override { return nullptr; }
    ICafeCustomerManager* cafeCustomerManager() const override { return nullptr; }
    bool GetIsBought() override { return false; }
    void GetReward() override {}
    void CheckShowKey() override { ++shows; }
};

class FakeVip : public engine::Behaviour, public IVipQueueBrain {
public:
    engine::Ref<RoomCustomerBrain> brain;
    CafeCustomerManager* dequeuedBy = nullptr;
    int resets = 0, checks = 0;
    // Notes which manager let the VIP go, then sends the linked brain looking for a chair at once.
    // Without a brain only the note is made.
    void OnDequeue(CafeCustomerManager& manager) override {
        dequeuedBy = &manager;
        if (RoomCustomerBrain* b = brain.Get()) b->TryToGetAvailableChair();
    }
    void ResetBrain() override { ++resets; }
    void CheckQueue() override { ++checks; }
};

// Hands out whatever the test has put into its fields and never changes `started` itself; the test
// decides when the party begins and ends.
class FakeParty : public engine::Behaviour, public IPartyController {
public:
    bool started = false;
    engine::WeakInterface<IChairGroup> group;
    engine::Ref<RoomCustomerBrain> birthday;
    engine::Ref<engine::Transform> box, look;
    int reached = 0, resets = 0;
    std::vector<std::pair<float, float>> preResets;  // (time asked, delay)
    std::vector<float> resetTimes;
    bool isStarted() const override { return started; }
    IChairGroup* chairGroup() const override { return group.Get(); }
    RoomCustomerBrain* birthdayCustomer() const override { return birthday.Get(); }
    engine::Transform* container() const override { return box.Get(); }
    engine::Transform* lookDirection() const override { return look.Get(); }
    void OnPartyPersonReached() override { ++reached; }
    // Keeps the delay beside the time of asking, so a test can compare their sum with the matching
    // entry in `resetTimes`.
    void OnPreReset(float delay) override { preResets.emplace_back(engine::Time::time(), delay); }
    void OnReset() override {
        ++resets;
        resetTimes.push_back(engine::Time::time());
    }
};

// Counts how often a particle system starts playing.
struct PlayCounter {
    engine::ParticleSystem* system = nullptr;
    bool was = false;
    int starts = 0;
    // Counts changes from not playing to playing, so it has to be called after each step: samples
    // of off, on, on, off, on give 2 starts. A stop and restart between two samples goes unseen. A
    // null system reads as not playing.
    void Sample() {
        const bool now = system && system->isPlaying();
        if (now && !was) ++starts;
        was = now;
    }
};

class CafeTest : public CharacterTest {
protected:
    CafeCustomerManager* manager = nullptr;
    engine::Spline* mainPath = nullptr;
    std::vector<BranchSpline*> branches;
    std::vector<FakePlate*> seats;
    FakeChairGroup* group = nullptr;
    std::vector<PointRandomizer*> drinkPoints;
    FakeCafeListener* vacuumer = nullptr;
    FakeCafeListener* vipController = nullptr;
    FakeReceptionOffer* reception = nullptr;
    ZorvStudio::MyPooling* pool = nullptr;
    // The lambda captures the fixture and reads `money` when a pickup is built, so the fixture
    // must outlive the pool's use of this template.
    engine::Prefab pickupTemplate{"money pickup", [this](engine::Transform* parent) {
                                      engine::GameObject* go = engine::GameObject::Create("money pickup", parent);
                                      auto* item = go->AddComponent<ZorvStudio::ArcadeIdleSystem::SimpleItem>();
                                      item->currency = money;
                                      item->folder = engine::GameObject::Create("folder", go->transform())->transform();
                                      return go;
                                  }};
    engine::Prefab customerTemplate{
        "Customer", [](engine::Transform* parent) { return MakeCustomer(parent, CustomerType::Normal, "Customer"); }};
    engine::Prefab partyTemplate{
        "Guest", [](engine::Transform* parent) { return MakeCustomer(parent, CustomerType::Party, "Guest"); }};

    // Builds the whole customer in code and links its parts by hand, as a prefab would hold them.
    // It is static because the customer templates capture nothing; all it needs comes in as
    // arguments.
    static engine::GameObject* MakeCustomer(engine::Transform* parent, CustomerType type, const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        // Agent and spline follower both start disabled, so neither moves the customer until one
        // of them is switched on; two active movers would fight over the position.
        agent->SetEnabled(false);
        // Customers converge on one drink point and one exit point; the crowd keeps agents a radius
        // apart even without avoidance, so thin ones, or they could hold each other 0.2 off it.
        agent->SetRadius(0.08f);
        agent->SetObstacleAvoidanceType(engine::ObstacleAvoidanceType::NoObstacleAvoidance);
        auto* follower = go->AddComponent<engine::SplineFollower>();
        follower->SetEnabled(false);
        follower->applyRotation = false;
        auto* anim = go->AddComponent<CustomerAnimator>();
        anim->animator = go->AddComponent<engine::Animator>();
        engine::GameObject* drinks = engine::GameObject::Create("Drinks", go->transform());
        auto* opener = drinks->AddComponent<RandomModelOpener>();
        opener->count = 1;
        opener->models = {engine::GameObject::Create("Cup", drinks->transform())};
        anim->randomModelOpener = opener;
        anim->myHand = engine::GameObject::Create("Hand", go->transform())->transform();
        auto* movement = go->AddComponent<CustomerMovement>();
        movement->agent = agent;
        movement->customerType = type;
        auto* brain = go->AddComponent<RoomCustomerBrain>();
        brain->customerMovement = movement;
        brain->splineController = follower;
        brain->customerAnimator = anim;
        brain->agent = agent;
        brain->customerType = type;
        auto particle = [&](const char* n) {
            auto* p = engine::GameObject::Create(n, go->transform())->AddComponent<engine::ParticleSystem>();
            // With no play on awake, a particle that plays was started on purpose. Its 0.1 s lasts
            // about five steps of 0.02 s, long enough for a PlayCounter sampled each step to see
            // it.
            p->main.playOnAwake = false;
            p->main.loop = false;
            p->main.duration = 0.1f;
            return p;
        };
        brain->angryParticle = particle("Angry");
        brain->heartParticle = particle("Heart");
        return go;
    }

    engine::Transform* Point(const std::string& name, engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->transform();
    }

    CafeTest() {
        MakeWallet();
        // The box is centred at -0.1 and 0.2 high, so its top lies at y = 0, the height of the
        // paths and seats. It spans x from -15 to 15 and z from -10 to 10.
        engine::NavMesh::Build({engine::NavMeshBuildSource::Box({0, -0.1f, 0}, {30, 0.2f, 20})});
        engine::GameObject* poolObject = engine::GameObject::Create("MyPooling");
        // Inactive while its list is filled, so that the pool wakes with the pickup entry already
        // there.
        poolObject->SetActive(false);
        pool = poolObject->AddComponent<ZorvStudio::MyPooling>();
        pool->poolItems.push_back({money->id, pickupTemplate, 4, 0, {}});
        poolObject->SetActive(true);

        engine::GameObject* cafe = engine::GameObject::Create("Cafe");
        cafe->SetActive(false);
        manager = cafe->AddComponent<CafeCustomerManager>();
        manager->createdCustomerBrain = customerTemplate;
        manager->createdPartyCustomerBrain = partyTemplate;
        manager->spawnPoint = Point("Spawn", {-12, 0, 0});
        manager->deadPoint = Point("Dead", {12, 0, 0});
        manager->aiFolder = Point("AI", {0, 0, 0});
        manager->lookDirection = Point("Look", {-12, 0, -8});
        for (int i = 0; i < 3; ++i)
            manager->partySpawnPoints.emplace_back(Point("PartySpawn" + std::to_string(i), {10, 0, 5.0f + i}));
        mainPath = engine::GameObject::Create("Main")->AddComponent<engine::Spline>();
        mainPath->SetType(engine::SplineType::Linear);
        // The control points lie 4 apart on a straight line, which makes distances along the path
        // easy to work out: point 2 is 8 from the start, and the whole path is 12 long.
        mainPath->SetPoints({{-12, 0, 0}, {-8, 0, 0}, {-4, 0, 0}, {0, 0, 0}});
        manager->mainSpline = mainPath;
        for (int i = 0; i < 2; ++i) {
            // The x values repeat control points 1 and 2 of the main path, and `segment` is i + 1
            // to match: branch 0 leaves at x = -8, point 1. Move the main path and these must move
            // with it.
            const float x = i == 0 ? -8.0f : -4.0f;
            engine::GameObject* go = engine::GameObject::Create("Branch" + std::to_string(i));
            go->SetActive(false);
            auto* bs = go->AddComponent<BranchSpline>();
            bs->index = i;
            bs->segment = i + 1;
            bs->pathSpline = go->AddComponent<engine::Spline>();
            bs->pathSpline->SetType(engine::SplineType::Linear);
            bs->pathSpline->SetPoints({{x, 0, 0}, {x, 0, -4}});
            bs->look = Point("Seat" + std::to_string(i), {x, 0, -4});
            // A yaw different from the default lets a test tell a customer that took over the
            // seat's facing from one that did not turn.
            bs->look->SetEulerAngles({0, 90, 0});
            branches.push_back(bs);
        }
        group = cafe->AddComponent<FakeChairGroup>();
        // Seat 0 is the single nearest to the spawn point; seats 1 and 2 tie, so a choice by
        // distance alone does not separate them.
        const engine::Vector3 seatsAt[] = {{-12, 0, 2}, {-9, 0, 0}, {-12, 0, -3}};
        for (int i = 0; i < 3; ++i) {
            engine::Transform* sit = Point("Sit" + std::to_string(i), seatsAt[i]);
            auto* plate = sit->gameObject()->AddComponent<FakePlate>();
            plate->sit = sit;
            // One to the side and one up from the seat, so seat 1 at (-9, 0, 0) has its drink at
            // (-8, 1, 0).
            plate->drink = Point("DrinkSpot" + std::to_string(i), seatsAt[i] + engine::Vector3(1, 1, 0));
            // Seat and group are linked both ways: the seat finds its table through `group`, the
            // table walks its seats in CheckIsEveryoneFull.
            plate->group.Set(group);
            group->seats.emplace_back(plate);
            seats.push_back(plate);
        }
        for (float z : {5.0f, -5.0f}) {
            auto* point = Point("Drinks", {0, 0, z})->gameObject()->AddComponent<PointRandomizer>();
            point->rangeX = point->rangeZ = 0.5f;
            drinkPoints.push_back(point);
            manager->drinkPointRandomizer.emplace_back(point);
        }
        vacuumer = fakes->AddComponent<FakeCafeListener>();
        vipController = fakes->AddComponent<FakeCafeListener>();
        reception = fakes->AddComponent<FakeReceptionOffer>();
        manager->moneyVacuumer.Set(vacuumer);
        manager->vipCustomerController.Set(vipController);
        manager->cafeReception.Set(reception);
        cafe->SetActive(true);
    }

    // The constructor leaves this list empty, so a test chooses whether there are queue branches.
    // A second call would list each branch twice.
    void OpenStartingBranches() {
        for (BranchSpline* b : branches) manager->startingBranchSplines.emplace_back(b);
    }
    void OfferSeats() {
        for (FakePlate* p : seats) manager->AddAvailablePlate(*p);
    }
    // Passes true to take in inactive customers as well, and leaves out party guests by their
    // type.
    std::vector<RoomCustomerBrain*> Customers() {
        std::vector<RoomCustomerBrain*> out;
        for (auto* c : engine::FindObjectsOfType<RoomCustomerBrain>(true))
            if (c->customerType == CustomerType::Normal) out.push_back(c);
        return out;
    }
    // Keeps the manager's queue order. A customer that has been destroyed shows up as null, so
    // check the entries before using them.
    std::vector<RoomCustomerBrain*> Queue() const {
        std::vector<RoomCustomerBrain*> out;
        for (auto& c : manager->customerBrains) out.push_back(c.Get());
        return out;
    }
    // A customer placed by hand, waiting in the queue with no path.
    RoomCustomerBrain* Waiting(engine::Vector3 at) {
        engine::GameObject* go = engine::Instantiate(customerTemplate, at, engine::Quaternion::identity);
        auto* brain = go->GetComponent<RoomCustomerBrain>();
        brain->Init(*manager, nullptr, manager->deskMoveSpeed, nullptr);
        manager->customerBrains.emplace_back(brain);
        return brain;
    }
    // Steps until `done` holds, at most `seconds`; false when it never did.
    template <typename F>
    bool StepUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFixed); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // Works on copies and drops the height: (0, 5, 0) and (3, 1, 4) are 5 apart.
    float Flat(engine::Vector3 a, engine::Vector3 b) {
        a.y = b.y = 0.0f;
        return engine::Vector3::Distance(a, b);
    }
};

}  // namespace character_testing
