/*
 * Builds the primitive meshes and hands them out as shared read-only objects. Each mesh carries a
 * shape, a name and local bounds but no vertices. The table is filled on the first request, and
 * later requests index it by the shape's enum value.
 */
#include "engine/core/rendering/Mesh.h"

#include <array>

namespace engine {

namespace {

std::shared_ptr<const Mesh> MakePrimitive(PrimitiveShape shape) {
    auto mesh = std::make_shared<Mesh>();
    mesh->shape = shape;
    switch (shape) {
        case PrimitiveShape::Cube:
            mesh->name = "Cube";
            mesh->bounds = Bounds(Vector3::zero, Vector3::one);
            break;
        case PrimitiveShape::Sphere:
            mesh->name = "Sphere";
            mesh->bounds = Bounds(Vector3::zero, Vector3::one);
            break;
        case PrimitiveShape::Cylinder:
            mesh->name = "Cylinder";
            // Bounds take a centre and a full size, so this box runs from -1 to 1 in y and from
            // -0.5 to 0.5 in x and z.
            mesh->bounds = Bounds(Vector3::zero, Vector3(1, 2, 1));
            break;
        case PrimitiveShape::Capsule:
            mesh->name = "Capsule";
            mesh->bounds = Bounds(Vector3::zero, Vector3(1, 2, 1));
            break;
        case PrimitiveShape::Quad:
            mesh->name = "Quad";
            // A quad is flat, so its box has no depth in z.
            mesh->bounds = Bounds(Vector3::zero, Vector3(1, 1, 0));
            break;
        case PrimitiveShape::None:
            mesh->name = "None";
            break;
    }
    return mesh;
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveShape shape) {
    // The built-in meshes are read-only assets: one per shape for the process, shared by every
    // filter that shows it, so a model built at run time makes none.
    static const std::array<std::shared_ptr<const Mesh>, 6> meshes = {
        MakePrimitive(PrimitiveShape::None),    MakePrimitive(PrimitiveShape::Cube),
        MakePrimitive(PrimitiveShape::Sphere),  MakePrimitive(PrimitiveShape::Cylinder),
        MakePrimitive(PrimitiveShape::Capsule), MakePrimitive(PrimitiveShape::Quad)};
    // The enum value is the index, so the table must list the shapes in enum order: Cube is 1 and
    // Quad is 5. A value outside the table gets a new, uncached mesh.
    const auto index = static_cast<size_t>(shape);
    return index < meshes.size() ? meshes[index] : MakePrimitive(shape);
}

}  // namespace engine
