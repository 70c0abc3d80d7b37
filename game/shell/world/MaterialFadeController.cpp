/*
 * Switches the listed renderers by their z distance to the player found in Start. The test runs
 * only when SetVisibleMaterials is called, so a hidden renderer stays hidden until a call with
 * true.
 */
#include "game/shell/world/MaterialFadeController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"

namespace Game::Scripts {

void MaterialFadeController::Start() {
    Managers::LevelManager* levels = Managers::LevelManager::Instance();
    Managers::Level* level = levels ? levels->CurrentLevel() : nullptr;
    auto* refs = level ? dynamic_cast<PlayerRefs*>(level->playerRefs.Get()) : nullptr;
    if (refs) {
        _playerTransform = refs->playerTransform;
    } else {
        engine::Log::Error("MaterialFadeController: the current level has no player references; nothing is hidden.");
    }
}

void MaterialFadeController::SetVisibleMaterials(bool state) {
    const engine::Transform* player = _playerTransform.Get();
    for (const auto& ref : renderers) {
        engine::Renderer* r = ref.Get();
        if (!r) continue;
        // Showing needs neither player nor distance, so renderers hidden from an earlier player
        // position come back too.
        if (state) {
            r->enabled = true;
            continue;
        }
        if (!player) continue;
        // With the player at z 10 and an offset of 5, a renderer at z 7 is hidden (3 ahead), while
        // those at z 5 and z 12 are left as they are.
        const float ahead = player->position().z - r->transform()->position().z;
        if (ahead > 0.0f && ahead < offset) r->enabled = false;
    }
}

}  // namespace Game::Scripts
