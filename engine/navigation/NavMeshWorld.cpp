/*
 * Keeps the baked mesh, the query that searches it and the crowd that moves agents over it. Query
 * and crowd point into the mesh, so they are dropped or replaced before it goes. An agent's index
 * belongs to one crowd, so whenever the crowd is remade the agents are unplaced and added again.
 * Each frame, agents still waiting are placed, and the crowd is stepped once between the agents'
 * BeforeStep and AfterStep calls.
 */
#include "engine/navigation/NavMeshWorld.h"

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"

// Sections: mesh and queries, the crowd, agents, the frame.

namespace engine {
namespace {

// Search nodes per query. A search that runs out of them yields a path to the nearest polygon it
// reached, which CalculatePath reports as partial.
constexpr int kQueryNodes = 2048;
// Limits both the polygons and the corners of one path. A longer route is cut off at its far end
// and counts as partial.
constexpr int kMaxPathPolys = 256;
constexpr int kInitialCrowd = 64;

// Lends a Vector3 to Detour as a float array. It has to be a named local that outlives the call
// using v.
struct DtPoint {
    float v[3];
    explicit DtPoint(const Vector3& p) : v{p.x, p.y, p.z} {}
};
Vector3 FromDt(const float* p) { return {p[0], p[1], p[2]}; }

// Every polygon carries flag 1, which the default filter accepts.
const dtQueryFilter& AllAreas() {
    // Made once and shared by the queries here, so it must stay unchanged.
    static const dtQueryFilter filter;
    return filter;
}

}  // namespace

void NavMeshWorld::CrowdDeleter::operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
void NavMeshWorld::QueryDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

NavMeshWorld::NavMeshWorld(Engine&) {}

// Members go in reverse order of declaration: the crowd and the query before the mesh they point
// into.
NavMeshWorld::~NavMeshWorld() = default;

NavMeshWorld& NavMeshWorld::Get() {
    Engine* e = Engine::Current();
    assert(e && "navigation needs a running engine");
    return e->GetSubsystem<NavMeshWorld>();
}

// ---------------------------------------------------------------- mesh and queries

bool NavMeshWorld::Build(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& settings) {
    // Mesh and query are both made in locals first, so a failure up to that point leaves the old
    // mesh working.
    BakedNavMesh baked;
    std::string error;
    if (!NavMeshBuilder::Build(sources, settings, baked, error)) {
        Log::Error(StrCat("NavMesh::Build failed: ", error, "."));
        return false;
    }
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(baked.mesh.get(), kQueryNodes))) {
        Log::Error("NavMesh::Build failed: could not make a query for the new mesh.");
        return false;
    }
    _crowd.reset();  // it points into the old mesh
    _query = std::move(query);
    // Releases the old mesh, which nothing points into any more.
    _baked = std::move(baked);
    // Has to precede ResetCrowd, which sizes the new crowd from these settings. A capacity that
    // has grown is kept. If the crowd can't be made, queries still work on the new mesh.
    _settings = settings;
    ResetCrowd(std::max(_crowdCapacity, kInitialCrowd));
    return true;
}

// Agents stay registered, so the next Build places them again.
void NavMeshWorld::Clear() {
    for (const Ref<NavMeshAgent>& ref : _agents)
        if (NavMeshAgent* a = ref.Get()) a->Unplaced();
    _crowd.reset();
    _query.reset();
    _baked = BakedNavMesh{};
}

// Searches a box of halfExtents around the point. Detour reports success with ref 0 when the box
// holds no polygon, so both are tested. nearest is written only on success.
bool NavMeshWorld::FindNearest(const Vector3& point, const Vector3& halfExtents, dtPolyRef& ref,
                               Vector3& nearest) const {
    ref = 0;
    if (!_query) return false;
    DtPoint center(point);
    DtPoint extents(halfExtents);
    float found[3];
    if (dtStatusFailed(_query->findNearestPoly(center.v, extents.v, &AllAreas(), &ref, found)) || ref == 0)
        return false;
    nearest = FromDt(found);
    return true;
}

bool NavMeshWorld::FindNearestAnywhere(const Vector3& point, dtPolyRef& ref, Vector3& nearest) const {
    if (FindNearest(point, {2.0f, 4.0f, 2.0f}, ref, nearest)) return true;
    // Far off: a box that reaches over the whole mesh.
    const Vector3 center = (_baked.boundsMin + _baked.boundsMax) * 0.5f;
    // The box is centred on the point, so per axis it needs the distance to the mesh's centre plus
    // half the mesh, and 1 to spare. For a mesh from 0 to 10 and a point at 30 that is 25 + 5 + 1
    // = 31, reaching from -1 to 61.
    const Vector3 half = (_baked.boundsMax - _baked.boundsMin) * 0.5f;
    Vector3 offset = point - center;
    Vector3 extents{std::fabs(offset.x) + half.x + 1.0f, std::fabs(offset.y) + half.y + 1.0f,
                    std::fabs(offset.z) + half.z + 1.0f};
    return FindNearest(point, extents, ref, nearest);
}

