/*
 * Reports a trail's bounds as a zero-size box at its transform's position.
 */
#include "engine/core/rendering/TrailRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

Bounds TrailRenderer::bounds() const { return Bounds(transform()->position(), Vector3::zero); }

}  // namespace engine
