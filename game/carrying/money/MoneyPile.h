#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace ZorvStudio::ArcadeIdleSystem {

// Designer data of a decorative money pile; nothing reads it.
class MoneyPile : public engine::Behaviour {
public:
    int amount = 3;
    engine::Ref<engine::Rigidbody> modelRigidbody;
    engine::Ref<engine::BoxCollider> modelCollider;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
