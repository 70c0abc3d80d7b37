#pragma once
// Stretches its renderer's texture with the object's scale and the décor theme's tiling, so
// tiles keep their size on resized floors and walls.
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace Game::Scripts {

class MaterialTileRemapper : public engine::Behaviour {
public:
    bool useOffset = false;
    engine::Vector2 offset{0.0f, 0.0f};
    float tileMapMultiplier = 1.0f;

    void Start() override { Remap(); }
    void OnEnable() override { Remap(); }
    void Remap();
};

}  // namespace Game::Scripts
