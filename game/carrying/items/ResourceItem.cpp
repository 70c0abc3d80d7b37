/*
 * Moves an item between its looks by toggling child objects, and changes currency, value and
 * currentY where the look calls for it. SetDefaultSettings takes a pizza back to the raw state,
 * from which the press, model and baked setters lead on. The toggling helpers skip unset objects
 * and indices past the end, so an item may have fewer models. The scale tweens do their closing
 * work in OnKill through Refs, since the item may be gone by then.
 */
#include "game/carrying/items/ResourceItem.h"

#include <stdexcept>

#include "engine/core/WeakInterface.h"
#include "engine/tween/TransformTweens.h"

namespace ZorvStudio::ArcadeIdleSystem {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& obj, bool state) {
    if (engine::GameObject* go = obj.Get()) go->SetActive(state);
}

void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool state) {
    for (const auto& obj : objects) SetActive(obj, state);
}

void SetEntryActive(const std::vector<engine::Ref<engine::GameObject>>& objects, size_t index, bool state) {
    if (index < objects.size()) SetActive(objects[index], state);
}

}  // namespace

void ResourceItem::TogglePizzaBox(bool state) { SetAllActive(pizzaBoxes, state); }

void ResourceItem::SetDefaultSettings() {
    // Other items keep their currency, value and models untouched.
    if (!isPizza) return;
    currency = defaultCurrency;
    value = defaultValue;
    SetEntryActive(pressModels, 0, true);
    SetEntryActive(pressModels, 1, false);
    SetActive(unbakedFolder, true);
    SetActive(bakedFolder, false);
    TogglePizzaBox(false);
    // Both lists are cleared because SetActiveModel only turns models on; one left from earlier
    // use would show again.
    SetAllActive(unbakedModels, false);
    SetAllActive(bakedModels, false);
    SetActive(modelVip, false);
    SetActive(modelNonVip, true);
    currentY = defaultY;
}

// The same index is set in both lists, so the choice made before baking is already in place when
// the baked folder appears. Calls add up: 0 and then 2 leaves both on.
void ResourceItem::SetActiveModel(int index) {
    if (index < 0) return;
    SetEntryActive(unbakedModels, static_cast<size_t>(index), true);
    SetEntryActive(bakedModels, static_cast<size_t>(index), true);
}

void ResourceItem::SetActivePressModel() {
    SetEntryActive(pressModels, 0, false);
    SetEntryActive(pressModels, 1, true);
}

void ResourceItem::SetActiveBakedFolder() {
    SetActive(unbakedFolder, false);
    SetActive(bakedFolder, true);
}

void ResourceItem::SetMargaritaFalse() { SetEntryActive(bakedModels, 1, false); }

// Jumps straight to the baked look with every baked model but index 1, and switches to
// bakedCurrency, which SetActiveBakedFolder alone doesn't do.
void ResourceItem::SetFullBaked(int myValue) {
    SetActiveBakedFolder();
    SetAllActive(bakedModels, true);
    SetEntryActive(bakedModels, 1, false);
    currency = bakedCurrency;
    value = myValue;
}

void ResourceItem::SetRewardedPizza(int newValue) {
    value = newValue;
    currentY = rewardedY;
    SetActive(modelVip, true);
    SetActive(modelNonVip, false);
}

void ResourceItem::RewardedStuffs(std::shared_ptr<Currency> newCurrency, engine::Transform& newTransform, int val) {
    currency = std::move(newCurrency);
    SetPositionAndRotation(newTransform);
    SetRewardedPizza(val);
}

void ResourceItem::SetPositionAndRotation(engine::Transform& newTransform) {
    engine::Transform* t = transform();
    // Parent first: the local values below are relative to it, so the item lands exactly on the
    // new transform.
    t->SetParent(&newTransform);
    t->SetLocalPosition(engine::Vector3::zero);
    t->SetLocalRotation(engine::Quaternion::identity);
    t->SetLocalScale(engine::Vector3::one);
}

void ResourceItem::SetBakedFolder(bool state) { SetActive(bakedFolder, state); }

// None leaves the look null, which clears the material on each renderer. A kind without a material
// throws before any renderer is changed.
void ResourceItem::SetMaterial(MaterialType mt) {
    std::shared_ptr<engine::Material> look;
    switch (mt) {
        case MaterialType::None:
            break;
        case MaterialType::Transparent:
        case MaterialType::Passive:
        case MaterialType::Active: {
            // The list has no slot for None, so kinds shift down by one: Transparent (1) uses
            // entry 0, Active (3) entry 2.
            const size_t index = static_cast<size_t>(mt) - 1;
            if (index >= materials.size()) throw std::out_of_range("mt: the item has no material for this kind");
            look = materials[index];
            break;
        }
        default:
            throw std::out_of_range("mt");
    }
    for (const auto& r : renderers)
        if (engine::Renderer* renderer = r.Get()) renderer->sharedMaterial = look;
}

void ResourceItem::PlayScaleUp(float endValue, float duration) {
    engine::GameObject* model = modelNonVip.Get();
    // A call during a pulse is dropped; otherwise the enlarged scale would be read as the start
    // and restored as the resting size.
    if (_animLocked || !model) return;
    _animLocked = true;
    engine::Transform* t = model->transform();
    const engine::Vector3 start = t->localScale();
    engine::Ref<ResourceItem> self(this);
    engine::Ref<engine::Transform> target(t);
    // The end sits in OnKill, so a pulse killed half-way neither locks the item nor leaves it big.
    engine::DOScale(*t, endValue, duration)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::Linear)
        .OnKill([self, target, start] {
            if (engine::Transform* model = target.Get()) model->SetLocalScale(start);
            if (ResourceItem* item = self.Get()) item->_animLocked = false;
        });
}

// This pulse scales the whole item, not just its model, takes no lock, and ends by hiding the
// item.
void ResourceItem::PlayScaleUp(IMotorMiniGame& manager, float endValue, float duration) {
    engine::Transform* t = transform();
    t->SetLocalScale(engine::Vector3::one);
    engine::WeakInterface<IMotorMiniGame> game(&manager);
    engine::Ref<engine::GameObject> obj(gameObject());
    engine::DOScale(*t, endValue, duration)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::Linear)
        .OnKill([game, obj] {
            // Hidden before the manager is told, so if its handler shows the item again, that
            // isn't undone here.
            if (engine::GameObject* go = obj.Get()) go->SetActive(false);
            if (IMotorMiniGame* m = game.Get()) m->OnPizzaScaleTweenCompleted();
        });
}

// Shrinks the item to nothing first. The engine's Destroy is called from OnKill, so stopping the
// tween early still removes the object.
void ResourceItem::Destroy(float duration) {
    engine::Ref<engine::GameObject> obj(gameObject());
    engine::DOScale(*transform(), 0.0f, duration).SetEase(engine::Ease::InBack).OnKill([obj, duration] {
        if (engine::GameObject* go = obj.Get()) engine::Object::Destroy(go, duration);
    });
}

}  // namespace ZorvStudio::ArcadeIdleSystem
