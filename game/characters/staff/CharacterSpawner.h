#pragma once
// Builds a character from its catalogue template at a spawn point. Nothing in the game calls it:
// workers come from the worker manager.
#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/core/events/Singleton.h"
#include "game/state/catalogue/CharacterItem.h"

namespace Game::Scripts {

class CharacterSpawner : public ZorvStudio::Singleton<CharacterSpawner> {
public:
    static constexpr std::string_view kObjectName = "CharacterSpawner";

    // The new object under the spawner's root, at the point's world position and local Euler
    // angles; null (logged) when the item has no template.
    engine::GameObject* CreateCharacter(const ZorvStudio::ArcadeIdleSystem::CharacterItem& item,
                                        const engine::Transform& spawnPoint);
};

}  // namespace Game::Scripts
