#pragma once
// Resets its object's local scale to one at start.
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace Game::Scripts {

class VectorOneSettler : public engine::Behaviour {
public:
    void Start() override { transform()->SetLocalScale(engine::Vector3::one); }
};

}  // namespace Game::Scripts
