#pragma once
// A crafter whose belt texture scrolls while it works.
#include "engine/core/rendering/Renderer.h"
#include "game/buildings/Crafter.h"

namespace Game::Scripts {

class TileMachine : public Crafter {
public:
    engine::Ref<engine::Renderer> tileRenderer;
    float offsetSpeed = 5.0f;

    void Update() override;
};

}  // namespace Game::Scripts
