/*
 * Scrolls the belt and sends out carriers at an interval. Update advances the texture offset and a
 * timer, and SpawnItem takes the longest-waiting carrier from the queue or gets a new one from the
 * pool. Carriers return themselves through ResetHolder at their end point, which closes the loop.
 */
#include "tools/promo/ResourceSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/core/pools/ZObjectPool.h"
#include "tools/promo/CreativeResourceHolder.h"

namespace Game::Scripts {

void ResourceSpawner::Update() {
    if (!creativeItem) return;
    const CreativeMachineSettings& m = creativeItem->machine;
    _scaleY += engine::Time::deltaTime() * m.tileOffset * m.speed;
    // A positive scroll wraps: 1.03 becomes 0.03, the same picture on a repeating texture.
    if (_scaleY > 1.0f) _scaleY -= 1.0f;
    for (auto& ref : tileRenderers)
        if (engine::Renderer* tile = ref.Get())
            if (engine::Material* material = tile->materialAt(0)) material->SetMainTextureOffset({0.0f, _scaleY});
    if (isSpawnDisabled) return;
    if (_timer < m.spawnDuration) {
        _timer += engine::Time::deltaTime();
        return;
    }
    SpawnItem();
}

void ResourceSpawner::SpawnItem() {
    // Cleared before anything can fail, so a bad template is retried, and logged, only after
    // another wait of spawnDuration.
    _timer = 0.0f;
    CreativeResourceHolder* holder = nullptr;
    while (!holder && !availableHolders.empty()) {
        holder = availableHolders.front().Get();
        availableHolders.erase(availableHolders.begin());
    }
    if (!holder) {
        auto* pool = ZorvStudio::ZObjectPool::Existing();
        engine::GameObject* made =
            pool ? pool->CreateObject(creativeItem->references.creativeResourceHolderObject) : nullptr;
        holder = made ? made->GetComponent<CreativeResourceHolder>() : nullptr;
        if (!holder) {
            engine::Log::Warning("ResourceSpawner: the holder template gives no holder; nothing spawned.");
            return;
        }
    }
    // Settings must be in place before OnStarted, which loads no model without them; Init comes
    // first because OnStarted reads the spawner it stores.
    if (!holder->creativeItem) holder->creativeItem = creativeItem;
    holder->Init(this);
    holder->OnStarted();
}

void ResourceSpawner::ResetHolder(CreativeResourceHolder* holder) { availableHolders.emplace_back(holder); }

}  // namespace Game::Scripts
