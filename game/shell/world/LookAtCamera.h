#pragma once
// A placed component that does nothing; its camera field stays for the scenes that set it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game::Scripts {

class LookAtCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> cameraPosition;
};

}  // namespace Game::Scripts
