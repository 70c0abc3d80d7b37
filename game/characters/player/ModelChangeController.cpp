/*
 * Runs two costume changes that both end in OnAnyAnimationEnded, which tells the player brain and
 * the selection screen. In the spin swap, events in the first animator's clip hand over the new
 * costume and start the second animator, whose final event ends it. The VIP swap is a chain of
 * tweens instead: darken, change the costume, spin while the colours return, then finish. Both
 * lock the popup at the start.
 */
#include "game/characters/player/ModelChangeController.h"

#include "engine/core/Color.h"
#include "engine/routines/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/characters/looks/ParticleController.h"
#include "game/characters/player/ModelChanger.h"
#include "game/characters/player/PlayerBrain.h"

namespace Game::Scripts {

namespace {

// Tweens a renderer's colour; the tween stops with the renderer.
engine::Tween ColorTo(engine::Renderer& renderer, const engine::Color& end, float duration) {
    // The lambdas hold a Ref, not the renderer itself, so a step that comes after the renderer is
    // gone reads white and writes nothing.
    engine::Ref<engine::Renderer> target(&renderer);
    return engine::Tweens::To([target] { return target ? target->color : engine::Color::white; },
                              [target](const engine::Color& c) {
                                  if (target) target->color = c;
                              },
                              end, duration)
        .SetTarget(&renderer);
}

}  // namespace

void ModelChangeController::Start() { EnsureBound(); }

void ModelChangeController::EnsureBound() {
    // Start and the first swap may come in either order; whichever is first binds the events, and
    // the flag makes the other a no-op.
    if (_bound) return;
    _bound = true;
    BindEvents(chefSwapAnimator.Get());
    BindEvents(otherSwapAnimator.Get());
}

void ModelChangeController::BindEvents(engine::Animator* animator) {
    if (!animator) return;
    // Clears this object's earlier handlers first, so binding the same animator twice, as when
    // both fields point to it, doesn't make one clip event call back twice.
    animator->RemoveEventHandlers(this);
    animator->AddEventHandler(
        "OnSpinAnimationEnded", [this] { OnSpinAnimationEnded(); }, this);
    animator->AddEventHandler(
        "OnFinalSpinAnimationEnded", [this] { OnFinalSpinAnimationEnded(); }, this);
    animator->AddEventHandler(
        "OnParticlePlay", [this] { OnParticlePlay(); }, this);
}

void ModelChangeController::SetPopupInteractable(bool state) {
    if (auto* screen = modelSelectController.Get()) screen->SetModelPopupInteractable(state);
}

void ModelChangeController::StartRotatingAnimation(bool showPopup, ModelType model) {
    EnsureBound();
    // Stored before the trigger is set, because OnSpinAnimationEnded reads it later to choose the
    // costume.
    _type = model;
    SetPopupInteractable(false);
    if (auto* chef = chefSwapAnimator.Get()) {
        // Enabled before the trigger because the end of an earlier swap leaves this animator
        // disabled.
        chef->SetEnabled(true);
        chef->SetTrigger(Anim);
    }
    _showPopup = showPopup;
}

void ModelChangeController::OnSpinAnimationEnded() {
    // The costume changes between the two halves, so the second half already spins the new look.
    if (auto* brain = playerBrain.Get()) brain->SetModel(_type);
    if (auto* chef = chefSwapAnimator.Get()) chef->SetEnabled(false);
    if (auto* other = otherSwapAnimator.Get()) {
        other->SetEnabled(true);
        other->SetTrigger(Anim2);
    }
}

void ModelChangeController::OnFinalSpinAnimationEnded() {
    if (auto* chef = chefSwapAnimator.Get()) chef->SetEnabled(false);
    if (auto* other = otherSwapAnimator.Get()) other->SetEnabled(false);
    _showPopup = false;
    OnAnyAnimationEnded();
}

void ModelChangeController::OnParticlePlay() {
    if (auto* particles = particleController.Get()) particles->OnParticlePlay();
}

void ModelChangeController::StartVipAnimation() {
    SetPopupInteractable(false);
    // The callbacks run seconds later, so they hold a Ref and check it instead of relying on this
    // object still being there.
    engine::Ref<ModelChangeController> self(this);
    // 1800 degrees is five full turns; FastBeyond360 keeps them from being cut down to the
    // shortest way round.
    if (auto* folder = playerFolder.Get())
        engine::DOLocalRotate(*folder, {0.0f, 1800.0f, 0.0f}, 2.0f, engine::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::InQuad);
    auto afterDarkening = [self] {
        ModelChangeController* me = self.Get();
        if (!me) return;
        for (auto* mesh : {me->vipSkinnedMeshRenderer.Get(), me->vipSkinnedMeshRenderer2.Get()}) {
            if (!mesh) continue;
            // The new meshes start black to match the darkened old one, stay so for 1 s, then fade
            // to white over 2 s.
            mesh->color = engine::Color::black;
            ColorTo(*mesh, engine::Color::white, 2.0f).SetDelay(1.0f);
        }
        if (auto* brain = me->playerBrain.Get()) brain->SetModel(ModelType::Woman);
        if (auto* particles = me->particleController.Get()) particles->PlayFx();
        auto finish = [self] {
            if (ModelChangeController* done = self.Get()) {
                done->ResetMaterialColors();
                done->OnAnyAnimationEnded();
            }
        };
        // Without a folder to spin there is no tween to wait for, so the finish runs at once and
        // the brain and screen still hear of the end.
        if (auto* folder = me->rotateFolder.Get())
            engine::DOLocalRotate(*folder, {0.0f, 1800.0f, 0.0f}, 2.5f, engine::RotateMode::FastBeyond360)
                .SetEase(engine::Ease::OutQuad)
                .OnComplete(finish);
        else
            finish();
    };
    if (auto* chef = characterSkinnedMeshRenderer.Get()) {
        ColorTo(*chef, engine::Color::black, 2.0f).OnComplete(afterDarkening);
    } else {
        // With no old mesh to darken, the costume change follows immediately rather than after 2
        // s.
        afterDarkening();
    }
}

// Also restores the old costume's mesh, which the darkening left black and which would otherwise
// still be black when worn again.
void ModelChangeController::ResetMaterialColors() {
    for (auto* mesh : {characterSkinnedMeshRenderer.Get(), vipSkinnedMeshRenderer.Get(), vipSkinnedMeshRenderer2.Get()})
        if (mesh) mesh->color = engine::Color::white;
}

void ModelChangeController::OnAnyAnimationEnded() {
    if (auto* brain = playerBrain.Get()) brain->ResetParentMoveWithDelay();
    if (auto* screen = modelSelectController.Get()) screen->OnCharacterAnimationEnded();
}

}  // namespace Game::Scripts
