#pragma once
// A body that moves its object under physics (dynamic) or follows its transform and pushes others
// (kinematic). Its colliders are those on its object and on children without a body of their own.
// Forces, impulses and MovePosition/MoveRotation take effect in the next fixed step. It is a
// Behaviour so that it leaves the simulation with its object; disabled, its colliders are static.
// The centre of mass is the transform's origin.
#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class PhysicsWorld;
struct BodyBinding;

enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

// World axes that the solver leaves alone.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

// How the body is tested for collisions. Stored for authoring: the solver treats every mode alike.
enum class CollisionDetectionMode { Discrete = 0, Continuous = 1, ContinuousDynamic = 2, ContinuousSpeculative = 3 };

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & static_cast<int>(RigidbodyConstraints::FreezeAll));
}
constexpr RigidbodyConstraints& operator|=(RigidbodyConstraints& a, RigidbodyConstraints b) { return a = a | b; }
constexpr RigidbodyConstraints& operator&=(RigidbodyConstraints& a, RigidbodyConstraints b) { return a = a & b; }

class Rigidbody : public Behaviour {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    float mass() const { return _mass; }
    // Must be above 0; anything else is refused with a log line.
    void SetMass(float value);
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool value);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool value);
    // Linear and angular damping per second (velocity shrinks by drag * step each step).
    float drag() const { return _drag; }
    void SetDrag(float value);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float value);
    RigidbodyConstraints constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints value);

    CollisionDetectionMode collisionDetectionMode() const { return _collisionDetectionMode; }
    void SetCollisionDetectionMode(CollisionDetectionMode value) { _collisionDetectionMode = value; }

    Vector3 velocity() const;
    void SetVelocity(const Vector3& value);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& value);

    // The body's pose in the simulation (the transform's pose until it first steps).
    Vector3 position() const;
    Quaternion rotation() const;
    // Kinematic: moves there during the next step, pushing what it meets. Dynamic: teleports there.
    void MovePosition(const Vector3& target);
    void MoveRotation(const Quaternion& target);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // Torque about world axes; Impulse and VelocityChange give radians per second.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    // Forces waiting for the next step, each in world space.
    struct Pending {
        Vector3 force, impulse, velocityChange;
        Vector3 torque, torqueImpulse, angularAcceleration, angularVelocityChange;
        bool hasMovePosition = false, hasMoveRotation = false;
        Vector3 movePosition;
        Quaternion moveRotation;
        bool any() const;
    };
    void Changed();

    float _mass = 1.0f;
    bool _isKinematic = false;
    bool _useGravity = true;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    CollisionDetectionMode _collisionDetectionMode = CollisionDetectionMode::Discrete;
    // The velocities while the body is not simulated (kept across enable and disable).
    Vector3 _velocity, _angularVelocity;
    Pending _pending;
    PhysicsWorld* _world = nullptr;
    BodyBinding* _binding = nullptr;
};

}  // namespace engine
