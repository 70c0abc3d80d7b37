#pragma once
// The triangles drawn for each primitive shape, sized as the built-in primitives: a unit cube, a
// sphere of diameter 1, a cylinder and a capsule of radius 0.5 and height 2, a unit quad facing -z.
// Closed shapes wind every triangle outwards (cross(b - a, c - a) points out), so back faces can be
// skipped; the quad is seen from both sides.
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/core/Vector3.h"

namespace engine {

struct TriangleMesh {
    std::vector<Vector3> vertices;  // three per triangle
    bool closed = true;
};

class PrimitiveMeshes {
public:
    // Built once; an empty mesh for None.
    static const TriangleMesh& For(PrimitiveShape shape);
};

}  // namespace engine
