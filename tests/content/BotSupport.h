#pragma once
// A bot for the real level: it steers only through the movement stick's touches and taps named
// buttons, finds its targets by object name, and checks the level's invariants on every frame.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/prefabs/PrefabParts.h"
#include "content/prefabs/Prefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/SaveSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/buildings/Building.h"
#include "game/buildings/cafe/Plate.h"
#include "game/buildings/machine/Machine.h"
#include "game/buildings/machine/MachineSlot.h"
#include "game/buildings/machine/Saucer.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/money/MoneySpawner.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/carrying/storages/CheckoutOutputStorage.h"
#include "game/carrying/storages/Storage.h"
#include "game/characters/customers/CustomerStacker.h"
#include "game/rewards/offers/ResourceRewarded.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/state/managers/InputManager.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"
#include "minigames/motorbike/MotorPizzaProducer.h"
#include "tests/content/BootSupport.h"

namespace content_testing {

// What must hold on every frame of a play; each check names the first fault it finds.
class Invariants {
public:
    static constexpr float kStuckSeconds = 10.0f;
    static constexpr float kStuckReach = 0.2f;
    static constexpr float kLostSeconds = 3.0f;  // an item may fly between places this long

    // Money never below 0.
    static std::string Money() {
        const int money = ZorvStudio::ArcadeIdleSystem::IdleInventory::TotalMoney();
        return money < 0 ? "the wallet holds " + std::to_string(money) : "";
    }

    // Every pooled item in exactly one place: one storage list, one stack, one carrier (a machine's
    // slot, a café plate, a customer's hands or the mini producer's pile), or the pool
    // (inactive under it); an active item listed nowhere is in the air, for a while.
    std::string Items(float dt) {
        using namespace ZorvStudio::ArcadeIdleSystem;
        std::map<const ResourceItem*, int> listed;
        std::map<const ResourceItem*, std::string> where;
        auto list = [&](const ResourceItem* item, const std::string& place) {
            if (!item) return;
            ++listed[item];
            where[item] += (where[item].empty() ? "" : ", ") + place;
        };
        for (Storage* s : engine::FindObjectsOfType<Storage>(true)) {
            // A counter's customer side lists its shelves' items again, for the customers.
            if (dynamic_cast<CheckoutOutputStorage*>(s)) continue;
            for (const auto& item : s->items) list(item.Get(), s->gameObject()->name());
        }
        for (IdleStack* s : engine::FindObjectsOfType<IdleStack>(true))
            for (const auto& item : s->allResItems) list(item.Get(), s->gameObject()->name());
        for (Game::Scripts::CustomerStacker* c : engine::FindObjectsOfType<Game::Scripts::CustomerStacker>(true))
            for (const auto& item : c->resourceItems) list(item.Get(), c->gameObject()->name());
        for (Game::Scripts::MachineSlot* slot : engine::FindObjectsOfType<Game::Scripts::MachineSlot>(true))
            if (slot->IsBusy()) list(slot->item(), slot->gameObject()->name());
        for (Game::Scripts::Plate* plate : engine::FindObjectsOfType<Game::Scripts::Plate>(true))
            list(plate->pizza(), plate->gameObject()->name());
        // A goods offer's tray: the items still lying on its slots.
        for (Game::Scripts::ResourceRewarded* offer : engine::FindObjectsOfType<Game::Scripts::ResourceRewarded>(true))
            for (const auto& item : offer->resourceItems)
                if (item && std::any_of(offer->slots.begin(), offer->slots.end(),
                                        [&](const auto& slot) { return slot.Get() == item->transform()->parent(); }))
                    list(item.Get(), offer->gameObject()->name());
        for (Game::Scripts::MotorPizzaProducer* producer :
             engine::FindObjectsOfType<Game::Scripts::MotorPizzaProducer>(true))
            for (const auto& item : producer->items()) list(item.Get(), producer->gameObject()->name());
        auto* pool = ZorvStudio::ZObjectPool::Instance();
        std::map<const ResourceItem*, float> unlisted;
        for (ResourceItem* item : engine::FindObjectsOfType<ResourceItem>(true)) {
            const bool pooled =
                pool && !item->gameObject()->activeSelf() && item->transform()->parent() == pool->transform();
            const int n = listed[item] + (pooled ? 1 : 0);
            const std::string name = item->gameObject()->name();
            if (n > 1)
                return name + " is in " + std::to_string(n) + " places (" + where[item] + (pooled ? ", the pool" : "") +
                       ")";
            if (n == 0 && item->gameObject()->activeInHierarchy()) {
                unlisted[item] = _unlisted[item] + dt;
                if (unlisted[item] > kLostSeconds)
                    return name + " has been listed nowhere for " + std::to_string(unlisted[item]) + " s";
            }
        }
        _unlisted = std::move(unlisted);
        return "";
    }

