#pragma once
// What the customer looks call in the layers above them.
#include "engine/core/Transform.h"

namespace engine {
class Animator;
}

namespace Game::Scripts {

// A seasonal customer model: found on its pooled copy, attached to the customer it dresses.
class IHalloweenCharacter {
public:
    virtual ~IHalloweenCharacter() = default;
    virtual engine::Animator* animator() const = 0;
    virtual void Init(engine::Transform& customer) = 0;
};

}  // namespace Game::Scripts
