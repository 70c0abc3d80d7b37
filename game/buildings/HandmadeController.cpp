/*
 * Relays the steps of one dough round between the chef's animator, the dough model and the
 * producer. TriggerChefAnim begins the round, ShowDough and TriggerDoughAnim act on the dough, and
 * OnDoughProduced hides it and tells the producer, which can then start again. Each reference is
 * looked up when it is used, and a missing one skips that step.
 */
#include "game/buildings/HandmadeController.h"

#include "engine/routines/Waits.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "game/buildings/HandmadeProducer.h"

namespace Game::Scripts {

void HandmadeController::TriggerChefAnim() {
    if (engine::Animator* chef = chefAnimator.Get()) chef->SetTrigger(kAnim);
}

void HandmadeController::ShowDough() {
    if (gameObject()->activeInHierarchy()) StartCoroutine(ShowDoughRoutine());
}

engine::Routine HandmadeController::ShowDoughRoutine() {
    SetDoughRenderer(true);
    engine::Transform* dough = doughTransform.Get();
    if (!dough) co_return;
    // Shrunk before the wait so that the renderer just enabled does not show the size left from
    // the last round.
    dough->SetLocalScale(engine::Vector3::zero);
    co_await engine::WaitForEndOfFrame();
    // Looked up again because the transform may be gone after the wait.
    if (engine::Transform* t = doughTransform.Get())
        engine::DOScale(*t, engine::Vector3::one * kDoughShownScale, kDoughShowDuration).SetEase(engine::Ease::OutBack);
}

void HandmadeController::TriggerDoughAnim() {
    if (engine::Animator* dough = doughAnimator.Get()) dough->SetTrigger(kAnim);
}

void HandmadeController::OnAnimationEnded() {
    if (engine::Animator* dough = doughAnimator.Get()) dough->SetTrigger(kEnd);
}

void HandmadeController::OnDoughProduced() {
    SetDoughRenderer(false);
    if (HandmadeProducer* producer = handmadeProducer.Get()) producer->OnAnimationEnded();
}

void HandmadeController::SetSpeed(float speed) {
    if (engine::Animator* chef = chefAnimator.Get()) chef->SetFloat(kAnimSpeed, speed);
}

void HandmadeController::SetDoughRenderer(bool state) {
    if (engine::Renderer* r = doughRenderer.Get()) r->enabled = state;
}

}  // namespace Game::Scripts
