#pragma once
// One piece of a level's geometry handed to the navigation mesh builder: a box or a triangle mesh,
// placed by a matrix, walkable (floors, ramps) or not (walls, static obstacles). Game code turns its
// floors and static colliders into these.
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

enum class NavMeshBuildSourceShape { Box, Mesh };

struct NavMeshBuildSource {
    // Area 0 is walkable where the surface is flat enough; area 1 is never walkable and carves its
    // footprint (the convex hull seen from above) out of the surfaces under and around it.
    static constexpr int kWalkable = 0;
    static constexpr int kNotWalkable = 1;

    NavMeshBuildSourceShape shape = NavMeshBuildSourceShape::Box;
    Matrix4x4 transform = Matrix4x4::identity;
    Vector3 size = Vector3::one;    // a box's full size, before the transform
    std::vector<Vector3> vertices;  // a mesh, before the transform
    // Three per triangle, wound clockwise seen from the side that can be walked on, as the engine's
    // left-handed meshes are.
    std::vector<int> indices;
    int area = kWalkable;

    static NavMeshBuildSource Box(const Vector3& center, const Vector3& size,
                                  const Quaternion& rotation = Quaternion::identity, int area = kWalkable);
    static NavMeshBuildSource Mesh(std::vector<Vector3> vertices, std::vector<int> indices,
                                   const Matrix4x4& transform = Matrix4x4::identity, int area = kWalkable);

    // Appends the world-space triangles; false (with the reason) for a malformed mesh.
    bool AppendTriangles(std::vector<Vector3>& outVertices, std::vector<int>& outIndices, const char*& error) const;
};

}  // namespace engine
