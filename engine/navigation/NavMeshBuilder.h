#pragma once
// Bakes level geometry into a single-tile Detour navigation mesh with Recast.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshBuildSource.h"

class dtNavMesh;

namespace engine {

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshHandle = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

struct BakedNavMesh {
    NavMeshHandle mesh;
    Vector3 boundsMin;
    Vector3 boundsMax;
};

class NavMeshBuilder {
public:
    // A mesh with no polygons in it is a failure too: nothing could be walked on.
    static bool Build(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& settings,
                      BakedNavMesh& out, std::string& error);
    // Empty when the settings can be baked with, else what is wrong with them.
    static std::string CheckSettings(const NavMeshBuildSettings& settings);
};

}  // namespace engine
