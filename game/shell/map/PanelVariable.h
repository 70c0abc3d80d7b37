#pragma once
// One of the map's side panels with where it shows and where it hides.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace Game::Scripts {

struct PanelVariable {
    engine::Ref<engine::Transform> tr;
    engine::Vector3 showPos;
    engine::Vector3 hidePos;
};

}  // namespace Game::Scripts
