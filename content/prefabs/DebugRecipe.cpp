/*
 * Builds the cheat object and resolves the building names in its placement to live buildings under
 * the same parent. A placement without cheat data still gets the component and its item, but no
 * jump point or buildings.
 */
#include "content/prefabs/DebugRecipe.h"

#include <memory>

#include "content/prefabs/PrefabParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "game/buildings/Building.h"
#include "services/developer/InGameHack.h"

namespace Game::Content::Prefabs {

void InGameHack(const Placement& p, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(p.name, parent);
    go->transform()->SetPosition(p.position);
    go->SetActive(false);
    auto* hack = go->AddComponent<Scripts::InGameHack>();
    hack->item = std::make_shared<ZorvStudio::ArcadeIdleSystem::InGameHackItem>();
    // Null covers both a name not found and an object without a building; either way a warning is
    // logged.
    auto building = [parent](const std::string& name) -> Scripts::Building* {
        engine::GameObject* found = Parts::ChildNamed(parent, name);
        Scripts::Building* b = found ? found->GetComponent<Scripts::Building>() : nullptr;
        if (!b)
            engine::Log::Warning(
                engine::StrCat("InGameHack: \"", name, "\" is not a placed building; the cheat skips it."));
        return b;
    };
    if (p.hack) {
        engine::GameObject* jump = engine::GameObject::Create("JumpPoint", go->transform());
        // Set as a position, not a local one, so the layout's point isn't offset by the cheat
        // object's own place.
        jump->transform()->SetPosition(p.hack->jumpPoint);
        hack->jumpPoint = jump->transform();
        hack->cafeBuilding = building(p.hack->cafe);
        // Unresolved names are dropped here, whereas the café link above may be left null.
        for (const std::string& name : p.hack->debugBuildings)
            if (Scripts::Building* b = building(name)) hack->debugBuildings.emplace_back(b);
    }
    go->SetActive(true);
}

}  // namespace Game::Content::Prefabs
