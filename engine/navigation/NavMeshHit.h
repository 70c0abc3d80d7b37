#pragma once
// The answer of a navigation mesh query: the point found on the mesh and how far it was.
#include "engine/core/Mathf.h"
#include "engine/core/Vector3.h"

namespace engine {

struct NavMeshHit {
    Vector3 position;
    float distance = Mathf::Infinity;
    bool hit = false;
};

}  // namespace engine
