// The carrying loop played end to end on the real engine, headless, 1,800 frames of 1/60 s: a
// carrier collects six pizzas from an output storage four at a time, walks through a drop zone,
// drops them into an input storage, walks back for the rest, stands in the zone once and walks
// into the money pile the input's pizzas paid into. The carrier is a scripted kinematic body with
// the character core's one-second zone wait.
#include <set>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/carrying/money/MoneySpawner.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/storages/OutputStorage.h"
#include "game/carrying/zones/DropZone.h"
#include "tests/game/carrying/CarryingTestSupport.h"

namespace carrying_testing {
namespace {

// Only these two layers drive the carrier's wait. The drop zone and the money pile sit on layer 0,
// so walking through them neither advances nor resets its timer.
constexpr int kInputLayer = 3;
constexpr int kOutputLayer = 11;

// Walks through waypoints, standing at each for a while, and waits in storage triggers as the
// character core does: one second of staying, then the zone wait fires once per stay.
class ScriptedCarrier : public FakeCharacter {
public:
    struct Leg {
        Vector3 to;
        float stand;
    };
    std::vector<Leg> legs;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<FakeHub> hub;
    float speed = 5.0f;
    // Latch for the current stay: set just before the event is raised, and cleared on leaving a
    // storage or through ClearZoneWaitFired. The timer keeps its value in the latter case, so the
    // event can fire again without another second of waiting.
    bool executeEventOnce = false;
    float timer = 0.0f;

    void ClearZoneWaitFired() override { executeEventOnce = false; }

    void FixedUpdate() override {
        // After the last leg the body is no longer moved, and stopped keeps its last value, true.
        if (_leg >= legs.size()) return;
        const Leg& leg = legs[_leg];
        const Vector3 here = transform()->position();
        const Vector3 towards = leg.to - here;
        const float step = speed * engine::Time::fixedDeltaTime();
        const bool moving = towards.magnitude() > 1e-4f;
        stopped = !moving;
        // The hub mirrors the flag on each step because the drop zone is set to fill on a stopped
        // player, and the hub is where the level keeps the player's state.
        if (hub) hub->playerStopped = !moving;
        if (moving) {
            // The last step is clamped to the target. Overshooting would make the carrier swing
            // around the waypoint, and the standing time below would never start.
            body->MovePosition(towards.magnitude() <= step ? leg.to : here + towards.normalized() * step);
            return;
        }
        // Standing time counts only once the waypoint is reached, so a leg lasts its walk plus its
        // stand: the first one takes 5 units at speed 5, then 3 s, about 4 s in all.
        _stood += engine::Time::fixedDeltaTime();
        if (_stood >= leg.stand) {
            ++_leg;
            _stood = 0.0f;
        }
    }

    void OnTriggerStay(engine::Collider& other) override {
        IdleStack* s = stack.Get();
        const int layer = other.gameObject()->layer();
        if (!s || (layer != kInputLayer && layer != kOutputLayer)) return;
        // One timer serves both storages. That works because the triggers are far enough apart
        // never to be touched together, and leaving one resets it.
        timer += engine::Time::fixedDeltaTime();
        if (timer < 1.0f) return;
        waitCompleted = true;
        if (executeEventOnce) return;
        auto* storage = other.GetComponentInParent<Storage>();
        if (!storage) return;
        if (dynamic_cast<InputStorage*>(storage)) {
            // Returning before the latch is set keeps the stay open: if the storage gains room or
            // the stack gains an item later, a following step fires at once. The output branch
            // does the same for an empty storage or a full stack.
            if (storage->IsFull() || s->currentStackState == StackStates::Empty) return;
        } else if (dynamic_cast<OutputStorage*>(storage)) {
            if (storage->IsEmpty() || s->IsFull()) return;
        } else {
            return;
        }
        executeEventOnce = true;
        onZoneWait.Raise(other);
    }

