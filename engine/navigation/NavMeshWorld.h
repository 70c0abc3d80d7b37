#pragma once
// The current engine's navigation: the baked mesh, its queries, and the crowd that moves the agents.
// Runs after every Update; with a scaled frame time of 0 nothing moves.
#include <memory>
#include <vector>

#include <recastnavigation/DetourNavMesh.h>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Vector3.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshBuildSource.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"

class dtCrowd;
class dtNavMeshQuery;

namespace engine {

class Engine;
class NavMeshAgent;

class NavMeshWorld : public Subsystem {
public:
    explicit NavMeshWorld(Engine& engine);
    ~NavMeshWorld() override;

    // The current engine's world, made on first use.
    static NavMeshWorld& Get();

    // Replaces the mesh; agents are placed again on the new one and keep their destinations.
    // On failure the old mesh stays and the reason is logged.
    bool Build(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& settings = {});
    void Clear();
    bool hasMesh() const { return _baked.mesh != nullptr; }
    const NavMeshBuildSettings& settings() const { return _settings; }

    bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance) const;
    // True for a complete or partial path.
    bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) const;

    uint32_t stages() const override { return static_cast<uint32_t>(FrameStage::Update); }
    void Run(FrameStage stage) override;

    // ---- used by agents ----
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    // Puts (or puts again) an agent in the crowd at the mesh point nearest to `at`; false, with the
    // agent left as it was, when no mesh point is close.
    bool PlaceAgent(NavMeshAgent& agent, const Vector3& at);
    // Sends a placed agent to the mesh point nearest to `target`, anywhere on the mesh.
    bool RequestMove(NavMeshAgent& agent, const Vector3& target, Vector3& onMesh);
    dtCrowd* crowd() const { return _crowd.get(); }
    size_t agentCount() const { return _agents.size(); }

private:
    struct CrowdDeleter {
        void operator()(dtCrowd* crowd) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };

    bool FindNearest(const Vector3& point, const Vector3& halfExtents, dtPolyRef& ref, Vector3& nearest) const;
    bool FindNearestAnywhere(const Vector3& point, dtPolyRef& ref, Vector3& nearest) const;
    Vector3 PlacementExtents(const NavMeshAgent& agent) const;
    // A fresh crowd on the current mesh, with every registered agent placed again.
    void ResetCrowd(int capacity);
    bool MakeCrowd(int capacity);
    int AddToCrowd(NavMeshAgent& agent, const Vector3& onMesh);

    NavMeshBuildSettings _settings;
    BakedNavMesh _baked;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> _query;
    std::unique_ptr<dtCrowd, CrowdDeleter> _crowd;
    int _crowdCapacity = 0;
    std::vector<Ref<NavMeshAgent>> _agents;  // in the order they were enabled
    std::vector<Ref<NavMeshAgent>> _walk;
};

}  // namespace engine
