/*
 * Finds a template's currency by instantiating it once, reading the item component and destroying
 * the copy. Results are kept in a map by template id, held by an engine subsystem, so later
 * lookups create nothing.
 */
#include "game/buildings/ProductCurrency.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/carrying/items/ResourceItem.h"

namespace Game::Scripts {

std::shared_ptr<ZorvStudio::ArcadeIdleSystem::Currency> ProductCurrency::Of(const engine::Prefab& templ) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine || !templ.IsValid()) return nullptr;
    auto& known = engine->GetSubsystem<ProductCurrency>()._known;
    if (auto it = known.find(templ.id()); it != known.end()) return it->second;
    std::shared_ptr<ZorvStudio::ArcadeIdleSystem::Currency> currency;
    if (engine::GameObject* probe = engine::Instantiate(templ)) {
        if (auto* item = probe->GetComponent<ZorvStudio::ArcadeIdleSystem::ResourceItem>()) currency = item->currency;
        engine::Object::DestroyImmediate(probe);
    }
    // A null result is stored too, so a template without an item is not probed again.
    known[templ.id()] = currency;
    return currency;
}

}  // namespace Game::Scripts
