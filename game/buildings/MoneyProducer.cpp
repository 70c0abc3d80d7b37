/*
 * Starts product batches on request: asking for three with a product amount of 5 starts three
 * routines of five items.
 */
#include "game/buildings/MoneyProducer.h"

#include "engine/core/GameObject.h"

namespace Game::Scripts {

void MoneyProducer::Tick() {
    if (gameObject()->activeInHierarchy()) StartCoroutine(GenerateResourceRoutine(kJump, ProduceItem().amount));
}

void MoneyProducer::SpawnMoney(float, int amount) {
    for (int i = 0; i < amount; ++i) Tick();
}

}  // namespace Game::Scripts
