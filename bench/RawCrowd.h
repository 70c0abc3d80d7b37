#pragma once
// The navigation anchor shared by the benchmarks: agents of a bare Detour crowd (100 unless told)
// shuttling between two rows across a walled 40 x 40 floor, each turning back when it arrives. The
// benchmark BM_RawDetourCrowd100Agents (RawCrowd.cpp) runs it; a benchmark program lists
// RawCrowd.cpp among its sources to get it, and the level benchmark sizes it to the level's agents.
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <vector>

#include "engine/core/Vector3.h"
#include "engine/navigation/NavMeshBuildSource.h"
#include "engine/navigation/NavMeshBuilder.h"

namespace zsbench {

constexpr int kCrowdAgents = 100;
constexpr float kCrowdFrame = 1.0f / 60.0f;
constexpr int kCrowdWarmFrames = 120;

// The floor with three staggered walls across it.
std::vector<engine::NavMeshBuildSource> CrowdLevel();
// Agent i starts in a row near one edge (rows of 100, a metre apart) and walks to its spot in a row near the other.
engine::Vector3 CrowdHome(int i);
engine::Vector3 CrowdAway(int i);

// The same crowd the engine's agents make, driven by hand.
struct RawCrowd {
    engine::BakedNavMesh baked;
    dtCrowd* crowd = nullptr;
    dtNavMeshQuery* query = nullptr;
    std::vector<int> index;
    std::vector<bool> toB;

    explicit RawCrowd(int agents = kCrowdAgents);
    ~RawCrowd();
    RawCrowd(const RawCrowd&) = delete;
    RawCrowd& operator=(const RawCrowd&) = delete;

    void Send(int i, const engine::Vector3& target);
    void Frame();
};

}  // namespace zsbench
