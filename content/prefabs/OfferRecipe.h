#pragma once
// The level's concrete world offers, each standing on the shared offer parts (RewardRecipe.h) and
// linked into the level's reward manager: the gold pizza, the money bag, the super worker and the
// vehicle as placements, and the café's vacuum robot with the café.
#include "content/data/LevelLayout.h"
#include "engine/core/Prefab.h"
#include "engine/core/Vector3.h"

namespace engine {
class Transform;
}

namespace Game::Scripts {
class CafeCustomerManager;
}

namespace Game::Content::Prefabs {

// The reward pizza the gold-pizza offer lays on its tray; the level's object pool lists it.
const engine::Prefab& GoldPizzaItem();

void GoldPizza(const Placement& p, engine::Transform* parent);
// Its `levels` name the buildings whose purchase raises it to level 2 and 3.
void MoneyBag(const Placement& p, engine::Transform* parent);
// The offer with the factory's super worker and its stack.
void SuperWorker(const Placement& p, engine::Transform* parent);
void VehicleOffer(const Placement& p, engine::Transform* parent);

// The café's vacuum-robot offer at `at`, its robot parked at `robotStart` driving the café's robot
// destinations, linked as the café manager's vacuumer.
void VacuumRobot(Scripts::CafeCustomerManager& cafe, const engine::Vector3& at, const engine::Vector3& robotStart,
                 engine::Transform* root);

}  // namespace Game::Content::Prefabs
