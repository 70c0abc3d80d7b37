#pragma once
// Holds the mesh its object's renderer draws.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/rendering/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    std::shared_ptr<const Mesh> mesh;
};

}  // namespace engine
