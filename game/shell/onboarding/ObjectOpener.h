#pragma once
// A marker that designers may put on an object the tutorial reveals. It holds no data and does
// nothing of its own: the tutorial's opener groups do the revealing.
#include "engine/core/Behaviour.h"

namespace Game::Scripts {

class ObjectOpener : public engine::Behaviour {
public:
    void Start() override {}
};

}  // namespace Game::Scripts
