/*
 * Drives a progress bar from the zone's own action events: entering slides it in, leaving slides
 * it out, and each raised record sets the fill. The handler is attached in Awake, where the camera
 * transform is also looked up for the turning in LateUpdate. Without a fill image the sliding and
 * turning do nothing.
 */
#include "game/carrying/zones/WaitZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "framework/core/scene/CurrentLevelCamera.h"

namespace ZorvStudio::ArcadeIdleSystem {

void WaitZone::Awake() {
    onZoneAction.Attach(this, &WaitZone::OnZoneAction);
    zoneUI.ChangeProgressBar(0.0f, 0.0f);
    if (auto* cameras = CurrentLevelCamera::Current()) _camTransform = cameras->mainCamera();
}

void WaitZone::OnDisable() { onZoneAction.Detach(this, &WaitZone::OnZoneAction); }

void WaitZone::OnZoneAction(ZoneAction& action) {
    if (action.zoneState == ZoneState::CharacterEnter)
        ShowHideUI(true);
    else if (action.zoneState == ZoneState::CharacterExit)
        ShowHideUI(false);
    zoneUI.ChangeProgressBar(action.progress, 0.0f);
}

engine::Transform* WaitZone::Bar() const {
    engine::Image* bar = zoneUI.fillBarImage.Get();
    return bar ? bar->transform() : nullptr;
}

void WaitZone::ShowHideUI(bool isActive) {
    engine::Transform* bar = Bar();
    if (!bar) return;
    // A hide still running would deactivate the bar when it ends, even after a new show, so it is
    // stopped first.
    if (_barTween.IsActive()) _barTween.Kill();
    // Showing moves y from -1 to 1 and hiding from 1 to -1. Without the show tween both ends are
    // 0, yet hiding still takes the 0.25 seconds before the bar goes inactive.
    const float from = hasShowTween ? (isActive ? -1.0f : 1.0f) : 0.0f;
    const float to = hasShowTween ? (isActive ? 1.0f : -1.0f) : 0.0f;
    engine::Vector3 p = bar->localPosition();
    p.y = from;
    bar->SetLocalPosition(p);
    if (isActive) {
        bar->gameObject()->SetActive(true);
        _barTween = engine::DOLocalMoveY(*bar, to, 0.25f).SetEase(engine::Ease::OutBack);
        return;
    }
    engine::Ref<engine::GameObject> obj(bar->gameObject());
    _barTween = engine::DOLocalMoveY(*bar, to, 0.25f).SetEase(engine::Ease::InBack).OnComplete([obj] {
        if (engine::GameObject* go = obj.Get()) go->SetActive(false);
    });
}

void WaitZone::DisableCurrencyContainer() {
    if (engine::GameObject* go = zoneUI.currencyContainer.Get()) go->SetActive(false);
}

void WaitZone::LateUpdate() {
    engine::Transform* bar = Bar();
    engine::Transform* cam = _camTransform.Get();
    if (!bar || !cam || !canRotate || !bar->gameObject()->activeSelf()) return;
    // The share of the remaining turn made this frame: a frame of 0.02 seconds gives 0.16, so the
    // turn slows as it nears the camera's rotation.
    const float t = engine::Time::deltaTime() * 8.0f;
    const engine::Quaternion target = cam->rotation();
    bar->SetRotation(engine::Quaternion::Lerp(bar->rotation(), target, t));
    if (engine::Image* background = zoneUI.backgroundImage.Get())
        background->transform()->SetRotation(engine::Quaternion::Lerp(bar->rotation(), target, t));
}

}  // namespace ZorvStudio::ArcadeIdleSystem
