#pragma once
// A pick-up of the runner level: the player's touch adds its value to the manager's count of its
// type and removes it.
#include <memory>

#include "engine/core/Behaviour.h"
#include "templates/runner/CollectibleItem.h"

namespace Game::Scripts::Runner {

class Collectible : public engine::Behaviour {
public:
    static constexpr const char* kPlayerTag = "Player";

    CollectibleItem::Type type = CollectibleItem::Type::None;
    CollectibleItem::FactorType factorType = CollectibleItem::FactorType::None;
    int valueOfCollectible = 0;
    std::shared_ptr<CollectibleItem> collectableItem;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Game::Scripts::Runner
