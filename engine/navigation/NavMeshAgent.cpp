#include "engine/navigation/NavMeshAgent.h"

#include <recastnavigation/DetourCrowd.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshWorld.h"

namespace engine {
namespace {

// Arrival when nearer than this, so an agent with no stopping distance still comes to rest.
constexpr float kArriveEpsilon = 0.01f;
// An arrived agent pushed this much further out than its stopping distance walks back.
constexpr float kResumeMargin = 0.1f;
// Detour's crowd finds neighbours (to steer round and to push out of overlaps) only among agents
// whose height bands overlap, so a negative height leaves an agent out of every neighbour set: it
// pushes nobody and nobody pushes it, and agents that avoid walk through it too.
constexpr float kWalkThroughHeight = -1.0e30f;

bool SameBits(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

// ---------------------------------------------------------------- settings

float NavMeshAgent::ClampSetting(float value, const char* name) const {
    if (value >= 0.0f) return value;
    Log::Warning(StrCat("NavMeshAgent '", this->name(), "': ", name, " takes 0 or more, not ", value, "; using 0."));
    return 0.0f;
}

void NavMeshAgent::SetSpeed(float value) {
    _speed = ClampSetting(value, "speed");
    _paramsDirty = true;
}

void NavMeshAgent::SetAcceleration(float value) {
    _acceleration = ClampSetting(value, "acceleration");
    _paramsDirty = true;
}

void NavMeshAgent::SetAngularSpeed(float value) { _angularSpeed = ClampSetting(value, "angularSpeed"); }

void NavMeshAgent::SetStoppingDistance(float value) { _stoppingDistance = ClampSetting(value, "stoppingDistance"); }

void NavMeshAgent::SetRadius(float value) {
    _radius = ClampSetting(value, "radius");
    _paramsDirty = true;
}

void NavMeshAgent::SetHeight(float value) {
    _height = std::max(ClampSetting(value, "height"), 0.01f);
    _paramsDirty = true;
}

void NavMeshAgent::SetObstacleAvoidanceType(ObstacleAvoidanceType type) {
    _avoidance = type;
    _paramsDirty = true;
}

void NavMeshAgent::SetUpdatePosition(bool value) {
    // Switched back on, the transform jumps to where the agent walked meanwhile.
    if (value && !_updatePosition) _written = transform()->position();
    _updatePosition = value;
}

// ---------------------------------------------------------------- where it goes

NavMeshWorld* NavMeshAgent::World() const {
    Engine* e = Engine::Current();
    return e ? e->FindSubsystem<NavMeshWorld>() : nullptr;
}

Vector3 NavMeshAgent::destination() const {
    if (!isOnNavMesh()) return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    return _hasPath ? _destination : _position;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    NavMeshWorld* world = World();
    if (!world || !isOnNavMesh()) {
        if (!_warnedOffMesh)
            Log::Warning(StrCat("NavMeshAgent '", name(),
                                "' is not on a navigation mesh: build one with NavMesh::Build and place the agent "
                                "on it before SetDestination."));
        _warnedOffMesh = true;
        return false;
    }
    // The same target again (scripts send it every frame): keep the path being walked.
    if (_hasPath && SameBits(target, _requested)) return true;
    Vector3 onMesh;
    if (!world->RequestMove(*this, target, onMesh)) return false;
    _requested = target;
    _destination = onMesh;
    _hasPath = true;
    _arrived = false;
    _endInSight = false;
    _remaining = Vector3::Distance(_position, onMesh);
    return true;
}

void NavMeshAgent::ResetPath() {
    _hasPath = false;
    _arrived = false;
    _endInSight = false;
    _remaining = 0.0f;
    NavMeshWorld* world = World();
    if (world && world->crowd() && isOnNavMesh()) world->crowd()->resetMoveTarget(_crowdIndex);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    NavMeshWorld* world = isActiveAndEnabled() ? World() : nullptr;
    if (!world || !world->PlaceAgent(*this, position)) return false;
    ResetPath();
    return true;
}

bool NavMeshAgent::pathPending() const {
    NavMeshWorld* world = World();
    if (!_hasPath || !world || !world->crowd() || !isOnNavMesh()) return false;
    const unsigned char state = world->crowd()->getAgent(_crowdIndex)->targetState;
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// ---------------------------------------------------------------- lifecycle

void NavMeshAgent::OnEnable() { NavMeshWorld::Get().AddAgent(*this); }

void NavMeshAgent::OnDisable() {
    if (NavMeshWorld* world = World()) world->RemoveAgent(*this);
    _hasPath = false;
    _arrived = false;
    _remaining = 0.0f;
    _velocity = Vector3::zero;
}

void NavMeshAgent::Placed(int crowdIndex, const Vector3& position, float appliedMaxSpeed) {
    _crowdIndex = crowdIndex;
    _position = position;
    _velocity = Vector3::zero;
    _appliedMaxSpeed = appliedMaxSpeed;
    _paramsDirty = false;
    _warnedOffMesh = false;
    WritePosition();
}

void NavMeshAgent::Unplaced() { _crowdIndex = -1; }

// ---------------------------------------------------------------- the frame

void NavMeshAgent::FillParams(dtCrowdAgentParams& params, float maxSpeed) const {
    params = dtCrowdAgentParams{};
    const float reach = std::max(_radius, 0.1f);
    params.radius = _radius;
    params.height = _height;
    params.maxAcceleration = _acceleration;
    params.maxSpeed = maxSpeed;
    params.collisionQueryRange = reach * 12.0f;
    params.pathOptimizationRange = reach * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (_avoidance != ObstacleAvoidanceType::NoObstacleAvoidance) {
        params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        params.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(_avoidance) - 1);
    } else {
        params.height = kWalkThroughHeight;
    }
}

// The speed the crowd may steer up to this frame: none without a path, and on the last stretch no
// more than lets it brake to a stop using half its acceleration. The other half is left for turning:
// a fast agent that swings round a last corner would otherwise sail past its stopping distance.
float NavMeshAgent::AllowedSpeed() const {
    if (!_hasPath || _isStopped || _arrived) return 0.0f;
    if (!_endInSight) return _speed;
    return std::min(_speed, std::sqrt(_acceleration * _remaining));
}

void NavMeshAgent::BeforeStep(dtCrowd& crowd) {
    if (_updatePosition && !SameBits(transform()->position(), _written)) {
        // A script moved the object: the agent carries on from there, towards the same destination.
        NavMeshWorld* world = World();
        if (!world || !world->PlaceAgent(*this, transform()->position())) return;
        Vector3 onMesh;
        if (_hasPath && world->RequestMove(*this, _requested, onMesh)) _destination = onMesh;
        BeforeStep(*world->crowd());
        return;
    }
    const float allowed = AllowedSpeed();
    if (!_paramsDirty && allowed == _appliedMaxSpeed) return;
    dtCrowdAgentParams params;
    FillParams(params, allowed);
    crowd.updateAgentParameters(_crowdIndex, &params);
    _appliedMaxSpeed = allowed;
    _paramsDirty = false;
}

void NavMeshAgent::AfterStep(dtCrowd& crowd, float deltaTime) {
    const dtCrowdAgent* agent = crowd.getAgent(_crowdIndex);
    if (!agent || !agent->active) return;
    _position = {agent->npos[0], agent->npos[1], agent->npos[2]};
    _velocity = {agent->vel[0], agent->vel[1], agent->vel[2]};
    WritePosition();
    if (_updateRotation) Turn(deltaTime);
    MeasureRemaining(*agent);
    if (!_hasPath || !_endInSight) return;
    const float stop = std::max(_stoppingDistance, kArriveEpsilon);
    if (!_arrived && _remaining <= stop) {
        _arrived = true;
    } else if (_arrived && _remaining > stop + kResumeMargin) {
        _arrived = false;
    }
}

void NavMeshAgent::MeasureRemaining(const dtCrowdAgent& agent) {
    if (!_hasPath) {
        _remaining = 0.0f;
        _endInSight = false;
        return;
    }
    if (agent.targetState == DT_CROWDAGENT_TARGET_FAILED) {
        // The crowd could not plan to it: the agent has no path, as after ResetPath.
        _hasPath = false;
        _remaining = 0.0f;
        _endInSight = false;
        return;
    }
    if (agent.targetState != DT_CROWDAGENT_TARGET_VALID) {
        _remaining = Vector3::Distance(_position, _destination);
        _endInSight = false;
        return;
    }
    Vector3 from = _position;
    float sum = 0.0f;
    bool end = false;
    for (int i = 0; i < agent.ncorners && !end; ++i) {
        Vector3 corner{agent.cornerVerts[i * 3], agent.cornerVerts[i * 3 + 1], agent.cornerVerts[i * 3 + 2]};
        sum += Vector3::Distance(from, corner);
        from = corner;
        end = (agent.cornerFlags[i] & DT_STRAIGHTPATH_END) != 0;
    }
    if (!end) {
        // Beyond the corners in sight the rest is at least the straight line; with no corners left
        // the agent stands at the end of its path.
        const float* target = agent.corridor.getTarget();
        sum += Vector3::Distance(from, {target[0], target[1], target[2]});
        end = agent.ncorners == 0;
    }
    _remaining = sum;
    _endInSight = end;
}

void NavMeshAgent::Turn(float deltaTime) {
    Vector3 flat{_velocity.x, 0.0f, _velocity.z};
    if (flat.sqrMagnitude() < 1e-6f) return;
    Transform* t = transform();
    t->SetRotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(flat), _angularSpeed * deltaTime));
}

void NavMeshAgent::WritePosition() {
    Transform* t = transform();
    if (_updatePosition) t->SetPosition(_position);
    _written = t->position();
}

}  // namespace engine
