#pragma once
// Hides the listed renderers that stand just in front of the player along the depth axis
// (between 0 and `offset` below the player's z), so they do not cover the chef.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/rendering/Renderer.h"

namespace Game::Scripts {

class MaterialFadeController : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Renderer>> renderers;
    float offset = 5.0f;

    // Takes the player from the current level's player references.
    void Start() override;
    // True enables every listed renderer; false disables those close in front of the player.
    void SetVisibleMaterials(bool state);

    engine::Ref<engine::Transform> _playerTransform;
};

}  // namespace Game::Scripts
