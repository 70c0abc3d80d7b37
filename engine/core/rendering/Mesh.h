#pragma once
// A mesh as the headless engine knows it: a primitive shape (what the picture draws) and its local bounds.
#include <memory>
#include <string>

#include "engine/core/Bounds.h"

namespace engine {

enum class PrimitiveShape { None, Cube, Sphere, Cylinder, Capsule, Quad };

struct Mesh {
    std::string name;
    PrimitiveShape shape = PrimitiveShape::None;
    Bounds bounds;  // in the mesh's own space

    // The unit primitives, sized as the original engine's built-in ones.
    static std::shared_ptr<const Mesh> Primitive(PrimitiveShape shape);
};

}  // namespace engine
