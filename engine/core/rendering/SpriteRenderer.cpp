/*
 * Gives a sprite a flat world box from its position and scale; absolute values keep the size
 * positive under a negative scale.
 */
#include "engine/core/rendering/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Bounds SpriteRenderer::bounds() const {
    Vector3 scale = transform()->lossyScale();
    return Bounds(transform()->position(), Vector3(std::abs(scale.x), std::abs(scale.y), 0.0f));
}

}  // namespace engine