    // No agent short of its destination stays within kStuckReach for kStuckSeconds.
    std::string Agents(float dt) {
        std::map<const engine::NavMeshAgent*, Anchor> anchors;
        for (engine::NavMeshAgent* agent : engine::FindObjectsOfType<engine::NavMeshAgent>()) {
            const engine::Vector3 at = agent->transform()->position();
            engine::Vector3 left = agent->destination() - at;
            left.y = 0.0f;
            // Short of the destination asked for, not of the end of a path cut short.
            // An agent settles up to its radius or so short; a metre more is not arriving.
            if (!agent->isActiveAndEnabled() || agent->isStopped() ||
                left.magnitude() <= agent->stoppingDistance() + 1.0f)
                continue;
            Anchor a = _anchors.count(agent) ? _anchors[agent] : Anchor{at, 0.0f};
            if ((at - a.at).magnitude() > kStuckReach) a = Anchor{at, 0.0f};
            a.seconds += dt;
            if (a.seconds > kStuckSeconds) {
                std::ostringstream why;
                why << agent->gameObject()->name() << " has stood within " << kStuckReach << " m for " << a.seconds
                    << " s, " << left.magnitude() << " m short of its destination";
                return why.str();
            }
            anchors[agent] = a;
        }
        _anchors = std::move(anchors);
        return "";
    }

    // All of them; the first fault, or "".
    std::string Check(float dt, const engine::LogCapture& log) {
        std::string fault = Money();
        if (fault.empty()) fault = Items(dt);
        if (fault.empty()) fault = Agents(dt);
        if (fault.empty()) {
            int seen = 0;
            for (const engine::LogEntry& e : log.entries()) {
                if (e.level != engine::LogLevel::Error || ++seen <= _errors) continue;
                // The maker SDK's calls to the test's loopback back-end can time out in engine time,
                // which runs far ahead of the server's; they are the harness's, not the level's.
                if (e.message.rfind("[VestrelSDK] Request Error", 0) == 0) continue;
                fault += (fault.empty() ? "an error line was logged:" : "") + std::string("\n  ") + e.message;
            }
        }
        return fault;
    }
    // Errors logged so far are the boot's, counted apart.
    void AcceptErrorsSoFar(const engine::LogCapture& log) { _errors = log.CountLevel(engine::LogLevel::Error); }

private:
    struct Anchor {
        engine::Vector3 at;
        float seconds = 0.0f;
    };
    std::map<const ZorvStudio::ArcadeIdleSystem::ResourceItem*, float> _unlisted;
    std::map<const engine::NavMeshAgent*, Anchor> _anchors;
    int _errors = 0;
};

// The stick's area is 400 px square from (100, 100): its centre and reach.
constexpr engine::Vector2 kStickCentre{300.0f, 300.0f};
constexpr float kStickReach = 200.0f;

class Bot {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    Bot(engine::Engine& engine, const engine::LogCapture* log = nullptr)
        : engine_(engine), device_(engine.GetSubsystem<engine::InputSystem>().device()), log_(log) {
        if (log_) invariants_.AcceptErrorsSoFar(*log_);
    }

    float time() const { return static_cast<float>(frames_) / 60.0f; }
    // When the route last took the money piles, and what the wallet is being filled for.
    float pilesTakenAt = 0.0f;
    int wanted = 0;
    // Called after every frame, to note when something happened without waiting for it.
    std::function<void()> onStep;
    // The first invariant broken during the play, or "".
    const std::string& fault() const { return fault_; }

    static bool StickLive() {
        auto* input = Game::Scripts::Managers::InputManager::Instance();
        engine::Joystick* stick = input ? input->joystick.Get() : nullptr;
        return stick && stick->isActiveAndEnabled();
    }

    static engine::Transform* Find(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go ? go->transform() : nullptr;
    }

