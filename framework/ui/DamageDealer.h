#pragma once
// Combat sample: what an object hurts a UnitHealth by on contact.
#include "engine/core/Behaviour.h"

namespace ZorvStudio {

class DamageDealer : public engine::Behaviour {
public:
    float damageAmount = 0.0f;
};

}  // namespace ZorvStudio
