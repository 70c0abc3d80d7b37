#include "engine/core/rendering/Mesh.h"

namespace engine {

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveShape shape) {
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
            mesh->bounds = Bounds(Vector3::zero, Vector3(1, 2, 1));
            break;
        case PrimitiveShape::Capsule:
            mesh->name = "Capsule";
            mesh->bounds = Bounds(Vector3::zero, Vector3(1, 2, 1));
            break;
        case PrimitiveShape::Quad:
            mesh->name = "Quad";
            mesh->bounds = Bounds(Vector3::zero, Vector3(1, 1, 0));
            break;
        case PrimitiveShape::None:
            mesh->name = "None";
            break;
    }
    return mesh;
}

}  // namespace engine
