/*
 * Looks up the navigation world through NavMeshWorld::Get() on every call and hands its result
 * back unchanged, so nothing is cached here and the calls share state only through that world.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavMeshWorld.h"

namespace engine {

bool NavMesh::Build(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& settings) {
    return NavMeshWorld::Get().Build(sources, settings);
}

void NavMesh::Clear() { NavMeshWorld::Get().Clear(); }

bool NavMesh::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance) {
    return NavMeshWorld::Get().SamplePosition(point, hit, maxDistance);
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) {
    return NavMeshWorld::Get().CalculatePath(from, to, path);
}

}  // namespace engine
