#pragma once
// Pieces shared by the café tests: a player hub with an income factor of 1.5, and the money
// pickup template (with a collider, and a plain and a gold look when given).
#include <memory>

#include "engine/core/rendering/Material.h"
#include "engine/core/rendering/Renderer.h"
#include "game/carrying/items/SimpleItem.h"
#include "tests/support/game/FakePlayerHub.h"

#include "BuildingTestSupport.h"

namespace building_testing {

// A visible, moving player's hub earning half as much again.
class IncomeHub : public game_testing::FakePlayerHub {
public:
    IncomeHub() {
        playerStopped = false;
        multiplier = 1.5f;
    }
};

inline engine::Prefab PickupTemplate(std::shared_ptr<Currency> money, std::shared_ptr<engine::Material> plain = nullptr,
                                     std::shared_ptr<engine::Material> gold = nullptr) {
    return engine::Prefab{"money pickup", [money, plain, gold](engine::Transform* parent) {
                              engine::GameObject* go = engine::GameObject::Create("money pickup", parent);
                              auto* item = go->AddComponent<SimpleItem>();
                              item->currency = money;
                              item->folder = engine::GameObject::Create("folder", go->transform())->transform();
                              item->collider = go->AddComponent<engine::BoxCollider>();
                              if (plain) {
                                  item->modelRenderer = go->AddComponent<engine::MeshRenderer>();
                                  item->defaultMaterial = plain;
                                  item->goldMaterial = gold;
                                  item->UseNormalModel(true);
                              }
                              return go;
                          }};
}

}  // namespace building_testing
