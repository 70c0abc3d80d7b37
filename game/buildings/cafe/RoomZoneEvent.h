#pragma once
// Switches a room zone's collider on (bound to the café's unlock).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"

namespace Game::Scripts {

class RoomZoneEvent : public engine::Behaviour {
public:
    engine::Ref<engine::BoxCollider> myCollider;

    void EnableCollider() {
        if (engine::BoxCollider* c = myCollider.Get()) c->SetEnabled(true);
    }
};

}  // namespace Game::Scripts
