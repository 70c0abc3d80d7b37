#pragma once
// A staff or motorbike spot: fills like a wait zone (without the visibility and lock checks) and
// turns a character that stands still to face the spot's direction.
#include "engine/core/GameObject.h"
#include "game/carrying/zones/WaitZone.h"

namespace ZorvStudio::ArcadeIdleSystem {

class SnapZone : public WaitZone {
public:
    static constexpr int kRotateTweenId = 712;
    static constexpr int kMoveTweenId = 713;

    engine::Ref<engine::GameObject> directionObject;  // the pose the character takes
    float rotateDuration = 0.2f;

    void OnEnable() override;
    void OnDisable() override {}  // the wait zone's handler stays subscribed
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // False stops filling and snapping; the collider stays.
    void SetState(bool state) { _isDisabled = !state; }
    void DisableZone();
    void SnapTransform(engine::Transform& tr);

protected:
    // Fires once per stay, without the lock.
    void OnFilled() override { _hasEventRaised = true; }

private:
    static void StopSnap();

    engine::Ref<engine::Transform> _rotatePosTransform;
    float _myTimer = 0.0f;
    bool _isRotating = false;
    bool _hasMyEventRaised = false;  // snapped in this stay
    bool _hasEventRaised = false;    // filled in this stay
    bool _isDisabled = false;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
