#pragma once
// A template customer the game never places: walks to its target at start, and is destroyed on
// touching a "DestroyZone"; its per-frame logic does nothing.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/characters/brains/CharacterBrainBase.h"

namespace Game::Scripts {

enum class CustomerState { Bring = 0, Drop = 1, Wait = 2, Collect = 3, Destroy = 4 };

class AICustomerBrain : public CharacterBrainBase {
public:
    engine::Ref<engine::Transform> target;
    CustomerState customerState = CustomerState::Collect;
    engine::Ref<engine::Transform> destroyZone;
    std::vector<engine::Ref<engine::GameObject>> waitZones;
    engine::Ref<engine::GameObject> customerPizzaRequest;
    engine::Ref<engine::GameObject> customerDrinkRequest;

    void InitProperties() override;
    void Logic() override {}
    void Movement() override { WalkTo(target.Get()); }
    void FindTarget() { Movement(); }
    bool IsDestinationReach() { return IsDestinationReachWith(0.0f); }
    // Advances the state (no caller in the game).
    void CheckCustomerSituation();
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCharacterLevelUpgrade(const CharacterItemPtr& item) override;
};

}  // namespace Game::Scripts
