/*
 * Keeps one scale tween at a time, together with its target and the scale to return to. Both
 * directions call Stop before reading the current scale: an object of scale 1 caught at 0.4 goes
 * back to 1 first, so 0.4 is not taken for its full size.
 */
#include "game/carrying/zones/ScaleFade.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"

namespace ZorvStudio::ArcadeIdleSystem {

void ScaleFade::Stop() {
    if (!_tween.IsActive()) return;
    _tween.Kill();
    if (engine::Transform* t = _target.Get()) t->SetLocalScale(_restScale);
}

engine::Tween ScaleFade::Grow(engine::Transform& t, float duration, engine::Ease ease, bool activateAtEnd) {
    Stop();
    _target = &t;
    _restScale = t.localScale();
    engine::Ref<engine::GameObject> obj(t.gameObject());
    if (!activateAtEnd) t.gameObject()->SetActive(true);
    // From makes zero the start and the current scale the end.
    _tween = engine::DOScale(t, engine::Vector3::zero, duration).From().SetEase(ease);
    if (activateAtEnd)
        _tween.OnComplete([obj] {
            if (engine::GameObject* go = obj.Get()) go->SetActive(true);
        });
    return _tween;
}

engine::Tween ScaleFade::Shrink(engine::Transform& t, float duration, engine::Ease ease) {
    Stop();
    _target = &t;
    _restScale = t.localScale();
    engine::Ref<engine::Transform> target(&t);
    const engine::Vector3 rest = _restScale;
    _tween = engine::DOScale(t, 0.0f, duration).SetEase(ease).OnComplete([target, rest] {
        if (engine::Transform* tr = target.Get()) {
            // Deactivated before the scale returns, so the full size does not flash up.
            tr->gameObject()->SetActive(false);
            tr->SetLocalScale(rest);
        }
    });
    return _tween;
}

}  // namespace ZorvStudio::ArcadeIdleSystem
