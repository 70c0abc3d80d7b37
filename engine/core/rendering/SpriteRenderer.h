#pragma once
// Draws one sprite on its object, facing the camera; the box is its transform's scale around
// the position (a sprite is one unit square).
#include "engine/core/rendering/Renderer.h"
#include "engine/core/rendering/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    Sprite sprite;
    bool flipX = false;
    bool flipY = false;

    Bounds bounds() const override;
};

}  // namespace engine
