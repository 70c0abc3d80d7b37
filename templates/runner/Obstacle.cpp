/*
 * Moves the model in two ways: oscillation is computed from the clock in each Update, while moving
 * and turning run as tweens begun by ApplyType. Update compares the type and model with the
 * remembered pair and, on a change, stops the old tweens before it applies the new type. Movement
 * sustains itself, as each finished leg starts the next from its callback.
 */
#include "templates/runner/Obstacle.h"

#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace Game::Scripts::Runner {

void Obstacle::Start() {
    ApplyType();
    _currentModel = model;
    _currentType = type;
}

void Obstacle::Update() {
    engine::Transform* swung = model.Get();
    if (type == Type::Oscillation && swung) {
        // The sine becomes a weight from 0 to 1, and speed counts full swings per second. At speed
        // 0.5 a swing lasts 2 seconds: time 0 gives 0.5, midway, and time 0.5 gives 1, the last
        // angle.
        const float weight = (std::sin(engine::Time::time() * speed * 2.0f * std::numbers::pi_v<float>) + 1.0f) / 2.0f;
        engine::Vector3 euler = swung->localEulerAngles();
        euler.z = engine::Mathf::Lerp(oscillation.firstAngle, oscillation.lastAngle, weight);
        swung->SetLocalEulerAngles(euler);
    }
    // Only the type and model are watched; a new rotation axis waits until one of these changes.
    if (model.Get() != _currentModel.Get() || type != _currentType) {
        // Stopping comes first, as old and new tweens would otherwise drive the same model
        // together.
        StopTweens();
        ApplyType();
        _currentModel = model;
        _currentType = type;
    }
}

// The model may outlive this component, and the endless turn would go on without this.
void Obstacle::OnDestroy() { StopTweens(); }

void Obstacle::StopTweens() {
    // The model given up keeps no motion of ours either.
    if (engine::Transform* old = _currentModel.Get()) engine::Tweens::KillByTarget(old);
    if (engine::Transform* current = model.Get()) engine::Tweens::KillByTarget(current);
}

void Obstacle::ApplyType() {
    if (type == Type::Moving || type == Type::Both) MoveToTarget();
    if (type == Type::Rotating || type == Type::Both) StartRotating();
}

engine::Vector3 Obstacle::NextWaypoint(const engine::Vector3& current) const {
    const auto& points = moving.waypoints;
    // The match is exact and the first one wins, so waypoints must be distinct: with A, B, A, C
    // the path never reaches C.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        if (points[i] == current) return points[i + 1];
    return points.empty() ? current : points.front();
}

void Obstacle::MoveToTarget() {
    engine::Transform* moved = model.Get();
    if (!moved) return;
    // The callback can run after the obstacle is gone; the Ref then yields null where a captured
    // pointer would dangle.
    engine::Ref<Obstacle> self(this);
    engine::DOLocalMove(*moved, _currentTargetPosition, speed).SetEase(easeType).OnComplete([self] {
        Obstacle* obstacle = self.Get();
        if (!obstacle) return;
        if (obstacle->moving.waypoints.empty()) {
            if (!obstacle->_warnedNoWaypoints)
                engine::Log::Warning(
                    "Obstacle: a moving obstacle has no waypoints; give it some. It stays where it is.");
            obstacle->_warnedNoWaypoints = true;
            // Returning without a new tween ends the chain of legs.
            return;
        }
        obstacle->_currentTargetPosition = obstacle->NextWaypoint(obstacle->_currentTargetPosition);
        obstacle->MoveToTarget();
    });
}

void Obstacle::StartRotating() {
    engine::Transform* turned = model.Get();
    if (!turned) return;
    engine::Vector3 turn;
    switch (rotating.angles) {
        case Rotating::Angles::X:
            turn = {180.0f, 0.0f, 0.0f};
            break;
        case Rotating::Angles::Y:
            turn = {0.0f, 180.0f, 0.0f};
            break;
        case Rotating::Angles::Z:
            turn = {0.0f, 0.0f, 180.0f};
            break;
    }
    // Each loop adds a further 180 degrees to where the last one ended, and -1 repeats it until
    // StopTweens kills it.
    engine::DOLocalRotate(*turned, turn, speed, engine::RotateMode::LocalAxisAdd)
        .SetEase(easeType)
        .SetLoops(-1, engine::LoopType::Incremental);
}

}  // namespace Game::Scripts::Runner
