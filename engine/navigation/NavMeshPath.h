#pragma once
// A path over the navigation mesh: the corners of the straight walk from start to end.
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {

enum class NavMeshPathStatus {
    PathComplete,  // ends at the requested point (or the nearest point of the mesh to it)
    PathPartial,   // the end cannot be reached; the path goes as near as it can
    PathInvalid,   // no path: no mesh, or the start is off it
};

struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

}  // namespace engine
