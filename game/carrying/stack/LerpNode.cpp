/*
 * Eases a node towards the two transforms given to Init. CalculateNode turns the fixed time step
 * and followSpeed into one fraction and uses it for position and rotation alike, so the remaining
 * gap shrinks by that share each step. While a target is null, its half of the movement is
 * skipped.
 */
#include "game/carrying/stack/LerpNode.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace ZorvStudio::ArcadeIdleSystem {

void LerpNode::Init(engine::Transform* connectTransform, engine::Transform* mainPoint, engine::Transform* parent,
                    float speed, float) {
    transform()->SetParent(parent);
    _connected = connectTransform;
    _mainPoint = mainPoint;
    followSpeed = speed;
}

void LerpNode::CalculateNode() {
    // With a step of 0.02 s and speed 10 the fraction is 0.2; the clamp stops high speeds from
    // overshooting the target.
    const float t = engine::Mathf::Clamp01(engine::Time::fixedDeltaTime() * followSpeed);
    FollowPosition(t);
    FollowRotation(t);
}

void LerpNode::FollowPosition(float multiplier) {
    engine::Transform* target = _connected.Get();
    if (!target) return;
    const engine::Vector3 from = transform()->position();
    const engine::Vector3 to = target->position();
    // The node's own y is kept, so following does not pull the rows together in height.
    transform()->SetPosition(engine::Vector3(engine::Mathf::Lerp(from.x, to.x, multiplier), from.y,
                                             engine::Mathf::Lerp(from.z, to.z, multiplier)));
}

void LerpNode::FollowRotation(float multiplier) {
    engine::Transform* main = _mainPoint.Get();
    if (!main) return;
    const engine::Vector3 from = transform()->eulerAngles();
    const engine::Vector3 to = main->eulerAngles();  // each in [0, 360)
    transform()->SetEulerAngles(engine::Vector3(engine::Mathf::LerpAngle(from.x, to.x, multiplier),
                                                engine::Mathf::LerpAngle(from.y, to.y, multiplier),
                                                engine::Mathf::LerpAngle(from.z, to.z, multiplier)));
}

}  // namespace ZorvStudio::ArcadeIdleSystem