    // Walks toward the named object until `done` holds or `limit` seconds pass; true when done.
    template <typename Done>
    bool WalkTo(const std::string& target, Done done, float limit) {
        return Walk([&target] { return Find(target); }, target, done, limit);
    }
    // Walks toward a point of the floor.
    template <typename Done>
    bool WalkToPoint(const engine::Vector3& at, Done done, float limit) {
        return Walk([&at] { return &at; }, "a point", done, limit);
    }
    // Stands still until `done` or `limit` seconds.
    template <typename Done>
    bool Wait(Done done, float limit) {
        Let();
        const long last = frames_ + static_cast<long>(limit * 60.0f);
        while (frames_ < last && !done()) Step();
        return done();
    }
    // A finger's tap on the centre of the object at that path ("Canvas/Panel/Button"), or of the
    // first active object of that name: down one frame, up the next. False when it is not there.
    bool Tap(const std::string& path) {
        engine::GameObject* go = FindPath(path);
        auto* rect = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
        engine::Vector2 corners[4];
        if (!rect || !go->activeInHierarchy() || !engine::RectTransformUtility::ScreenCorners(*rect, corners)) {
            ADD_FAILURE() << "no button to tap at " << path;
            return false;
        }
        Let();
        return TapRect(device_, *rect, [this] { Step(); });
    }

    // One frame, after letting a loopback back-end's sockets move (a real-time wait of at most
    // 20 ms), so the maker SDK's requests are answered in engine time as on a device.
    void Step() {
        engine::HttpClient::Current().WaitForActivity(20);
        engine_.Step(kFrame);
        ++frames_;
        if (onStep) onStep();
        if (!fault_.empty()) return;
        if (log_) fault_ = invariants_.Check(kFrame, *log_);
        if (!fault_.empty()) ADD_FAILURE() << "at " << time() << " s: " << fault_;
    }

    // The object at "Root/child/grandchild", the root found by name among the active objects.
    static engine::GameObject* FindPath(const std::string& path) {
        const size_t slash = path.find('/');
        engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        engine::Transform* t = root->transform()->Find(path.substr(slash + 1));
        return t ? t->gameObject() : nullptr;
    }

private:
    static engine::Vector3 At(const engine::Transform* t) { return t->position(); }
    static engine::Vector3 At(const engine::Vector3* v) { return *v; }
    template <typename Goal, typename Done>
    bool Walk(Goal goalOf, const std::string& target, Done done, float limit) {
        const long last = frames_ + static_cast<long>(limit * 60.0f);
        while (frames_ < last) {
            if (done()) {
                Let();
                return true;
            }
            const auto* goal = goalOf();
            engine::Transform* player = Find("Player");
            if (!goal || !player) {
                ADD_FAILURE() << "no " << (goal ? "Player" : target);
                return false;
            }
            engine::Vector3 to = At(goal) - player->position();
            to.y = 0.0f;
            const float distance = to.magnitude();
            if (distance < 0.3f)
                Let();
            else
                Push(to.x / distance, to.z / distance);
            Step();
        }
        Let();
        return done();
    }
    void Push(float x, float y) {
        // A tutorial camera show takes the stick; the chef lifts the finger and presses again after.
        if (!StickLive()) {
            Let();
            return;
        }
        const engine::Vector2 at{kStickCentre.x + kStickReach * x, kStickCentre.y + kStickReach * y};
        if (!held_) {
            // The press lands on the stick's centre a frame before the drag.
            device_.TouchDown(1, kStickCentre);
            held_ = true;
            Step();
        }
        device_.TouchMove(1, at);
    }
    void Let() {
        if (held_) device_.TouchUp(1, kStickCentre);
        held_ = false;
    }

