/*
 * Swaps the model a carrier shows: the old one goes back to the object pool before a random one
 * from the configured group is taken and parented here. At most one model is tracked at a time.
 * Missing settings, an empty group or no pool leave nothing shown.
 */
#include "tools/promo/CreativeResource.h"

#include "engine/core/Random.h"
#include "framework/core/pools/ZObjectPool.h"

namespace Game::Scripts {

void CreativeResource::Reset() {
    if (engine::GameObject* shown = selectedObject.Get()) {
        if (auto* pool = ZorvStudio::ZObjectPool::Existing())
            pool->DestroyObject(shown);
        else
            engine::Object::Destroy(shown);
    }
    selectedObject = nullptr;
}

void CreativeResource::GetItem() {
    Reset();
    if (!creativeItem) return;
    CreativeResourceGroup group = creativeItem->GetGroup(creativeItem->machine.resourceType);
    auto* pool = ZorvStudio::ZObjectPool::Existing();
    if (group.objects.empty() || !pool) return;
    // Range must exclude its upper bound here: three objects give indices 0 to 2.
    const engine::Prefab& model =
        group.objects[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(group.objects.size())))];
    engine::GameObject* made = pool->CreateObject(model);
    if (!made) return;
    made->transform()->SetParent(transform(), false);
    made->transform()->SetLocalPosition(engine::Vector3::zero);
    made->transform()->SetLocalRotation(engine::Quaternion::identity);
    made->transform()->SetLocalScale(engine::Vector3::one * creativeItem->machine.itemScale);
    selectedObject = made;
}

}  // namespace Game::Scripts
