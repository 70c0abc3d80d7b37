#pragma once
// Static front of the current engine's navigation world, as scripts call it.
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshBuildSource.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

class NavMesh {
public:
    static bool Build(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& settings = {});
    static void Clear();
    // The nearest mesh point within maxDistance of the point.
    static bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance);
    // A path from near `from` to the mesh point nearest `to`; true when complete or partial.
    static bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path);
};

}  // namespace engine
