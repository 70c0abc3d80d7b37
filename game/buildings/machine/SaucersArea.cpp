/*
 * Each entering collider starts one coroutine per saucer, staggered by index: the first wakes
 * after 0.1 s, the third after 0.3 s. Saucers gone by then are skipped.
 */
#include "game/buildings/machine/SaucersArea.h"

#include "engine/routines/Waits.h"

namespace Game::Scripts {

void SaucersArea::OnTriggerEnter(engine::Collider&) {
    for (size_t i = 0; i < saucers.size(); ++i) StartCoroutine(WakeAfter(saucers[i], static_cast<float>(i + 1) * 0.1f));
}

engine::Routine SaucersArea::WakeAfter(engine::Ref<Saucer> saucer, float delay) {
    co_await engine::WaitForSeconds(delay);
    if (Saucer* s = saucer.Get()) s->WakeUp();
}

}  // namespace Game::Scripts
