#pragma once
// The ride on a pizza machine's belt: while the player stands on the belt and the machine has
// pizzas on its line, a hidden marker rides the line's path and the player, parented to the
// marker's follower, rides along. At the path's end the marker jumps back to the start.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/splines/SplineFollower.h"

namespace Game::Scripts {

class Machine;
class PlayerBrain;

class PlayerTranslate : public engine::MonoBehaviour {
public:
    bool isCharacterIn = false;
    engine::Ref<engine::SplineFollower> cubeSplineController;
    engine::Ref<Machine> machine;
    engine::Ref<engine::Transform> followerTransform;

    bool CanMove() const;
    void SetSpeed(float sp2);
    void CheckMovement();
    // Bound to the marker follower's end of path.
    void OnEndReached();
    float speed() const { return _speed; }

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Routine EnableAfterStart();
    engine::Routine EndRoutine();
    bool IsPlayer(const engine::Collider& other) const;
    // Unparents the player only when it rides this ride's follower.
    void ReleasePlayer();

    engine::Ref<engine::Transform> _playerTransform;
    engine::Ref<PlayerBrain> _playerBrain;
    float _speed = 0.0f;
    int _playerLayerIndex = -1;
};

// Keeps its object at the ride marker's position, at a fixed height.
class ObjectFollower : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> cubeTransform;
    float addY = 0.0f;

    void LateUpdate() override;
};

}  // namespace Game::Scripts
