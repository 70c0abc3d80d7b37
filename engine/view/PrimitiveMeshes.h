#pragma once
// The triangles drawn for each primitive shape, sized as the built-in primitives: a unit cube, a
// sphere of diameter 1, a cylinder and a capsule of radius 0.5 and height 2, a unit quad facing -z.
// Closed shapes wind every triangle outwards (cross(b - a, c - a) points out), so back faces can be
// skipped; the quad is seen from both sides.
#include <cstdint>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/core/rendering/Mesh.h"

namespace engine {

struct TriangleMesh {
    std::vector<Vector3> vertices;
    std::vector<uint16_t> indices;  // three per triangle
    bool closed = true;
};

class PrimitiveMeshes {
public:
    // Built once; an empty mesh for None. The coarse round shapes have fewer facets, for objects
    // that cover few pixels.
    static const TriangleMesh& For(PrimitiveShape shape, bool coarse = false);
};

}  // namespace engine