    void OnTriggerExit(engine::Collider& other) override {
        const int layer = other.gameObject()->layer();
        if (layer != kInputLayer && layer != kOutputLayer) return;
        waitCompleted = false;
        executeEventOnce = false;
        timer = 0.0f;
        // Leaving a storage ends the stack's running routines, so a leg's stand has to be long
        // enough for the whole transfer.
        if (IdleStack* s = stack.Get()) s->StopRoutines();
    }

private:
    size_t _leg = 0;
    float _stood = 0.0f;
};

class RecordingBuilding : public engine::Behaviour, public IDropZone {
public:
    int calls = 0;
    float at = 0.0f;
    void DropZoneHandle(DropZone&) override {
        ++calls;
        // Overwritten on every call, so the time identifies a single hand-over only when calls is
        // 1.
        at = engine::Time::time();
    }
};

struct LoopCounts {
    size_t output = 0, input = 0, distinctInInput = 0;
    StackStates stack = StackStates::Idle;
    int listenerCalls = 0;
    float listenerAt = 0.0f;
    int moneyEarned = 0;
    // Compares every field, including the exact float time, so two runs are equal only if the
    // listener was called at the identical moment.
    bool operator==(const LoopCounts&) const = default;
};

class CarryLoop : public CarryingTest {
public:
    // Test declares TestBody pure virtual. This empty override lets the test below create the
    // fixture as a plain local object and call Run itself.
    void TestBody() override {}

    engine::GameObject* Trigger(const std::string& name, const Vector3& at, int layer) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->SetLayer(layer);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        // The box reaches 1 unit either side of its centre and the carrier's 0.25, so contact
        // starts 1.25 units out. At speed 5 that is a quarter second before arrival, and the wait
        // ends about 0.75 s into the stand.
        box->SetSize(Vector3(2, 2, 2));
        return go;
    }

    LoopCounts Run() {
        MoneyHub* money = UseMoneyHub();
        engine::Prefab note{"note", [](engine::Transform* parent) { return GameObject::Create("note", parent); }};
        GameObject* poolObject = GameObject::Create("ZObjectPool");
        // Inactive while it is configured, so that the list of prefabs is filled before the pool
        // becomes active. The pile and the carrier are built the same way.
        poolObject->SetActive(false);
        poolObject->AddComponent<ZorvStudio::ZObjectPool>()->initObjects.push_back({note, 0});
        poolObject->SetActive(true);

        GameObject* outputObject = Trigger("output", Vector3(0, 0, 0), kOutputLayer);
        auto* output = outputObject->AddComponent<OutputStorage>();
        output->currency = pizza;
        output->capacity = 6;
        output->trigger = outputObject->GetComponent<engine::BoxCollider>();
        GameObject* inputObject = Trigger("input", Vector3(10, 0, 0), kInputLayer);
        auto* input = inputObject->AddComponent<InputStorage>();
        input->currency = pizza;
        input->capacity = 6;
        input->trigger = inputObject->GetComponent<engine::BoxCollider>();
        GameObject* zoneObject = Trigger("drop zone", Vector3(5, 0, 0), 0);
        auto* zone = zoneObject->AddComponent<DropZone>();
        zone->fillOnPlayerStopped = true;
        auto* building = GameObject::Create("building")->AddComponent<RecordingBuilding>();
        zone->listener = building;
        GameObject* pileObject = Trigger("pile", Vector3(15, 0, 0), 0);
        pileObject->SetActive(false);
        auto* pile = pileObject->AddComponent<MoneySpawner>();
        pile->objectTemplate = note;
        pile->myCollider = pileObject->GetComponent<engine::BoxCollider>();
        for (int i = 0; i < 4; ++i)
            pile->slots.push_back(GameObject::Create("slot", pileObject->transform())->transform());
        pileObject->SetActive(true);
        GameObject* payer = GameObject::Create("payer");
        payer->transform()->SetPosition(Vector3(12, 0, 0));
        // Each item the input takes pays 2, so six items make the 12 the test expects. The lambda
        // holds raw pointers, which stay valid because the pile and payer live in the same engine
        // as the input.
        input->onAddItem.Attach([pile, payer](ResourceItem*) { pile->SpawnMoney(*payer->transform(), false, 2); });

        GameObject* go = GameObject::Create("carrier");
        go->SetActive(false);
        go->SetLayer(kPlayerLayer);
        go->transform()->SetPosition(Vector3(-5, 0, 0));
        go->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.5f, 1, 0.5f));
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        auto* carrier = go->AddComponent<ScriptedCarrier>();
        carrier->body = body;
        carrier->hub = money;
        // Walks and stands add up to about 26 s: output until 4, input 6 to 9, output 11 to 13.5,
        // input 15.5 to 18, drop zone 19 to 21, pile 23 to 26. Changing a leg moves the listener's
        // time window checked in the test.
        carrier->legs = {{{0, 0, 0}, 3.0f},  {{10, 0, 0}, 3.0f}, {{0, 0, 0}, 2.5f},
                         {{10, 0, 0}, 2.5f}, {{5, 0, 0}, 2.0f},  {{15, 0, 0}, 3.0f}};
        auto* stack = go->AddComponent<IdleStack>();
        auto chef = std::make_shared<CharacterItem>();
        // With six items this forces two trips, four and then two, which is why the legs visit
        // each storage twice.
        chef->collectCapacity = 4;
        chef->collectDuration = 0.1f;
        stack->characterItem = chef;
        stack->character = carrier;
        stack->isPlayer = true;
        stack->collectibleCurrencies = {pizza};
        carrier->stack = stack;
        go->SetActive(true);
        stack->AddListener();
        // Replaces the fixture's own player, which UseMoneyHub has moved far away, so the hub
        // refers to the character that actually walks.
        money->player = carrier;

