#pragma once
// Shared pieces of the customer tests: a player hub with a money multiplier, and real money piles
// whose notes report when they come out of the pool, so payments can be read back as launches.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/splines/SplineFollower.h"
#include "game/carrying/money/MoneySpawner.h"
#include "game/carrying/storages/CourierInputStorage.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/characters/customers/CourierTask.h"
#include "tests/support/game/FakePlayerHub.h"

namespace character_testing {

// A hub with no player, for the income factor.
class MultiplierHub : public game_testing::FakePlayerHub {
public:
    MultiplierHub() { visible = false; }
};

class NoteProbe : public engine::Behaviour {
public:
    std::shared_ptr<std::vector<float>> journal;
    bool counted = false;  // a note comes out of the pool once here: piles are never collected
    void OnEnable() override {
        if (!journal || counted || !gameObject()->activeInHierarchy()) return;
        counted = true;
        journal->push_back(engine::Time::time());
    }
};

// A money pile and the note template it launches (register `note` with the pool).
struct ProbedPile {
    std::shared_ptr<std::vector<float>> times = std::make_shared<std::vector<float>>();
    engine::Prefab note;
    ZorvStudio::ArcadeIdleSystem::MoneySpawner* pile = nullptr;

    explicit ProbedPile(const std::string& name) {
        auto journal = times;
        note = engine::Prefab(name + "Note", [journal, name](engine::Transform* parent) {
            auto* go = engine::GameObject::Create(name + "Note", parent);
            go->AddComponent<NoteProbe>()->journal = journal;
            return go;
        });
    }
    void Make(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        pile = go->AddComponent<ZorvStudio::ArcadeIdleSystem::MoneySpawner>();
        pile->objectTemplate = note;
        pile->slots.push_back(engine::GameObject::Create(name + "Slot", go->transform())->transform());
        go->SetActive(true);
    }
    struct Launch {
        int notes;
        float time;
    };
    // Notes made in one frame form one launch.
    std::vector<Launch> launches() const {
        std::vector<Launch> out;
        for (float t : *times) {
            if (out.empty() || out.back().time != t)
                out.push_back({1, t});
            else
                ++out.back().notes;
        }
        return out;
    }
    int total() const { return static_cast<int>(times->size()); }
};

// A courier on `route` (an order of 3, speed 5) taking from `counter` into its own box and paying
// into `pile`; left inactive so the caller can add to it before it wakes.
inline Game::Scripts::CourierTask* MakeCourier(engine::Spline* route,
                                               ZorvStudio::ArcadeIdleSystem::InputStorage* counter,
                                               ZorvStudio::ArcadeIdleSystem::MoneySpawner* pile,
                                               const std::shared_ptr<ZorvStudio::ArcadeIdleSystem::Currency>& pizza) {
    engine::GameObject* go = engine::GameObject::Create("Courier");
    go->SetActive(false);
    auto* follower = go->AddComponent<engine::SplineFollower>();
    follower->SetSpline(route);
    auto* box = engine::GameObject::Create("Box", go->transform())
                    ->AddComponent<ZorvStudio::ArcadeIdleSystem::CourierInputStorage>();
    box->currency = pizza;
    box->slots.push_back(engine::GameObject::Create("BoxSlot", box->transform())->transform());
    auto* courier = go->AddComponent<Game::Scripts::CourierTask>();
    courier->splineController = follower;
    courier->courierInputStorage = box;
    courier->inputStorage = counter;
    courier->moneySpawner = pile;
    courier->minPizza = 3;
    courier->defaultSpeed = 5.0f;
    return courier;
}

}  // namespace character_testing
