#pragma once
// An obstacle of the runner level: fixed, swinging its model about z, moving it between waypoints,
// turning it endlessly, or moving and turning at once. A changed type or model is applied again.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"

namespace Game::Scripts::Runner {

class Obstacle : public engine::Behaviour {
public:
    enum class Type { Fixed = 0, Oscillation = 1, Moving = 2, Rotating = 3, Both = 4 };

    struct Moving {
        std::vector<engine::Vector3> waypoints;
    };
    struct Rotating {
        enum class Angles { X = 0, Y = 1, Z = 2 };
        Angles angles = Angles::X;
    };
    struct Oscillation {
        float firstAngle = 0.0f;
        float lastAngle = 0.0f;
    };

    Type type = Type::Fixed;
    engine::Ease easeType = engine::Ease::Linear;
    float speed = 0.0f;
    engine::Ref<engine::Transform> model;
    Moving moving;
    Rotating rotating;
    Oscillation oscillation;
    engine::Vector3 _currentTargetPosition;
    engine::Ref<engine::Transform> _currentModel;
    Type _currentType = Type::Fixed;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The waypoint after the one equal to `current`; the first after the last or an unknown one.
    engine::Vector3 NextWaypoint(const engine::Vector3& current) const;

private:
    void ApplyType();
    void MoveToTarget();
    void StartRotating();
    void StopTweens();

    bool _warnedNoWaypoints = false;
};

}  // namespace Game::Scripts::Runner
