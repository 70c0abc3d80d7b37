/*
 * Switches lists of objects on and off, either at once or through scale and move tweens. An
 * animated show ends with one onFinishOpenings for the whole list, while hiding raises no event.
 * The tweens outlast the call, so their callbacks hold weak references and look the object up
 * again.
 */
#include "game/buildings/BaseOpener.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

namespace Game::Scripts {

void BaseOpener::ShowObjects(bool animated, const Objects& objects) {
    if (!animated) {
        // The instant path raises no event.
        for (const auto& ref : objects)
            if (engine::GameObject* go = ref.Get()) go->SetActive(true);
        return;
    }
    // Collected first, so that the last object is known; all tweens share one delay and duration,
    // so its end stands for the whole list.
    std::vector<engine::GameObject*> popping;
    for (const auto& ref : objects) {
        engine::GameObject* go = ref.Get();
        if (go && !go->activeSelf()) popping.push_back(go);
    }
    if (popping.empty()) {
        onFinishOpenings.Raise();
        return;
    }
    engine::Ref<BaseOpener> self(this);
    for (size_t i = 0; i < popping.size(); ++i) {
        engine::GameObject* go = popping[i];
        go->SetActive(true);
        engine::Transform& t = *go->transform();
        // Read before the scale is cut to 0.01, otherwise the tween would end at that size.
        engine::Vector3 target = t.localScale();
        t.SetLocalScale(engine::Vector3::one * kShownFromScale);
        auto tween = engine::DOScale(t, target, showItemDuration).SetEase(engine::Ease::OutBack).SetDelay(kShowDelay);
        if (i + 1 == popping.size()) {
            tween.OnComplete([self] {
                if (BaseOpener* opener = self.Get()) opener->onFinishOpenings.Raise();
            });
        }
    }
}

void BaseOpener::HideObjects(bool animated, const Objects& objects) {
    for (const auto& ref : objects) {
        engine::GameObject* go = ref.Get();
        if (!go) continue;
        if (!animated) {
            go->SetActive(false);
            continue;
        }
        engine::Transform& t = *go->transform();
        engine::DOScale(t, engine::Vector3::zero, showItemDuration).SetEase(engine::Ease::Linear);
        // Delays the drop, not the shrinking. With a random delay of 0.1 to 0.35 the object goes
        // inactive after 0.4 to 0.65 seconds, by which time the default 0.25 second shrink is
        // over.
        float delay = canRandomizeDuration ? engine::Random::Range(0.1f, 0.35f) : 0.0f;
        engine::Ref<engine::GameObject> target = ref;
        engine::DOLocalMoveY(t, -1.0f, kHideDropDuration)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(delay)
            .OnComplete([target] {
                if (engine::GameObject* g = target.Get()) g->SetActive(false);
            });
    }
}

}  // namespace Game::Scripts
