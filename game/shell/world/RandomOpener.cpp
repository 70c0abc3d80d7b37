/*
 * Hides the first item, then activates the one drawn, which may be the first again. Other items
 * are not hidden here, so they have to be inactive in the scene.
 */
#include "game/shell/world/RandomOpener.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"

namespace Game::Scripts {

void RandomOpener::Awake() {
    if (myItems.empty()) {
        engine::Log::Warning(
            engine::StrCat("RandomOpener on '", gameObject()->name(), "': no items listed; nothing shown."));
        return;
    }
    if (auto* first = myItems.front().Get()) first->SetActive(false);
    _randomNumber = engine::Random::Range(0, static_cast<int>(myItems.size()));
    if (auto* chosen = myItems[static_cast<size_t>(_randomNumber)].Get()) chosen->SetActive(true);
}

}  // namespace Game::Scripts
