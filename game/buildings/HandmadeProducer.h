#pragma once
// A producer without a timer: its chef's animation makes the dough, and the end of the animation
// puts it into the output storage.
#include "game/buildings/Producer.h"

namespace Game::Scripts {

class HandmadeController;

class HandmadeProducer : public Producer {
public:
    engine::Ref<HandmadeController> handmadeController;
    int generateAmount = 2;
    float chefSpeed = 1.5f;
    bool isWorking = false;

    void OnEnable() override;
    void Start() override;
    void Update() override {}

    // Starts the chef's animation when it is idle and the output has room.
    void TryTriggerChef();
    // The chef's animation ended: one-item batches, each skipped when the output is full then.
    void OnAnimationEnded();
};

}  // namespace Game::Scripts