    engine::Engine& engine_;
    engine::InputDevice& device_;
    const engine::LogCapture* log_;
    Invariants invariants_;
    std::string fault_;
    long frames_ = 0;
    bool held_ = false;
};

// What a bot reads of the level, found by object name.
inline Game::Scripts::Building* BuildingNamed(const std::string& name) {
    engine::Transform* t = Bot::Find(name);
    return t ? t->gameObject()->GetComponent<Game::Scripts::Building>() : nullptr;
}
inline bool Unlocked(const std::string& name) {
    Game::Scripts::Building* building = BuildingNamed(name);
    return building && building->IsUnlocked();
}
// Items of that kind the chef carries.
inline int Carried(const std::string& currency) {
    engine::Transform* t = Bot::Find("PlayerStack");
    auto* stack = t ? t->gameObject()->GetComponent<ZorvStudio::ArcadeIdleSystem::IdleStack>() : nullptr;
    if (!stack) return 0;
    for (const auto& kind : stack->collectibleCurrencies)
        if (kind && kind->id == currency)
            if (auto* pile = stack->FindKind(kind)) return static_cast<int>(pile->items.size());
    return 0;
}
inline int Stored(const std::string& storage) {
    engine::Transform* t = Bot::Find(storage);
    auto* s = t ? t->gameObject()->GetComponent<ZorvStudio::ArcadeIdleSystem::Storage>() : nullptr;
    return s ? static_cast<int>(s->items.size()) : 0;
}

// The level's route in steps a play test or the level benchmark strings together: the hall's
// rounds, the doorway into the café, the money piles and purchases. In a namespace of its own so
// that a test's own helpers of the same names are not found beside these.
// The component of the first active object of that name, or null.
template <typename T>
T* NamedComponent(const std::string& name) {
    engine::Transform* t = Bot::Find(name);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
// Pizzas worth `value` laid on a storage as the machine line would lay them, no more than it has
// room for.
inline void StockPizzas(const std::string& storage, int n, int value) {
    auto* shelf = NamedComponent<ZorvStudio::ArcadeIdleSystem::Storage>(storage);
    ASSERT_NE(shelf, nullptr) << storage;
    n = std::min(n, shelf->capacity - static_cast<int>(shelf->items.size()));
    for (int i = 0; i < n; ++i) {
        auto* go = ZorvStudio::ZObjectPool::Instance()->CreateObject(Game::Content::Prefabs::DoughItem());
        auto* pizza = go->GetComponent<ZorvStudio::ArcadeIdleSystem::ResourceItem>();
        pizza->SetActiveBakedFolder();
        pizza->currency = Game::Content::Prefabs::Parts::CurrencyNamed("pizza");
        pizza->value = value;
        shelf->StartCoroutine(shelf->AddItem(pizza, 0.05f));
    }
}

// A game whose folder is first played once with the tutorial over and some buildings bought.
class PreparedGame : public BootedGame {
protected:
    // The folder, played once: tutorial over and these buildings bought.
    void Prepare(const std::vector<std::string>& buildings) {
        PlayFirstRun([&buildings](Boot& first) {
            for (const std::string& name : buildings) {
                auto* building = NamedComponent<Game::Scripts::Building>(name);
                EXPECT_NE(building, nullptr) << name;
                if (building) building->UnlockBuilding(true);
                first.Run(30);
            }
            first.Run(120);
        });
    }
};

namespace route {

inline Game::Scripts::Machine* TheMachine() {
    engine::Transform* t = Bot::Find("PizzaMachineLine");
    return t ? t->gameObject()->GetComponent<Game::Scripts::Machine>() : nullptr;
}
inline bool LineEmpty() {
    if (auto* machine = TheMachine())
        for (const auto& slot : machine->machineSlots)
            if (slot && slot->IsBusy()) return false;
    return Stored("PizzaMachineInput") == 0;
}
inline bool AllAwake() {
    for (auto* saucer : engine::FindObjectsOfType<Game::Scripts::Saucer>())
        if (saucer->isSleeping) return false;
    return true;
}
inline bool InCafe(const engine::Vector3& at) { return at.x < -15.0f; }
inline ZorvStudio::ArcadeIdleSystem::MoneySpawner* Pile(const std::string& name) {
    engine::Transform* t = Bot::Find(name);
    return t ? t->gameObject()->GetComponent<ZorvStudio::ArcadeIdleSystem::MoneySpawner>() : nullptr;
}
inline int Money() { return ZorvStudio::ArcadeIdleSystem::IdleInventory::TotalMoney(); }

// Walks to the target, through the café's doorway when it lies in the other room.
template <typename Done>
bool Go(Bot& bot, const std::string& target, Done done, float limit) {
    engine::Transform* goal = Bot::Find(target);
    engine::Transform* player = Bot::Find("Player");
    if (!goal || !player) {
        ADD_FAILURE() << "no " << target;
        return false;
    }
    if (InCafe(goal->position()) != InCafe(player->position())) {
        const bool fromCafe = InCafe(player->position());
        for (const char* waypoint :
             {fromCafe ? "CafeBorderNext" : "CafeBorderMain", fromCafe ? "CafeBorderMain" : "CafeBorderNext"}) {
            const engine::Vector3 at = Bot::Find(waypoint)->position();
            if (!bot.WalkTo(
                    waypoint,
                    [&] {
                        engine::Vector3 d = Bot::Find("Player")->position() - at;
                        d.y = 0.0f;
                        return d.magnitude() < 0.6f;
                    },
                    30.0f))
                return false;
        }
    }
    return bot.WalkTo(target, done, limit);
}
inline ZorvStudio::ArcadeIdleSystem::IdleStack* PlayerStack() {
    engine::Transform* t = Bot::Find("PlayerStack");
    return t ? t->gameObject()->GetComponent<ZorvStudio::ArcadeIdleSystem::IdleStack>() : nullptr;
}
// What the chef's stack holds in all.
inline int Capacity() {
    auto* stack = PlayerStack();
    return stack ? stack->collectCapacity : 1;
}
inline float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    engine::Vector3 d = a - b;
    d.y = 0.0f;
    return d.magnitude();
}
// Every bought chef of the line up, its idle clock just restarted.
inline bool ChefsFresh() {
    for (auto* saucer : engine::FindObjectsOfType<Game::Scripts::Saucer>())
        if (saucer->isSleeping || saucer->saucerTimer > 0.25f) return false;
    return true;
}
inline bool Reached(const engine::Vector3& at) { return FlatDistance(Bot::Find("Player")->position(), at) < 0.4f; }
// The line's spots the chef uses. The line runs east from its input; the chefs' lane is north of
// the belt. The chef drops the dough at the input's south-east corner, clear of the belt and of
// the machine's upgrade pad south-west of it (crossing a pad pays into it), walks north to the
// lane, along it behind the chefs (which wakes them and restarts their ten seconds) and takes the
// pizzas at the output's north side. It keeps off the belt: it would ride it.
struct LineSpots {
    engine::Vector3 atInput, laneStart, wake, laneEnd, atOutput;
};
inline bool Spots(LineSpots& s) {
    engine::Transform* input = Bot::Find("PizzaMachineInput");
    engine::Transform* output = Bot::Find("PizzaMachineOutput");
    engine::Transform* chefs = Bot::Find("PizzaMachineLineSaucersArea");
    if (!input || !output || !chefs) {
        ADD_FAILURE() << "no pizza line";
        return false;
    }
    s.atInput = input->position() + engine::Vector3(0.95f, 0.0f, -1.0f);
    s.laneStart = engine::Vector3(s.atInput.x, s.atInput.y, chefs->position().z);
    // Just inside the chefs' area at its west end.
    s.wake = s.laneStart + engine::Vector3(1.8f, 0.0f, 0.0f);
    s.atOutput = output->position() + engine::Vector3(-0.05f, 0.0f, 1.1f);
    s.laneEnd = engine::Vector3(s.atOutput.x, s.atOutput.y, chefs->position().z);
    return true;
}
// Dough from the table until `enough` holds, to the line's input, then into the chefs' lane.
template <typename Enough>
bool FeedLineWhen(Bot& bot, const LineSpots& s, Enough enough) {
    if (!Go(bot, "DoughTableOutput", enough, 60.0f)) {
        ADD_FAILURE() << "at " << bot.time() << " s the dough table gave no dough";
        return false;
    }
    if (!bot.WalkToPoint(
            s.atInput, [] { return Carried("dough") == 0; }, 30.0f)) {
        ADD_FAILURE() << "at " << bot.time() << " s the line took no dough";
        return false;
    }
    for (const engine::Vector3& at : {s.laneStart, s.wake})
        bot.WalkToPoint(
            at, [at] { return Reached(at); }, 10.0f);
    return true;
}
// A full stack of dough to the line.
inline bool FeedLine(Bot& bot, const LineSpots& s) {
    return FeedLineWhen(bot, s, [] { return Carried("dough") >= Capacity(); });
}
// Along the lane to the output and the pizzas taken there: a full stack, or what lies there once
// it has stayed empty `patience` seconds; with nothing carried yet, or a negative patience, the
// chef waits for the line.
inline bool TakeOutput(Bot& bot, const LineSpots& s, float patience) {
    bot.WalkToPoint(
        s.laneEnd, [at = s.laneEnd] { return Reached(at); }, 10.0f);
    float empty = 0.0f;
    const engine::Vector3 atOutput = s.atOutput;
    const bool taken = bot.WalkToPoint(
        atOutput,
        [&empty, atOutput, patience] {
            const int carried = Carried("pizza");
            if (carried >= Capacity()) return true;
            const bool there = FlatDistance(Bot::Find("Player")->position(), atOutput) < 1.0f;
            empty = there && Stored("PizzaMachineOutput") == 0 ? empty + Bot::kFrame : 0.0f;
            // A negative patience waits for everything the line still bakes.
            if (patience < 0.0f) return there && LineEmpty() && Stored("PizzaMachineOutput") == 0;
            return carried > 0 ? empty > patience : there && LineEmpty() && Stored("PizzaMachineOutput") == 0;
        },
        60.0f);
    if (!taken) ADD_FAILURE() << "at " << bot.time() << " s the output gave no pizzas";
    return taken;
}
// Dough to the line and the pizzas taken at the output, as one round: what the line still bakes
// waits there for the next round.
inline bool FetchPizzas(Bot& bot) {
    LineSpots s;
    return Spots(s) && FeedLine(bot, s) && TakeOutput(bot, s, 1.2f);
}
// For a long walk, such as the café's: the line fed twice so that a full stack waits at the
// output even with the hall's worker taking from it.
inline bool FetchFullStack(Bot& bot) {
    LineSpots s;
    if (!Spots(s) || !FeedLine(bot, s)) return false;
    // The second feed covers what the worker takes (four at a time): the chef does not wait at the
    // table for a full stack.
    if (Stored("PizzaMachineOutput") < Capacity() && !FeedLineWhen(bot, s, [] {
            const int dough = Carried("dough");
            return dough >= Capacity() || (dough >= Capacity() - 2 && Stored("DoughTableOutput") == 0);
        }))
        return false;
    return TakeOutput(bot, s, -1.0f);
}
// Walks over a pile that holds notes until they fly to the chef; true when it took them, and with
// `credited` once they are in the wallet too. A chef who stays on a pile takes what lands later.
inline bool TakePile(Bot& bot, const std::string& name, bool credited = false) {
    auto* pile = Pile(name);
    if (!pile || !pile->hasItem()) return false;
    const int before = Money();
    const engine::Vector3 at = pile->transform()->position();
    auto onIt = [at] { return FlatDistance(Bot::Find("Player")->position(), at) < 0.4f; };
    Go(
        bot, name, [pile, onIt] { return !pile->hasItem() || onIt(); }, 15.0f);
    bot.Wait([pile] { return !pile->hasItem(); }, 0.3f);
    if (pile->hasItem()) return false;
    if (credited) bot.Wait([before] { return Money() > before; }, 3.0f);
    return !credited || Money() > before;
}
inline void TakePiles(Bot& bot) {
    for (const char* pile : {"RoadMoney", "DrinkMachineMoney", "CourierDockMoney"}) TakePile(bot, pile, true);
}
// One hall round: pizzas to the counter and every pile on the way taken.
// The hall's worker walks to the output's and the counter's centres; a chef who brushes it climbs
// onto it and stays up, out of every zone's and pile's reach. The chef keeps clear of it: it
// leaves the output eastward along the lane and drops at the counter's south-west corner.
inline engine::Vector3 CounterCorner() {
    return Bot::Find("CheckoutCounter")->position() + engine::Vector3(-1.0f, 0.0f, -1.0f);
}
// Notes lying on the pile, each worth a coin.
inline int Notes(const std::string& name) {
    auto* pile = Pile(name);
    if (!pile || !pile->hasItem()) return 0;
    int n = 0;
    for (const auto& note : pile->createdObjectsTransforms) n += note ? 1 : 0;
    return n;
}
inline constexpr float kPileEvery = 20.0f;
inline bool HallTrip(Bot& bot) {
    LineSpots s;
    if (!Spots(s) || !FeedLine(bot, s)) return false;
    // Once the hall's worker carries the pizzas, the chef feeds the line while the output holds
    // few, so the dough table never stands full, and takes the piles now and then.
    if (Unlocked("WorkerHire") && Stored("PizzaMachineOutput") < 4) {
        const bool enough = Money() < bot.wanted && Money() + Notes("RoadMoney") >= bot.wanted;
        if (enough || bot.time() - bot.pilesTakenAt > kPileEvery) {
            TakePiles(bot);
            bot.pilesTakenAt = bot.time();
        }
        return true;
    }
    if (!TakeOutput(bot, s, 0.3f)) return false;
    if (!Bot::Find("CheckoutCounter") || !Bot::Find("PizzaMachineOutput")) {
        ADD_FAILURE() << "no counter";
        return false;
    }
    if (Carried("pizza") > 0) {
        const engine::Vector3 away = Bot::Find("PizzaMachineOutput")->position() + engine::Vector3(2.0f, 0.0f, 1.1f);
        bot.WalkToPoint(
            away, [away] { return Reached(away); }, 5.0f);
        if (!bot.WalkToPoint(
                CounterCorner(), [] { return Carried("pizza") == 0; }, 30.0f)) {
            ADD_FAILURE() << "at " << bot.time() << " s the counter took no pizzas";
            return false;
        }
    }
    TakePiles(bot);
    bot.pilesTakenAt = bot.time();
    return true;
}
// Hall rounds until the wallet holds `price` or the play's clock reaches `until`.
inline bool Earn(Bot& bot, int price, float until) {
    bot.wanted = price;
    while (Money() < price && bot.time() < until) {
        if (!HallTrip(bot)) return false;
        // The last pizzas sell while the chef waits by the pile.
        if (Money() < price && Stored("CheckoutPizzas") > 0 && Stored("CheckoutPizzas") + Money() >= price)
            bot.WalkTo(
                "RoadMoney", [price] { return Money() >= price || Stored("CheckoutPizzas") == 0; }, 30.0f);
    }
    return Money() >= price;
}
// What the building's buy zone still asks; 0 once bought. A chef who crosses an open zone on
// the way pays into it, so the wallet need not hold the whole price.
inline int Owed(const std::string& name) {
    Game::Scripts::Building* building = BuildingNamed(name);
    if (!building || !building->persistData || building->IsUnlocked()) return 0;
    return building->persistData->cost.RemainingAmount();
}
inline int Level(const std::string& name) {
    Game::Scripts::Building* building = BuildingNamed(name);
    return building && building->persistData ? building->persistData->currentLevel : -1;
}
// What the building's next level still asks.
inline int OwedLevel(const std::string& name) {
    Game::Scripts::Building* building = BuildingNamed(name);
    auto next = building && building->persistData ? building->persistData->NextUpgrade() : nullptr;
    return next ? next->cost.RemainingAmount() : 0;
}
// Earns the building's price and walks into its buy zone (by default at the building's own place).
inline bool Buy(Bot& bot, const std::string& name, float until, const std::string& zone = "") {
    if (!BuildingNamed(name)) return false;
    while (!Unlocked(name) && Money() < Owed(name) && bot.time() < until) {
        bot.wanted = Owed(name);
        if (!HallTrip(bot)) return false;
    }
    if (Unlocked(name)) return true;
    if (Money() < Owed(name)) return false;
    return Go(
        bot, zone.empty() ? name : zone, [name] { return Unlocked(name); }, 40.0f);
}
// Earns the next level of the building and walks onto its upgrade pad.
inline bool LevelUp(Bot& bot, const std::string& name, const std::string& pad, float until) {
    const int level = Level(name);
    auto done = [name, level] { return Level(name) > level; };
    while (!done() && Money() < OwedLevel(name) && bot.time() < until) {
        bot.wanted = OwedLevel(name);
        if (!HallTrip(bot)) return false;
    }
    if (done()) return true;
    if (Money() < OwedLevel(name)) return false;
    // Standing on the pad pays the level; a moment hidden from sight only pauses the payment.
    Go(bot, pad, done, 40.0f);
    return done();
}
// Into the staff zone, the tab, then the row's buy button; true once `hired` holds.
template <typename Hired>
bool HireOnStaffScreen(Bot& bot, const std::string& tab, int row, Hired hired) {
    if (!Go(
            bot, "StaffZone",
            [] {
                engine::GameObject* content = Bot::FindPath("StaffCanvas/StaffPopup/Content");
                return content && content->activeInHierarchy();
            },
            40.0f))
        return false;
    bot.Wait([] { return false; }, 0.7f);  // the popup's scale-in
    if (!bot.Tap("StaffCanvas/StaffPopup/Content/Tab" + tab)) return false;
    bot.Wait([] { return false; }, 0.3f);
    if (!bot.Tap("StaffCanvas/StaffPopup/Content/Rows" + tab + "/Row" + std::to_string(row) + "/Buttons/Buy"))
        return false;
    return bot.Wait(hired, 1.0f);
}

}  // namespace route

}  // namespace content_testing
