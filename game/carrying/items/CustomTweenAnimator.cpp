/*
 * PlayAnim goes through ResetPose first, so calling it again replaces the running tweens instead
 * of stacking a second pair on the model.
 */
#include "game/carrying/items/CustomTweenAnimator.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace ZorvStudio::ArcadeIdleSystem {

void CustomTweenAnimator::PlayAnim() {
    ResetPose();
    engine::Transform* t = tr.Get();
    if (!t) return;
    // Both loops run until ResetPose kills them; legs of 2.2 s and 1.5 s keep turn and bob out of
    // step.
    engine::DOLocalRotate(*t, engine::Vector3(0.0f, rotateAmount, 0.0f), 2.2f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine);
    engine::DOLocalMoveY(*t, moveAmountY, 1.5f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
}

void CustomTweenAnimator::ResetPose() {
    engine::Transform* t = tr.Get();
    if (!t) return;
    t->SetLocalPosition(engine::Vector3::zero);
    engine::Tweens::KillByTarget(t);
}

}  // namespace ZorvStudio::ArcadeIdleSystem
