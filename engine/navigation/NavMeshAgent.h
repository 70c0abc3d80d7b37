#pragma once
// Walks its object over the navigation mesh towards a destination: paths round obstacles, speeds up
// at its acceleration, never goes faster than its speed, brakes to stop within its stopping distance,
// and turns towards where it is going at its angular speed. The navigation world moves every agent
// once a frame, after every Update, on the scaled frame time.
#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

class dtCrowd;
struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace engine {

class NavMeshWorld;

enum class ObstacleAvoidanceType {
    NoObstacleAvoidance,  // walks through other agents
    LowQualityObstacleAvoidance,
    MedQualityObstacleAvoidance,
    GoodQualityObstacleAvoidance,
    HighQualityObstacleAvoidance,
};

class NavMeshAgent : public Behaviour {
public:
    NavMeshAgent() = default;
    ~NavMeshAgent() override = default;

    // ---- settings (units per second, per second squared, degrees per second, units) ----
    float speed() const { return _speed; }
    void SetSpeed(float value);
    float acceleration() const { return _acceleration; }
    void SetAcceleration(float value);
    float angularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float value);
    float stoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float value);
    float radius() const { return _radius; }
    void SetRadius(float value);
    float height() const { return _height; }
    void SetHeight(float value);
    ObstacleAvoidanceType obstacleAvoidanceType() const { return _avoidance; }
    void SetObstacleAvoidanceType(ObstacleAvoidanceType type);
    // Off: the agent still walks (nextPosition) but leaves the transform's position alone.
    bool updatePosition() const { return _updatePosition; }
    void SetUpdatePosition(bool value);
    bool updateRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool value) { _updateRotation = value; }
    // Stopped: brakes and stands, keeping its path; cleared, it walks on.
    bool isStopped() const { return _isStopped; }
    void SetIsStopped(bool value) { _isStopped = value; }

    // ---- where it goes ----
    // The point of the mesh nearest to the one asked for; the agent's own position when it has no
    // path; infinity when it is not on a mesh.
    Vector3 destination() const;
    // False (nothing changes) when the agent is not on a navigation mesh.
    bool SetDestination(const Vector3& target);
    void ResetPath();
    // Moves the agent at once to the mesh point nearest to `position` and drops its path.
    bool Warp(const Vector3& position);

    // ---- state ----
    Vector3 velocity() const { return _velocity; }
    // Where the agent is on the mesh (the transform follows it while updatePosition is on).
    Vector3 nextPosition() const { return _position; }
    // Along the path to its end; exact once the end is among the next few corners, a lower bound before.
    float remainingDistance() const { return _remaining; }
    bool hasPath() const { return _hasPath; }
    bool pathPending() const;
    bool isOnNavMesh() const { return _crowdIndex >= 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshWorld;

    // Called by the world: placing in and leaving its crowd, and each frame around the crowd's step.
    void Placed(int crowdIndex, const Vector3& position, float appliedMaxSpeed);
    void Unplaced();
    void BeforeStep(dtCrowd& crowd);
    void AfterStep(dtCrowd& crowd, float deltaTime);
    void FillParams(dtCrowdAgentParams& params, float maxSpeed) const;
    float AllowedSpeed() const;
    void MeasureRemaining(const dtCrowdAgent& agent);
    void Turn(float deltaTime);
    void WritePosition();
    NavMeshWorld* World() const;
    float ClampSetting(float value, const char* name) const;

    float _speed = 3.5f;
    float _acceleration = 8.0f;
    float _angularSpeed = 120.0f;
    float _stoppingDistance = 0.0f;
    float _radius = 0.5f;
    float _height = 2.0f;
    ObstacleAvoidanceType _avoidance = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
    bool _updatePosition = true;
    bool _updateRotation = true;
    bool _isStopped = false;

    int _crowdIndex = -1;
    bool _paramsDirty = true;
    float _appliedMaxSpeed = -1.0f;
    bool _hasPath = false;
    bool _endInSight = false;  // the path's end is among the corners the crowd looks ahead to
    bool _arrived = false;
    bool _warnedOffMesh = false;
    Vector3 _requested;    // the destination as asked for
    Vector3 _destination;  // the mesh point nearest to it
    Vector3 _position;
    Vector3 _velocity;
    Vector3 _written;  // the transform position last written, to tell when a script moved it
    float _remaining = 0.0f;
};

}  // namespace engine
