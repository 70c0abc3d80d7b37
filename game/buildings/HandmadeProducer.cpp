/*
 * Runs a handshake in place of a timer: TryTriggerChef sets isWorking and starts the chef, and
 * OnAnimationEnded clears it and makes the items. While the flag is set, further triggers are
 * ignored, so rounds do not overlap.
 */
#include "game/buildings/HandmadeProducer.h"

#include "game/buildings/HandmadeController.h"

namespace Game::Scripts {

void HandmadeProducer::OnEnable() {
    Producer::OnEnable();
    if (HandmadeController* controller = handmadeController.Get()) controller->SetSpeed(chefSpeed);
}

void HandmadeProducer::Start() {
    Producer::Start();
    isWorking = true;  // the chef's current animation runs to its end first
}

void HandmadeProducer::TryTriggerChef() {
    const OutputStorage* output = outputStorage.Get();
    if (isWorking || !output || output->isFull) return;
    isWorking = true;
    if (HandmadeController* controller = handmadeController.Get()) controller->TriggerChefAnim();
}

void HandmadeProducer::OnAnimationEnded() {
    isWorking = false;
    // With generateAmount 2 this starts two separate one-item routines, not one batch of two.
    for (int i = 0; i < generateAmount; ++i) {
        const OutputStorage* output = outputStorage.Get();
        if (output && !output->isFull) GenerateResource(jumpDuration, 1);
    }
}

}  // namespace Game::Scripts