        Frame();
        // The adds are only started here and finish during the long run. The carrier needs about
        // 1.75 s to reach the output and wait there, which leaves the short adds time to complete.
        for (int i = 0; i < 6; ++i) Add(*output, MakeItem(pizza, "pizza" + std::to_string(i)), 0.02f);
        const int before = IdleInventory::TotalMoney();
        // 30 s of game time, some 4 s more than the legs need.
        Frame(1800);

        LoopCounts counts;
        counts.output = output->items.size();
        counts.input = input->items.size();
        // A set of pointers exposes an item stored twice, which the plain size would count as two.
        std::set<ResourceItem*> distinct;
        for (const auto& item : input->items) distinct.insert(item.Get());
        counts.distinctInInput = distinct.size();
        counts.stack = stack->currentStackState;
        counts.listenerCalls = building->calls;
        counts.listenerAt = building->at;
        counts.moneyEarned = IdleInventory::TotalMoney() - before;
        return counts;
    }
};

TEST(CarryLoopTest, SixPizzasReachTheInputAndTheirMoneyTheWalletTheSameWayEachRun) {
    LoopCounts first, second;
    {
        // The scope destroys the first engine before the second is built, so the second run starts
        // from a new engine and folder.
        CarryLoop loop;
        first = loop.Run();
    }
    {
        CarryLoop loop;
        second = loop.Run();
    }
    EXPECT_EQ(first.output, 0u);
    EXPECT_EQ(first.input, 6u);
    EXPECT_EQ(first.distinctInInput, 6u);
    EXPECT_EQ(first.stack, StackStates::Empty);
    EXPECT_EQ(first.listenerCalls, 1);
    // Not while walking through it (three times), but a second into the stand there, about 20 s in.
    EXPECT_GT(first.listenerAt, 19.0f);
    EXPECT_LT(first.listenerAt, 22.0f);
    EXPECT_EQ(first.moneyEarned, 12);
    EXPECT_TRUE(first == second);
}

}  // namespace
}  // namespace carrying_testing
