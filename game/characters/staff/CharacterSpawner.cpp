/*
 * Instantiates a catalogue item's template under the root of the spawner's own hierarchy, then
 * moves the copy to the spawn point.
 */
#include "game/characters/staff/CharacterSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Strings.h"

namespace Game::Scripts {

engine::GameObject* CharacterSpawner::CreateCharacter(const ZorvStudio::ArcadeIdleSystem::CharacterItem& item,
                                                      const engine::Transform& spawnPoint) {
    // Stops before Instantiate when there is nothing to copy, so callers must be ready for null.
    if (!item.itemTemplate.IsValid()) {
        engine::Log::Error(
            engine::StrCat("CharacterSpawner.CreateCharacter: '", item.id, "' has no template; set its itemTemplate."));
        return nullptr;
    }
    engine::GameObject* created = engine::Instantiate(item.itemTemplate, transform()->root());
    // Position and angles are overwritten after creation; the scale stays as instantiated.
    created->transform()->SetPosition(spawnPoint.position());
    created->transform()->SetLocalEulerAngles(spawnPoint.localEulerAngles());
    return created;
}

}  // namespace Game::Scripts
