/*
 * Drives the runner's motion each frame and reacts to what it touches. Update hands the frame time
 * to Turn, which rotates the child model found in Start, then to Follow, which moves this object's
 * own transform. Because the lean is applied to the child, it never alters the position that
 * Follow smooths. Trigger contacts arrive separately and do not pass through Update's checks.
 */
#include "templates/runner/Player.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "framework/core/scene/UniversalInput.h"
#include "game/state/managers/CameraShake.h"
#include "game/state/managers/FeedbackManager.h"
#include "game/state/managers/GameSettings.h"
#include "templates/runner/RunnerLevel.h"

namespace Game::Scripts::Runner {

void Player::Start() {
    if (transform()->childCount() > 0) _childCharacterModel = transform()->GetChild(0);
}

void Player::Update() {
    const Managers::Level* level = RunnerLevel::Current();
    if (!level || level->IsFinished() || level->state != Managers::Level::State::Started || _isThirdPersonMovement)
        return;
    if (ignoreTranslate) return;
    const float dt = engine::Time::deltaTime();
    Turn(dt);
    Follow(dt);
}

void Player::Turn(float deltaTime) {
    engine::Transform* model = _childCharacterModel.Get();
    if (!model) return;
    if (ZorvStudio::UniversalInput::touchCount() == 0) {
        Straighten(*model, deltaTime);
        return;
    }
    const engine::Touch touch = ZorvStudio::UniversalInput::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Moved) {
        // A delta of exactly zero takes the positive side, so a purely vertical swipe still leans
        // the model.
        const float yaw = touch.deltaPosition.x >= 0.0f ? rotationAngle : -rotationAngle;
        // The last argument is the share of the remaining turn: a speed of 6 at 1/60 s gives 0.1,
        // about 2 of the 20 degrees in the first frame.
        model->SetLocalRotation(engine::Quaternion::Lerp(
            model->localRotation(), engine::Quaternion::Euler(0.0f, yaw, 0.0f), rotationSpeed * deltaTime));
    } else if (touch.phase == engine::TouchPhase::Stationary) {
        // Compares with the previous stationary frame, since the moved phase leaves _lastDeltaPos
        // untouched.
        if (std::fabs(touch.deltaPosition.x - _lastDeltaPos) < kStillChange) Straighten(*model, deltaTime);
        _lastDeltaPos = touch.deltaPosition.x;
    }
}

void Player::Straighten(engine::Transform& model, float deltaTime) const {
    // The dot is the cosine of half the angle, so easing stops at roughly 0.16 degrees from
    // straight.
    if (engine::Quaternion::Dot(model.localRotation(), engine::Quaternion::identity) > kStraightDot) return;
    model.SetLocalRotation(engine::Quaternion::Lerp(model.localRotation(), engine::Quaternion::identity,
                                                    rotationSpeed * kReturnFactor * deltaTime));
}

void Player::Follow(float deltaTime) {
    engine::Transform* follower = relativeFollower.Get();
    if (!follower) return;
    const float delay = ZorvStudio::ArcadeIdleSystem::GameSettings::Current().playerFollowDelay;
    // SmoothDamp carries its speed from frame to frame in _velocity. Both positions are local, so
    // they match up when the two transforms share a parent space.
    transform()->SetLocalPosition(engine::Vector3::SmoothDamp(transform()->localPosition(), follower->localPosition(),
                                                              _velocity, delay, engine::Mathf::Infinity, deltaTime));
}

void Player::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(kObstacleTag)) {
        if (auto* shake = Managers::CameraShake::Instance()) shake->ShakeCamera(5.0f, 5.0f, 0.1f);
        if (auto* feedback = Managers::FeedbackManager::Instance())
            feedback->GenerateHaptic(Managers::HapticType::Warning);
    } else if (other.CompareTag(kFinishTag)) {
        const Managers::Level* level = RunnerLevel::Current();
        // Once the level counts as finished, another finish contact does nothing.
        if (level && !level->IsFinished())
            if (auto* manager = Managers::LevelManager::Instance()) manager->StartCurrentLevelBeforeSuccess();
    }
}

}  // namespace Game::Scripts::Runner
