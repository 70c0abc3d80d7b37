/*
 * Builds the walled test level and walks a bare Detour crowd back and forth across it. The
 * constructor bakes the mesh, sets up the crowd and sends each agent from its home to its far
 * point. Each Frame then turns round the agents that have arrived before it updates the crowd, so
 * new targets are taken up in that same update.
 */
#include "bench/RawCrowd.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace zsbench {

std::vector<engine::NavMeshBuildSource> CrowdLevel() {
    using engine::NavMeshBuildSource;
    using engine::Quaternion;
    return {
        NavMeshBuildSource::Box({0, -0.1f, 0}, {40, 0.2f, 40}),
        NavMeshBuildSource::Box({-6, 1, -6}, {24, 2, 0.5f}, Quaternion::identity, NavMeshBuildSource::kNotWalkable),
        NavMeshBuildSource::Box({6, 1, 0}, {24, 2, 0.5f}, Quaternion::identity, NavMeshBuildSource::kNotWalkable),
        NavMeshBuildSource::Box({-6, 1, 6}, {24, 2, 0.5f}, Quaternion::identity, NavMeshBuildSource::kNotWalkable),
    };
}

engine::Vector3 CrowdHome(int i) {
    // Indices past kCrowdAgents start another row, one unit further in. Agent 4 stands at x -18 +
    // 1.44 = -16.56 and, as 4 % 3 is 1, at z -17.
    const int row = i / kCrowdAgents, k = i % kCrowdAgents;
    return {-18.0f + 0.36f * k, 0, -16.0f - (k % 3) + static_cast<float>(row)};
}
// Home with x and z negated, so the agents' ways cross in the middle.
engine::Vector3 CrowdAway(int i) {
    const int row = i / kCrowdAgents, k = i % kCrowdAgents;
    return {18.0f - 0.36f * k, 0, 16.0f + (k % 3) - static_cast<float>(row)};
}

RawCrowd::RawCrowd(int agents) {
    std::string error;
    engine::NavMeshBuilder::Build(CrowdLevel(), {}, baked, error);
    query = dtAllocNavMeshQuery();
    query->init(baked.mesh.get(), 2048);
    crowd = dtAllocCrowd();
    crowd->init(std::max(128, agents), 1.0f, baked.mesh.get());
    const unsigned char rings[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams p;
        // Slot 0 is itself rewritten on the first pass; later passes copy that and replace the
        // same four fields.
        std::memcpy(&p, crowd->getObstacleAvoidanceParams(0), sizeof(p));
        p.velBias = 0.5f;
        p.adaptiveDivs = rings[i][0];
        p.adaptiveRings = rings[i][1];
        p.adaptiveDepth = rings[i][2];
        crowd->setObstacleAvoidanceParams(i, &p);
    }
    // Fields not set below stay zero, including the filter type, which matches the filter 0 that
    // Send searches with.
    dtCrowdAgentParams params{};
    params.radius = 0.5f;
    params.height = 2.0f;
    params.maxAcceleration = 8.0f;
    params.maxSpeed = 3.5f;
    params.collisionQueryRange = 6.0f;
    params.pathOptimizationRange = 15.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // Picks the last row of rings, {7, 3, 3}.
    params.obstacleAvoidanceType = 3;
    for (int i = 0; i < agents; ++i) {
        float at[3] = {CrowdHome(i).x, CrowdHome(i).y, CrowdHome(i).z};
        index.push_back(crowd->addAgent(at, &params));
        toB.push_back(true);
        // Send reads index[i], so it must follow the push_back.
        Send(i, CrowdAway(i));
    }
}

RawCrowd::~RawCrowd() {
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
}

void RawCrowd::Send(int i, const engine::Vector3& target) {
    const float extents[3] = {2, 4, 2};
    float p[3] = {target.x, target.y, target.z}, nearest[3];
    dtPolyRef ref = 0;
    // If no polygon lies within the extents, ref stays 0 and the crowd refuses the request.
    query->findNearestPoly(p, extents, crowd->getFilter(0), &ref, nearest);
    crowd->requestMoveTarget(index[i], ref, nearest);
}

void RawCrowd::Frame() {
    for (int i = 0; i < static_cast<int>(index.size()); ++i) {
        const dtCrowdAgent* a = crowd->getAgent(index[i]);
        // Agents whose path is still being worked out are left alone, or they could be turned
        // round before setting off.
        if (a->targetState != DT_CROWDAGENT_TARGET_VALID) continue;
        const float* target = a->corridor.getTarget();
        float dx = target[0] - a->npos[0], dz = target[2] - a->npos[2];
        // Squared distance against 0.5 * 0.5, height ignored: offsets of 0.3 and 0.3 give 0.18,
        // which is an arrival.
        if (dx * dx + dz * dz > 0.25f) continue;
        toB[i] = !toB[i];
        Send(i, toB[i] ? CrowdAway(i) : CrowdHome(i));
    }
    crowd->update(kCrowdFrame, nullptr);
}

namespace {

void BM_RawDetourCrowd100Agents(benchmark::State& state) {
    RawCrowd raw;
    for (int i = 0; i < kCrowdWarmFrames; ++i) raw.Frame();
    for (auto _ : state) {
        raw.Frame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCrowdAgents);
}
BENCHMARK(BM_RawDetourCrowd100Agents);

}  // namespace

}  // namespace zsbench
