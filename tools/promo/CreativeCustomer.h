#pragma once
// A customer model the recording set can put on camera: its looks and its animator.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/characters/customers/CustomerAnimator.h"
#include "game/characters/customers/RandomCustomer.h"

namespace Game::Scripts {

class CreativeCustomer : public engine::Behaviour {
public:
    std::vector<engine::Ref<RandomCustomer>> randomCustomers;
    engine::Ref<CustomerAnimator> customerAnimator;

    void Init() {}
};

}  // namespace Game::Scripts