bool NavMeshWorld::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance) const {
    hit = NavMeshHit{};
    // Written this way round so that NaN is refused as well.
    if (!(maxDistance > 0.0f)) {
        Log::Warning("NavMesh::SamplePosition needs a maxDistance above 0.");
        return false;
    }
    dtPolyRef ref;
    Vector3 nearest;
    if (!FindNearest(point, {maxDistance, maxDistance, maxDistance}, ref, nearest)) return false;
    float distance = Vector3::Distance(point, nearest);
    // The search covers a box, whose corners lie beyond maxDistance: with a limit of 1, a point
    // 0.9 away on two axes is found but is about 1.27 off.
    if (distance > maxDistance) return false;
    hit = {nearest, distance, true};
    return true;
}

// The start has to be close to the mesh, while the end may be any distance off and is moved to the
// nearest mesh point. On the early returns the path stays empty and PathInvalid.
bool NavMeshWorld::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) const {
    path.ClearCorners();
    dtPolyRef startRef, endRef;
    Vector3 start, end;
    Vector3 near{std::max(1.0f, _settings.agentRadius * 2.0f), std::max(2.0f, _settings.agentHeight), 0.0f};
    near.z = near.x;
    if (!FindNearest(from, near, startRef, start) || !FindNearestAnywhere(to, endRef, end)) return false;
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    DtPoint s(start), e(end);
    dtStatus status = _query->findPath(startRef, endRef, s.v, e.v, &AllAreas(), polys, &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    // A route that stops short ends in some other polygon than the one asked for.
    const bool partial = polys[count - 1] != endRef || (status & DT_PARTIAL_RESULT);
    float last[3] = {e.v[0], e.v[1], e.v[2]};
    // Ends a partial path at the point of its last polygon nearest to the goal, so that the
    // straight path does not aim at a point outside its polygons.
    if (polys[count - 1] != endRef) _query->closestPointOnPoly(polys[count - 1], e.v, last, nullptr);
    float corners[kMaxPathPolys * 3];
    dtPolyRef cornerPolys[kMaxPathPolys];
    int cornerCount = 0;
    _query->findStraightPath(s.v, last, polys, count, corners, nullptr, cornerPolys, &cornerCount, kMaxPathPolys);
    for (int i = 0; i < cornerCount; ++i) {
        // Corners come from the coarse polygons: read their height off the detailed surface.
        float* c = &corners[i * 3];
        float height;
        // Detour gives the end corner a polygon of 0, so it skips this and keeps the height it
        // came with.
        if (cornerPolys[i] && dtStatusSucceed(_query->getPolyHeight(cornerPolys[i], c, &height))) c[1] = height;
        path.corners.push_back(FromDt(c));
    }
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return cornerCount > 0;
}

// ---------------------------------------------------------------- the crowd

bool NavMeshWorld::MakeCrowd(int capacity) {
    // The old crowd goes first, so after a failure there is none, and placing and moving agents
    // return false.
    _crowd.reset();
    if (!hasMesh()) return false;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd(dtAllocCrowd());
    // Twice the larger of the agent radius and 0.5: a radius of 0.3 gives 1, a radius of 0.8 gives
    // 1.6.
    const float maxRadius = std::max(_settings.agentRadius, 0.5f) * 2.0f;
    if (!crowd || !crowd->init(capacity, maxRadius, _baked.mesh.get())) {
        Log::Error("NavMeshWorld could not make its crowd; agents will stand still.");
        return false;
    }
    // The four avoidance qualities, from coarse to fine velocity sampling.
    const unsigned char rings[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams params;
        // Starts from slot 0 to fill the fields not set here. Slot 0 is itself changed in the
        // first pass, but the fields changed are set again in each pass.
        std::memcpy(&params, crowd->getObstacleAvoidanceParams(0), sizeof(params));
        params.velBias = 0.5f;
        params.adaptiveDivs = rings[i][0];
        params.adaptiveRings = rings[i][1];
        params.adaptiveDepth = rings[i][2];
        crowd->setObstacleAvoidanceParams(i, &params);
    }
    _crowd = std::move(crowd);
    _crowdCapacity = capacity;
    return true;
}

// Works in two passes: every agent's state is saved and its index given up before the crowd is
// replaced, then the agents are added to the new one.
void NavMeshWorld::ResetCrowd(int capacity) {
    struct Saved {
        NavMeshAgent* agent;
        Vector3 at;
        Vector3 velocity;
    };
    std::vector<Saved> saved;
    for (const Ref<NavMeshAgent>& ref : _agents) {
        NavMeshAgent* a = ref.Get();
        if (!a) continue;
        // Read from the agent and not from the crowd, which Build has already dropped by now.
        saved.push_back({a, a->isOnNavMesh() ? a->_position : a->transform()->position(), a->_velocity});
        a->Unplaced();
    }
    if (!MakeCrowd(capacity)) return;
    for (const Saved& s : saved) {
        NavMeshAgent& a = *s.agent;
        dtPolyRef ref;
        Vector3 onMesh;
        // Agents skipped here stay unplaced; Run tries the active ones again each frame.
        if (!a.isActiveAndEnabled() || !FindNearest(s.at, PlacementExtents(a), ref, onMesh)) continue;
        int index = AddToCrowd(a, onMesh);
        if (index < 0) continue;
        DtPoint velocity(s.velocity);
        // A newly added agent starts at rest, so its speed is put back to carry it on without a
        // stop.
        std::copy(velocity.v, velocity.v + 3, _crowd->getEditableAgent(index)->vel);
        a._velocity = s.velocity;
        Vector3 destination;
        // The new crowd knows no targets, and the old polygon refs may belong to a replaced mesh.
        // The point first asked for is therefore looked up again, and the path is dropped if that
        // fails.
        if (a._hasPath && !RequestMove(a, a._requested, destination)) a._hasPath = false;
        if (a._hasPath) a._destination = destination;
    }
}

// Needs a crowd. Returns -1 when it is full, without calling Placed.
int NavMeshWorld::AddToCrowd(NavMeshAgent& agent, const Vector3& onMesh) {
    dtCrowdAgentParams params;
    agent.FillParams(params, agent.AllowedSpeed());
    DtPoint at(onMesh);
    int index = _crowd->addAgent(at.v, &params);
    if (index >= 0) agent.Placed(index, onMesh, params.maxSpeed);
    return index;
}

// ---------------------------------------------------------------- agents

Vector3 NavMeshWorld::PlacementExtents(const NavMeshAgent& agent) const {
    // Radius 0.5 and height 3 give a box reaching 1 sideways and 3 up and down.
    float across = std::max(1.0f, agent.radius() * 2.0f);
    return {across, std::max(2.0f, agent.height()), across};
}

void NavMeshWorld::AddAgent(NavMeshAgent& agent) {
    Ref<NavMeshAgent> ref(&agent);
    // Adding an agent twice keeps one entry. Without a mesh it is only registered, and gets its
    // place later.
    if (std::find(_agents.begin(), _agents.end(), ref) == _agents.end()) _agents.push_back(ref);
    if (_crowd && !agent.isOnNavMesh()) PlaceAgent(agent, agent.transform()->position());
}

void NavMeshWorld::RemoveAgent(NavMeshAgent& agent) {
    // removeAgent needs the index, so it comes before Unplaced.
    if (_crowd && agent.isOnNavMesh()) _crowd->removeAgent(agent._crowdIndex);
    agent.Unplaced();
    std::erase(_agents, Ref<NavMeshAgent>(&agent));
}

bool NavMeshWorld::PlaceAgent(NavMeshAgent& agent, const Vector3& at) {
    dtPolyRef ref;
    Vector3 onMesh;
    // The mesh point is looked up before the agent leaves its old slot, so a miss changes nothing.
    if (!_crowd || !FindNearest(at, PlacementExtents(agent), ref, onMesh)) return false;
    if (agent.isOnNavMesh()) {
        _crowd->removeAgent(agent._crowdIndex);
        agent.Unplaced();
    }
    if (AddToCrowd(agent, onMesh) >= 0) return true;
    // Full: a crowd twice the size takes everyone again, then this agent where it was asked to go.
    ResetCrowd(_crowdCapacity * 2);
    // ResetCrowd may already have placed this agent at its old spot; the second call takes it out
    // and adds it at the new one. If no larger crowd could be made, this ends in false.
    return _crowd && PlaceAgent(agent, at);
}

// onMesh receives the point the agent is really sent to, which may differ from target.
bool NavMeshWorld::RequestMove(NavMeshAgent& agent, const Vector3& target, Vector3& onMesh) {
    dtPolyRef ref;
    if (!_crowd || !agent.isOnNavMesh() || !FindNearestAnywhere(target, ref, onMesh)) return false;
    DtPoint at(onMesh);
    return _crowd->requestMoveTarget(agent._crowdIndex, ref, at.v);
}

// ---------------------------------------------------------------- the frame

void NavMeshWorld::Run(FrameStage) {
    const float dt = Time::deltaTime();
    if (dt <= 0.0f || !_crowd) return;
    std::erase_if(_agents, [](const Ref<NavMeshAgent>& r) { return !r; });
    // Walks a copy, so agents added or removed during the callbacks don't disturb the loops.
    _walk = _agents;
    for (const Ref<NavMeshAgent>& ref : _walk) {
        NavMeshAgent* a = ref.Get();
        if (!a || !a->isActiveAndEnabled()) continue;
        // One enabled before the mesh existed, or placed too far from it, tries again each frame.
        if (!a->isOnNavMesh() && !PlaceAgent(*a, a->transform()->position())) continue;
        a->BeforeStep(*_crowd);
    }
    // Placing an agent can remake the crowd, and a failure there leaves none.
    if (!_crowd) return;
    _crowd->update(dt, nullptr);
    for (const Ref<NavMeshAgent>& ref : _walk) {
        NavMeshAgent* a = ref.Get();
        // Checked afresh, since an agent may have gone or lost its place since the first loop.
        if (a && a->isActiveAndEnabled() && a->isOnNavMesh()) a->AfterStep(*_crowd, dt);
    }
    _walk.clear();
}

}  // namespace engine
