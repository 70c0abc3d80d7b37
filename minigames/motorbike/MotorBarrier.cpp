/*
 * Ties an obstacle's animation to the ride: it is off after setup, on from the ride's start, off
 * on a hit and on again when the bike reports recovery. That report arrives through a subscription
 * to the bike, which Listen moves or drops.
 */
#include "minigames/motorbike/MotorBarrier.h"

#include "engine/core/GameObject.h"
#include "game/state/managers/LayerManager.h"
#include "minigames/motorbike/MotorMiniGameManager.h"
#include "minigames/motorbike/PlayerVehicleController.h"

namespace Game::Scripts {

void MotorBarrier::InitItem(MotorMiniGameManager& owner) {
    MotorInteractable::InitItem(owner);
    // Without a LayerManager the member's default index stays in use.
    if (auto* layers = Managers::LayerManager::Instance()) _motorLevelItemIndex = layers->GetMotorLevelItemIndex();
    if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
}

void MotorBarrier::OnMiniGameStarted() {
    MotorLevelItem::ResetItem();
    MotorMiniGameManager* owner = manager.Get();
    Listen(owner ? owner->playerVehicleController.Get() : nullptr);
    if (engine::Animator* a = animator.Get()) a->SetEnabled(true);
}

void MotorBarrier::Listen(PlayerVehicleController* bike) {
    // One listener per ride, however often the ride starts.
    if (PlayerVehicleController* old = _listened.Get())
        old->onPlayerRecovered.Detach(this, &MotorBarrier::OnPlayerRecovered);
    _listened = bike;
    if (bike) bike->onPlayerRecovered.Attach(this, &MotorBarrier::OnPlayerRecovered);
}

void MotorBarrier::OnTriggerEnter(engine::Collider& other) {
    // The cheap layer test comes before the component lookup; both must pass for a hit to count.
    if (other.gameObject()->layer() != _motorLevelItemIndex) return;
    auto* bike = other.gameObject()->GetComponent<PlayerVehicleController>();
    if (!bike) return;
    // Freezes the animation before the crash starts, so a recovery raised afterwards is what
    // switches it on again.
    OnPlayerInteract();
    bike->CrashVehicle();
}

void MotorBarrier::OnPlayerInteract() {
    if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
}

void MotorBarrier::OnPlayerRecovered() {
    if (engine::Animator* a = animator.Get()) a->SetEnabled(true);
}

void MotorBarrier::OnDisable() {
    // Passing null detaches the handler and clears the remembered bike, so a disabled barrier is
    // not woken by a recovery.
    if (manager.Get()) Listen(nullptr);
}

}  // namespace Game::Scripts
