#include "engine/view/PrimitiveMeshes.h"

#include <cmath>

namespace engine {

namespace {

// How finely round shapes are cut: segments around, rings from pole to pole (even, so that a
// capsule's halves meet on a ring).
struct Detail {
    int segments;
    int rings;
};
constexpr Detail kFine{20, 10};
constexpr Detail kCoarse{10, 6};

// The index of a corner, shared by every triangle that meets there.
uint16_t Corner(TriangleMesh& mesh, Vector3 p) {
    for (size_t i = 0; i < mesh.vertices.size(); ++i)
        if (mesh.vertices[i] == p) return static_cast<uint16_t>(i);
    mesh.vertices.push_back(p);
    return static_cast<uint16_t>(mesh.vertices.size() - 1);
}

// Appends a triangle wound so that its normal agrees with `outward`.
void Add(TriangleMesh& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 outward) {
    Vector3 n = Vector3::Cross(b - a, c - a);
    if (Vector3::Dot(n, n) < 1e-12f) return;  // collapsed at a pole
    if (Vector3::Dot(n, outward) < 0.0f) std::swap(b, c);
    for (Vector3 p : {a, b, c}) mesh.indices.push_back(Corner(mesh, p));
}

void AddQuad(TriangleMesh& mesh, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, Vector3 outward) {
    Add(mesh, p0, p1, p2, outward);
    Add(mesh, p0, p2, p3, outward);
}

Vector3 Around(float angle, float radius, float y) { return {radius * std::cos(angle), y, radius * std::sin(angle)}; }

TriangleMesh Cube() {
    TriangleMesh mesh;
    const Vector3 axes[3] = {Vector3::right, Vector3::up, Vector3::forward};
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {0.5f, -0.5f}) {
            Vector3 n = axes[axis] * side;
            Vector3 u = axes[(axis + 1) % 3] * 0.5f, v = axes[(axis + 2) % 3] * 0.5f;
            AddQuad(mesh, n - u - v, n + u - v, n + u + v, n - u + v, n);
        }
    return mesh;
}

// Rings of a sphere of `radius` between polar angles; the upper half sits `lift` up, the lower half
// `lift` down (a capsule's two caps).
void SphereBand(TriangleMesh& mesh, float radius, float lift, Detail detail) {
    const int kRings = detail.rings, kSegments = detail.segments;
    const float pi = 3.14159265f;
    for (int i = 0; i < kRings; ++i) {
        float t0 = pi * static_cast<float>(i) / kRings, t1 = pi * static_cast<float>(i + 1) / kRings;
        // A capsule's rings never straddle the equator, since kRings is even.
        float y = i < kRings / 2 ? lift : -lift;
        for (int j = 0; j < kSegments; ++j) {
            float p0 = 2.0f * pi * static_cast<float>(j) / kSegments,
                  p1 = 2.0f * pi * static_cast<float>(j + 1) / kSegments;
            auto at = [&](float t, float p) {
                return Vector3(radius * std::sin(t) * std::cos(p), radius * std::cos(t) + y,
                               radius * std::sin(t) * std::sin(p));
            };
            Vector3 a = at(t0, p0), b = at(t0, p1), c = at(t1, p1), d = at(t1, p0);
            Vector3 centre(0.0f, y, 0.0f);
            Vector3 out = (a + b + c + d) * 0.25f - centre;
            Add(mesh, a, b, c, out);
            Add(mesh, a, c, d, out);
        }
    }
}

// The side of a tube of radius 0.5 from y = -half to y = half.
void Tube(TriangleMesh& mesh, float half, Detail detail) {
    const int kSegments = detail.segments;
    const float pi = 3.14159265f;
    for (int j = 0; j < kSegments; ++j) {
        float p0 = 2.0f * pi * static_cast<float>(j) / kSegments,
              p1 = 2.0f * pi * static_cast<float>(j + 1) / kSegments;
        Vector3 out = Around((p0 + p1) * 0.5f, 1.0f, 0.0f);
        AddQuad(mesh, Around(p0, 0.5f, -half), Around(p1, 0.5f, -half), Around(p1, 0.5f, half), Around(p0, 0.5f, half),
                out);
    }
}

TriangleMesh Sphere(Detail detail) {
    TriangleMesh mesh;
    SphereBand(mesh, 0.5f, 0.0f, detail);
    return mesh;
}

TriangleMesh Cylinder(Detail detail) {
    const int kSegments = detail.segments;
    TriangleMesh mesh;
    Tube(mesh, 1.0f, detail);
    const float pi = 3.14159265f;
    for (float y : {1.0f, -1.0f})
        for (int j = 0; j < kSegments; ++j) {
            float p0 = 2.0f * pi * static_cast<float>(j) / kSegments,
                  p1 = 2.0f * pi * static_cast<float>(j + 1) / kSegments;
            Add(mesh, Vector3(0.0f, y, 0.0f), Around(p0, 0.5f, y), Around(p1, 0.5f, y), Vector3(0.0f, y, 0.0f));
        }
    return mesh;
}

TriangleMesh Capsule(Detail detail) {
    TriangleMesh mesh;
    Tube(mesh, 0.5f, detail);
    SphereBand(mesh, 0.5f, 0.5f, detail);
    return mesh;
}

TriangleMesh Quad() {
    TriangleMesh mesh;
    mesh.closed = false;
    AddQuad(mesh, {-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, Vector3::back);
    return mesh;
}

}  // namespace

const TriangleMesh& PrimitiveMeshes::For(PrimitiveShape shape, bool coarse) {
    static const TriangleMesh none, cube = Cube(), quad = Quad();
    static const TriangleMesh sphere[2] = {Sphere(kFine), Sphere(kCoarse)};
    static const TriangleMesh cylinder[2] = {Cylinder(kFine), Cylinder(kCoarse)};
    static const TriangleMesh capsule[2] = {Capsule(kFine), Capsule(kCoarse)};
    switch (shape) {
        case PrimitiveShape::Cube:
            return cube;
        case PrimitiveShape::Sphere:
            return sphere[coarse];
        case PrimitiveShape::Cylinder:
            return cylinder[coarse];
        case PrimitiveShape::Capsule:
            return capsule[coarse];
        case PrimitiveShape::Quad:
            return quad;
        case PrimitiveShape::None:
            break;
    }
    return none;
}

}  // namespace engine
