/*
 * Decides whether a renderer counts as visible and computes a mesh's world-space box.
 */
#include "engine/core/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"

namespace engine {

bool Renderer::isVisible() const { return enabled && gameObject() && gameObject()->activeInHierarchy(); }

Bounds MeshRenderer::bounds() const {
    auto* filter = GetComponent<MeshFilter>();
    // Without a mesh the box is a point at the object's position.
    if (!filter || !filter->mesh) return Bounds(transform()->position(), Vector3::zero);
    // The world box around the local box's eight corners.
    const Bounds& local = filter->mesh->bounds;
    Vector3 min = local.min(), max = local.max();
    // Starts from a real corner, so the box never stretches to an unrelated point.
    Bounds world(transform()->TransformPoint(min), Vector3::zero);
    // Bits of i pick max or min per axis: 5 is max x, min y, max z. Corner 0 is already in.
    for (int i = 1; i < 8; ++i) {
        Vector3 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
        world.Encapsulate(transform()->TransformPoint(corner));
    }
    return world;
}

}  // namespace engine
