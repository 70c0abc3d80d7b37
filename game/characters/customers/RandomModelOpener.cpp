/*
 * Shows one randomly drawn drink model, or hides them all. Opening does not hide a model shown
 * earlier, so CloseAllModels has to run in between if just one is to be seen.
 */
#include "game/characters/customers/RandomModelOpener.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace Game::Scripts {

engine::Transform* RandomModelOpener::OpenRandomModel() {
    gameObject()->SetActive(true);
    // The smaller number bounds the draw: count 5 with 3 models draws index 0 to 2, and count 0
    // opens no model.
    const int pool = std::min(count, static_cast<int>(models.size()));
    if (pool > 0)
        if (auto* model = models[static_cast<size_t>(engine::Random::Range(0, pool))].Get()) model->SetActive(true);
    return transform();
}

void RandomModelOpener::CloseAllModels() {
    for (auto& model : models)
        if (auto* go = model.Get()) go->SetActive(false);
}

}  // namespace Game::Scripts
