/*
 * Turns boxes and triangle meshes into one shared triangle list. The factories only record a shape
 * with its transform and area; AppendTriangles does the geometry later, adding to whatever the
 * output lists already hold, so sources can be appended one after another. Bad mesh indices are
 * therefore reported there, not when the source is made.
 */
#include "engine/navigation/NavMeshBuildSource.h"

#include <utility>

namespace engine {
namespace {

// Corner i of the unit box has x, y, z from bits 0, 1, 2. Each face lists its corners going round.
struct Face {
    int corners[4];
    Vector3 normal;
};
constexpr Face kFaces[6] = {
    {{0, 2, 6, 4}, {-1, 0, 0}}, {{1, 3, 7, 5}, {1, 0, 0}},  {{0, 1, 5, 4}, {0, -1, 0}},
    {{2, 3, 7, 6}, {0, 1, 0}},  {{0, 1, 3, 2}, {0, 0, -1}}, {{4, 5, 7, 6}, {0, 0, 1}},
};

}  // namespace

NavMeshBuildSource NavMeshBuildSource::Box(const Vector3& center, const Vector3& size, const Quaternion& rotation,
                                           int area) {
    NavMeshBuildSource s;
    s.shape = NavMeshBuildSourceShape::Box;
    // The matrix has unit scale because AppendTriangles applies size to the corners itself;
    // scaling here too would count it twice.
    s.transform = Matrix4x4::TRS(center, rotation, Vector3::one);
    s.size = size;
    s.area = area;
    return s;
}

NavMeshBuildSource NavMeshBuildSource::Mesh(std::vector<Vector3> vertices, std::vector<int> indices,
                                            const Matrix4x4& transform, int area) {
    NavMeshBuildSource s;
    s.shape = NavMeshBuildSourceShape::Mesh;
    s.transform = transform;
    s.vertices = std::move(vertices);
    s.indices = std::move(indices);
    s.area = area;
    return s;
}

bool NavMeshBuildSource::AppendTriangles(std::vector<Vector3>& outVertices, std::vector<int>& outIndices,
                                         const char*& error) const {
    // Shifts this source's own indices past the vertices already present: with 8 there, local
    // index 2 is written as 10.
    const int base = static_cast<int>(outVertices.size());
    if (shape == NavMeshBuildSourceShape::Box) {
        for (int i = 0; i < 8; ++i) {
            // Corner 5 is binary 101, so it starts at (0.5, -0.5, 0.5).
            Vector3 local{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
            outVertices.push_back(transform.MultiplyPoint3x4(Vector3::Scale(local, size)));
        }
        for (const Face& f : kFaces) {
            const Vector3& a = outVertices[base + f.corners[0]];
            const Vector3& b = outVertices[base + f.corners[1]];
            const Vector3& c = outVertices[base + f.corners[2]];
            // Wind each face so that the builder sees its normal pointing out of the box.
            bool flip = Vector3::Dot(Vector3::Cross(b - a, c - a), transform.MultiplyVector(f.normal)) < 0.0f;
            int q[4] = {f.corners[0], f.corners[1], f.corners[2], f.corners[3]};
            // Reverses the loop but keeps the first corner and the diagonal: {0, 2, 6, 4} becomes
            // {0, 4, 6, 2}.
            if (flip) std::swap(q[1], q[3]);
            for (int t : {q[0], q[1], q[2], q[0], q[2], q[3]}) outIndices.push_back(base + t);
        }
        return true;
    }
    // Both checks come before any append, so a rejected mesh leaves the output lists as they were.
    if (indices.size() % 3 != 0) {
        error = "a mesh source needs three indices per triangle";
        return false;
    }
    const int count = static_cast<int>(vertices.size());
    for (int index : indices) {
        if (index < 0 || index >= count) {
            error = "a mesh source has an index outside its vertices";
            return false;
        }
    }
    for (const Vector3& v : vertices) outVertices.push_back(transform.MultiplyPoint3x4(v));
    for (int index : indices) outIndices.push_back(base + index);
    return true;
}

}  // namespace engine
