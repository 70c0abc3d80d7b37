#pragma once
// The stamp pressed on a claimed day's tile: shown over the tile while its animation plays.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace Game::Scripts {

class StampController : public engine::Behaviour {
public:
    engine::Vector3 offset = engine::Vector3::zero;

    void Awake() override { gameObject()->SetActive(false); }
    void PlayAnim(engine::Transform* destination) {
        if (destination) transform()->SetPosition(destination->position() + offset);
        gameObject()->SetActive(true);
    }
    // The event at the end of the stamp's animation.
    void OnAnimationEnd() { gameObject()->SetActive(false); }
};

}  // namespace Game::Scripts
