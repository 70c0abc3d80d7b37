#pragma once
// The test's own count of a motorbike ride, from what it sees each frame: the start load, pickups
// taken off the road, customers served (a note for each pizza) and the loads thrown at crashes.
// Contacts lie metres apart on the roads, so one frame holds at most one of them.
#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "minigames/motorbike/MotorCollectable.h"
#include "minigames/motorbike/MotorCustomer.h"
#include "minigames/motorbike/MotorLevel.h"
#include "minigames/motorbike/MotorMiniGameManager.h"
#include "minigames/motorbike/PlayerVehicleController.h"
#include "minigames/motorbike/VehicleStorage.h"

namespace content_testing {

class RideTally {
public:
    int loaded = 0, pickedPizzas = 0, pickedMoney = 0, diamonds = 0, served = 0;
    int thrownPizzas = 0, thrownMoney = 0, crashes = 0, recoveries = 0, goneBack = 0;
    int unhappy = 0;  // customers met with no pizza

    // Call when the ride has opened: the bike carries its start load.
    explicit RideTally(Game::Scripts::MotorMiniGameManager& mode) : _bike(mode.playerVehicleController.Get()) {
        Game::Scripts::MotorLevel* level = mode.currentLevel();
        for (auto* item : level->gameObject()->GetComponentsInChildren<Game::Scripts::MotorCollectable>(true))
            if (!item->isPoolObject()) _pickups.emplace_back(item);
        for (auto* customer : level->gameObject()->GetComponentsInChildren<Game::Scripts::MotorCustomer>(true))
            _customers.emplace_back(customer);
        loaded = _bike->vehicleStorage->pizzaCount();
        _crashed = _bike->onPlayerCrashed.Attach([this] {
            ++crashes;
            thrownPizzas += _carriedPizzas;
            thrownMoney += _carriedMoney;
            _carriedPizzas = _carriedMoney = 0;
        });
        _back = _bike->onPlayerGoBack.Attach([this] { ++goneBack; });
        _recovered = _bike->onPlayerRecovered.Attach([this] { ++recoveries; });
        _carriedPizzas = loaded;
        Watch();
    }
    ~RideTally() {
        if (Game::Scripts::PlayerVehicleController* bike = _bike.Get()) {
            bike->onPlayerCrashed.Detach(_crashed);
            bike->onPlayerGoBack.Detach(_back);
            bike->onPlayerRecovered.Detach(_recovered);
        }
    }
    RideTally(const RideTally&) = delete;
    RideTally& operator=(const RideTally&) = delete;

    // After every frame of the ride.
    void Watch() {
        using Game::Scripts::MotorCollectableType;
        for (const auto& ref : _pickups) {
            Game::Scripts::MotorCollectable* item = ref.Get();
            if (!item || !item->isInteracted || _seen[item]) continue;
            _seen[item] = true;
            if (item->motorCollectableType == MotorCollectableType::Pizza)
                ++pickedPizzas, ++_carriedPizzas;
            else if (item->motorCollectableType == MotorCollectableType::Money)
                ++pickedMoney, ++_carriedMoney;
            else
                diamonds += item->amount;
        }
        for (const auto& ref : _customers) {
            Game::Scripts::MotorCustomer* customer = ref.Get();
            if (!customer || !customer->isInteracted || _seen[customer]) continue;
            _seen[customer] = true;
            const int taken = std::min(_carriedPizzas, customer->amount);
            served += taken;
            _carriedPizzas -= taken;
            _carriedMoney += taken;
            if (taken == 0) ++unhappy;
        }
    }

    int pizzas() const { return loaded + pickedPizzas - thrownPizzas - served; }
    int money() const { return pickedMoney + served - thrownMoney; }
    int customersMet() const {
        int n = 0;
        for (const auto& ref : _customers) n += ref && ref->isInteracted ? 1 : 0;
        return n;
    }

private:
    engine::Ref<Game::Scripts::PlayerVehicleController> _bike;
    std::vector<engine::Ref<Game::Scripts::MotorCollectable>> _pickups;
    std::vector<engine::Ref<Game::Scripts::MotorCustomer>> _customers;
    std::map<const void*, bool> _seen;
    engine::EventHandle _crashed, _back, _recovered;
    int _carriedPizzas = 0, _carriedMoney = 0;
};

}  // namespace content_testing
