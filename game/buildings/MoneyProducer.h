#pragma once
// A producer that makes money items only when told to.
#include "game/buildings/Producer.h"

namespace Game::Scripts {

class MoneyProducer : public Producer {
public:
    static constexpr float kJump = 0.25f;

    void Update() override {}
    // `amount` batches of the product's amount; the duration is not used.
    void SpawnMoney(float duration, int amount);

protected:
    // A batch at once, no timer.
    void Tick() override;
};

}  // namespace Game::Scripts
