#pragma once
// The runner player: leans its model into the swipe and trails its relative follower, while the
// level runs. Obstacles shake the camera; the finish starts the level's before-success phase.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "templates/runner/PlayerEvents.h"

namespace Game::Scripts::Runner {

class Player : public engine::Behaviour {
public:
    static constexpr const char* kObstacleTag = "Obstacle";
    static constexpr const char* kFinishTag = "Finish";
    // Within this of no rotation the model counts as straight.
    static constexpr float kStraightDot = 0.999999f;
    // A stationary finger whose horizontal change stays under this lets the model straighten.
    static constexpr float kStillChange = 0.1f;
    static constexpr float kReturnFactor = 0.2f;

    PlayerEvents playerEvents;
    float rotationSpeed = 0.0f;
    float HP = 0.0f;
    float rotationAngle = 20.0f;
    bool ignoreTranslate = false;
    engine::Ref<engine::Transform> relativeFollower;
    engine::Ref<engine::Transform> _childCharacterModel;
    float _lastDeltaPos = 0.0f;
    engine::Vector3 _velocity;
    bool _isThirdPersonMovement = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Turn(float deltaTime);
    void Straighten(engine::Transform& model, float deltaTime) const;
    void Follow(float deltaTime);
};

}  // namespace Game::Scripts::Runner
