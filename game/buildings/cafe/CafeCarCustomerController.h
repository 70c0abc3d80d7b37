#pragma once
// The road of car customers who drive to the café: it spawns only once the café is open.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/characters/customers/CustomerRoad.h"

namespace Game::Scripts {

class CafeCarCustomerController : public engine::Behaviour {
public:
    engine::Ref<CustomerRoad> customerRoad;
    std::vector<engine::Ref<engine::GameObject>> openerObjects;

    void Start() override;
    void OnCafeUnlocked() { SetOpen(true); }

private:
    void SetOpen(bool open);
};

}  // namespace Game::Scripts
