/*
 * Dresses a customer by switching on parts of one randomly drawn person group, then destroys the
 * unused parts if so configured. The first request for the animator triggers the dressing, and
 * later ones return the stored animator. The seasonal look is a separate path: it takes a model
 * from the pool, attaches it and keeps an animator of its own, leaving the person groups alone.
 */
#include "game/characters/customers/RandomCustomer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "framework/core/extensions/ListExtensions.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/characters/customers/CustomerInterfaces.h"
#include "game/characters/customers/CustomerManager.h"

namespace Game::Scripts {

namespace {

template <typename T>
std::vector<engine::Ref<T>> Living(const std::vector<engine::Ref<T>>& list) {
    std::vector<engine::Ref<T>> out;
    for (const auto& ref : list)
        if (ref.Get()) out.push_back(ref);
    return out;
}

}  // namespace

engine::Animator* RandomCustomer::GetRandomModelAnimator() {
    if (!_isInitialized) SelectRandomModelGroup();
    return _animator.Get();
}

void RandomCustomer::SelectRandomModelGroup() {
    // Only groups that survived an earlier dressing can be worn again.
    std::vector<size_t> living;
    for (size_t i = 0; i < personGroups.size(); ++i)
        if (personGroups[i].animator.Get()) living.push_back(i);
    PersonGroup& group = personGroups[ZorvStudio::ListExtensions::RandomElement(living)];
    for (ClothGroup& cloth : group.clothGroup) {
        // An earlier dressing may have destroyed some renderers, so the draw is made among those
        // left; a cloth group with none left is skipped.
        auto renderers = Living(cloth.renderers);
        if (renderers.empty()) continue;
        // The draw below gives 0 to 10, so a ratio of 3 wins on 0, 1 or 2, which is 3 chances in
        // 11. Ratio 10 would still fail on a 10 and ratio 0 would fail every time, so both bypass
        // the draw.
        const bool always = cloth.ratio == MaxRatio || cloth.ratio == 0;
        if (always || engine::Random::Range(0, MaxRatio + 1) < cloth.ratio)
            ZorvStudio::ListExtensions::RandomElement(renderers)->enabled = true;
    }
    for (PairedGroup& paired : group.pairedGroups) {
        auto items = Living(paired.items);
        if (items.empty()) continue;
        // All items go off first, so one left active by the prefab or an earlier dressing is not
        // worn beside the new pick.
        for (auto& item : items) item->SetActive(false);
        ZorvStudio::ListExtensions::RandomElement(items)->SetActive(true);
    }
    hand = group.hand;
    // The enabled animator also marks the group as chosen: DestroyUnusedObjects removes groups
    // whose animator is disabled, so this must come before that call.
    group.animator->SetEnabled(true);
    _animator = group.animator;
    _isInitialized = true;
    if (destroyUnusedObjects) DestroyUnusedObjects();
}

// Goes by the enabled flags alone, so it is only meaningful after dressing. A group with a
// disabled animator loses the animator's whole object; a kept group loses the objects of its
// disabled renderers, while its unworn paired items merely stay inactive.
void RandomCustomer::DestroyUnusedObjects() {
    for (PersonGroup& group : personGroups) {
        engine::Animator* animator = group.animator.Get();
        if (!animator) continue;
        if (!animator->enabled()) {
            engine::Object::Destroy(animator->gameObject());
            continue;
        }
        for (ClothGroup& cloth : group.clothGroup)
            for (auto& renderer : cloth.renderers)
                if (renderer.Get() && !renderer->enabled) engine::Object::Destroy(renderer->gameObject());
    }
}

// Leaves _isInitialized as it is, so once a customer has been dressed, only a direct
// SelectRandomModelGroup call puts clothes on again.
void RandomCustomer::ResetMeshes() {
    for (PersonGroup& group : personGroups)
        for (ClothGroup& cloth : group.clothGroup)
            for (auto& renderer : cloth.renderers)
                if (renderer.Get()) renderer->enabled = false;
}

// Returns null without a manager, a pool or a model that has an IHalloweenCharacter. Nothing is
// remembered in that case, so the next call tries again.
engine::Animator* RandomCustomer::GetRandomHalloweenModelAnimator() {
    if (_halloweenAnimator.Get()) return _halloweenAnimator.Get();
    auto* manager = CustomerManager::Instance();
    auto* pool = ZorvStudio::ZObjectPool::Instance();
    if (!manager || !pool) return nullptr;
    engine::GameObject* model = pool->CreateObject(ZorvStudio::ListExtensions::RandomElement(manager->halloweenModels));
    auto* seasonal = model ? model->GetComponent<IHalloweenCharacter>() : nullptr;
    if (!seasonal) return nullptr;
    halloweenCharacterController = dynamic_cast<engine::Behaviour*>(seasonal);
    seasonal->Init(*transform());
    _halloweenAnimator = seasonal->animator();
    return _halloweenAnimator.Get();
}

}  // namespace Game::Scripts
