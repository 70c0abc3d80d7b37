#pragma once
// A reward's claim zone (and the base of the snap zones): its bar rises into view while a character
// is inside and turns to face the camera.
#include "engine/core/Transform.h"
#include "game/carrying/zones/Zone.h"
#include "game/carrying/zones/ZoneUI.h"
#include "game/state/catalogue/ZoneType.h"

namespace ZorvStudio::ArcadeIdleSystem {

class WaitZone : public Zone {
public:
    ZoneType zoneType = ZoneType::Currency;
    engine::Ref<engine::Collider> trigger;
    ZoneUI zoneUI;
    bool canRotate = true;  // the bar faces the camera
    bool hasShowTween = true;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnZoneAction(ZoneAction& action);
    // Slides the bar up into view (OutBack) or down out of it (InBack, then deactivated).
    void ShowHideUI(bool isActive);
    void ResetFill() { zoneUI.ChangeProgressBar(0.0f, 0.0f); }
    void DisableCurrencyContainer();

protected:
    engine::Transform* Bar() const;

    engine::Ref<engine::Transform> _camTransform;
    engine::Tween _barTween;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
