/*
 * Passes a change of the ticket text on to the controller's listeners, and plays the container's
 * pop on request.
 */
#include "game/shell/hud/TicketUI.h"

#include "engine/core/Quaternion.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/shell/MenuCalls.h"
#include "game/shell/hud/CurrencyUIController.h"

namespace Game::Scripts {

void TicketUI::OnCurrencyChanged() {
    // Runs from UpdateCurrencyCount after the label has its new text, so a change that leaves the
    // text alone raises nothing.
    if (CurrencyUIController* controller = MenuCurrencyUIController()) controller->onTicketChanged.Raise();
}

void TicketUI::Animate() {
    engine::Transform* target = container.Get();
    if (!target) return;
    target->SetLocalScale(engine::Vector3::zero);
    // Lasts 1 s in all. The middle turn covers 15 degrees in 0.2 s, the outer ones 7.5 in 0.1 s,
    // so the average speed stays even.
    engine::Tweens::CreateSequence()
        .Append(engine::DOScale(*target, 1.2f, 0.3f))
        .Append(engine::DOScale(*target, 1.0f, 0.3f))
        .Append(engine::DOLocalRotate(*target, engine::Vector3(0, 0, -7.5f), 0.1f))
        .Append(engine::DOLocalRotate(*target, engine::Vector3(0, 0, 7.5f), 0.2f))
        .Append(engine::DOLocalRotate(*target, engine::Vector3::zero, 0.1f))
        .SetTarget(target);
}

}  // namespace Game::Scripts
