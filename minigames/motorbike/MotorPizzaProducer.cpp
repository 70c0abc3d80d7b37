/*
 * Runs a pile of pooled pizzas through a small state machine. SetActivity is the entry point:
 * Passive fills the pile to the level's required amount and opens the payment zone, Active closes
 * the zone and schedules the throws, and Transparent stops the effects and hides the pile. During
 * a drop, timed coroutines take pizzas off the top and hand them to the manager's input storage,
 * then a last one tells the manager that the drop is over. The item list and its count are shared
 * by all these steps and must change together.
 */
#include "minigames/motorbike/MotorPizzaProducer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/routines/Waits.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "framework/core/pools/ZObjectPool.h"
#include "framework/ui/RangeInputField.h"
#include "game/carrying/IEditorPanel.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/zones/SnapZone.h"
#include "minigames/motorbike/MotorMiniGameManager.h"

namespace Game::Scripts {

// The name is hashed on the first call and the result is reused for later animator calls.
int MotorPizzaProducer::AnimHash() {
    static const int hash = engine::Animator::StringToHash("Anim");
    return hash;
}

// ---- states ----

void MotorPizzaProducer::SetActivity(MaterialType mt) {
    // The range is checked before anything changes, so a bad value throws with the state and the
    // scene untouched.
    const int value = static_cast<int>(mt);
    if (value < 0 || value > 3) throw std::invalid_argument("mt: not one of the four material states");
    if (mt == currentState) return;
    // Must be set before the switch, because RebuildPile gives new pizzas the material of
    // currentState.
    currentState = mt;
    switch (mt) {
        case MaterialType::None:
            break;
        case MaterialType::Transparent:
            for (const auto& p : particles)
                if (engine::ParticleSystem* system = p.Get()) system->Stop();
            SetAnim(false);
            SetPileShown(false);
            SetZoneObjects(false);
            SetProducerZone(false);
            break;
        case MaterialType::Passive:
            RebuildPile();
            SetPileShown(true);
            SetZoneObjects(true);
            SetProducerZone(true);
            break;
        case MaterialType::Active:
            // The pile is not refilled here; the drop uses the pizzas the last Passive switch left
            // on it.
            StartDrop();
            SetPileShown(true);
            SetZoneObjects(false);
            SetProducerZone(false);
            break;
    }
    // Runs after the switch so the whole pile gets the new material. In Active the throws start
    // later, so pizzas still leave with the Active look.
    for (const auto& ref : _items)
        if (ResourceItem* item = ref.Get()) item->SetMaterial(mt);
    if (MaterialChanger* changer = materialChanger.Get()) changer->ChangeMaterial(mt);
}

void MotorPizzaProducer::SetPileShown(bool shown) {
    if (engine::Transform* pile = resourcesStackPoint.Get()) pile->gameObject()->SetActive(shown);
}

void MotorPizzaProducer::SetZoneObjects(bool shown) {
    for (const auto& o : pizzaZoneObjects)
        if (engine::GameObject* go = o.Get()) go->SetActive(shown);
}

// The zone belongs to the manager; switching off its object keeps the payment popup from being
// opened during a drop.
void MotorPizzaProducer::SetProducerZone(bool enabled) {
    MotorMiniGameManager* manager = motorMiniGameManager.Get();
    if (!manager) return;
    if (ZorvStudio::ArcadeIdleSystem::SnapZone* zone = manager->pizzaSnapZone.Get())
        zone->gameObject()->SetActive(enabled);
}

void MotorPizzaProducer::SetAnim(bool on) {
    if (engine::Animator* a = animator.Get()) a->SetBool(AnimHash(), on);
}

// ---- pile ----

void MotorPizzaProducer::RebuildPile() {
    MotorMiniGameManager* manager = motorMiniGameManager.Get();
    const int required = manager ? manager->GetRequiredAmount() : 0;
    // The difference to the required amount decides the direction: with 6 required and 2 on the
    // pile, 4 are made; with 8 on the pile, n is -2 and two are removed.
    const int n = required - _itemCount;
    if (n >= 0) {
        auto* pool = ZorvStudio::ZObjectPool::Instance();
        for (int i = 0; i < n && pool; ++i) {
            engine::GameObject* go = pool->CreateObject(itemTemplate);
            ResourceItem* item = go ? go->GetComponent<ResourceItem>() : nullptr;
            if (!item) {
                engine::Log::Error("MotorPizzaProducer on " + gameObject()->name() +
                                   ": the item template makes no ResourceItem; the pile stays short.");
                // The unusable object goes back to the pool and the count stays equal to the list,
                // so a later rebuild asks for the remaining gap again.
                if (go) pool->DestroyObject(go);
                break;
            }
            item->SetMaterial(currentState);
            go->SetActive(true);
            _items.emplace_back(item);
            ++_itemCount;
        }
    } else {
        // The surplus goes back to the pool from the top.
        auto* pool = ZorvStudio::ZObjectPool::Instance();
        for (int i = 0; i < -n; ++i)
            if (ResourceItem* item = RemovePizza()) {
                if (pool)
                    pool->DestroyObject(item->gameObject());
                else
                    engine::Object::Destroy(item->gameObject());
            }
    }
    LayoutPile();
}

void MotorPizzaProducer::LayoutPile() {
    engine::Transform* pile = resourcesStackPoint.Get();
    for (size_t i = 0; i < _items.size(); ++i) {
        ResourceItem* item = _items[i].Get();
        if (!item) continue;
        engine::Transform* t = item->transform();
        if (pile && t->parent() != pile) t->SetParent(pile, false);
        // Pizzas past the capacity share the top slot and are hidden. With maxAmount 10 and offset
        // 0.2, the pizza at index 12 sits at slot 9, height 1.8, inactive.
        const int slot = std::min(static_cast<int>(i), maxAmount - 1);
        t->SetLocalPosition({0.0f, offset * static_cast<float>(slot), 0.0f});
        item->gameObject()->SetActive(static_cast<int>(i) < maxAmount);
    }
}

MotorPizzaProducer::ResourceItem* MotorPizzaProducer::RemovePizza() {
    // Entries whose object has been destroyed are dropped on the way, lowering the count too,
    // until a live pizza or an empty pile is reached. The caller takes over the returned pizza.
    while (!_items.empty()) {
        engine::Ref<ResourceItem> top = _items.back();
        _items.pop_back();
        --_itemCount;
        if (ResourceItem* item = top.Get()) {
            // A pizza above the capacity was hidden by LayoutPile, so it has to be shown before it
            // leaves.
            item->gameObject()->SetActive(true);
            return item;
        }
    }
    _itemCount = 0;
    return nullptr;
}

// ---- drop ----

float MotorPizzaProducer::DropDuration(int missing) const {
    // The first group large enough wins, so the groups must be sorted by rising amount. With
    // groups 5 for 1 s and 10 for 2 s, 7 missing pizzas take 2 s; 12 fall back to the last group,
    // also 2 s.
    for (const SpeedGroup& group : speedGroups)
        if (group.amount >= missing) return group.duration;
    return speedGroups.empty() ? 0.0f : speedGroups.back().duration;
}

void MotorPizzaProducer::StartDrop() {
    MotorMiniGameManager* manager = motorMiniGameManager.Get();
    if (!manager) return;
    SetAnim(true);
    if (auto* storage = manager->storage.Get()) storage->isDisabled2 = true;
    const int n = manager->GetActiveData().first;
    const float total = DropDuration(n);
    // Leave times are spread evenly and the last pizza leaves at the total: 4 pizzas in 2 s go at
    // 0.5, 1, 1.5 and 2. With nothing missing the loop is skipped, so there is no division by
    // zero.
    for (int j = 1; j <= n; ++j)
        StartCoroutine(DropOne(std::max(total * static_cast<float>(j) / static_cast<float>(n), kMinimumLeave)));
    for (const auto& p : particles)
        if (engine::ParticleSystem* system = p.Get()) system->Play();
    // Counts from the same start as the throws: 2 s total, a 0.5 s jump and the 0.25 s tail end
    // the drop at 2.75 s.
    StartCoroutine(FinishDrop(total + jumpDuration + kDropTail));
}

engine::Routine MotorPizzaProducer::DropOne(float leaveAt) {
    co_await engine::WaitForSeconds(leaveAt);
    // Looked up after the wait, since the objects may be gone by then. The storage is tested
    // before RemovePizza so that no pizza leaves the pile without a destination.
    MotorMiniGameManager* manager = motorMiniGameManager.Get();
    ZorvStudio::ArcadeIdleSystem::InputStorage* storage = manager ? manager->storage.Get() : nullptr;
    if (!storage) co_return;
    ResourceItem* pizza = RemovePizza();
    if (!pizza) co_return;
    if (engine::Transform* from = manager->jumpPoint.Get()) pizza->transform()->SetParent(from);
    StartCoroutine(storage->AddItem(pizza, jumpDuration));
}

engine::Routine MotorPizzaProducer::FinishDrop(float after) {
    co_await engine::WaitForSeconds(after);
    if (MotorMiniGameManager* manager = motorMiniGameManager.Get()) manager->OnDropCompleted();
}

// ---- developer panel and promotional data ----

void MotorPizzaProducer::SetEditorPanelValues(ZorvStudio::ArcadeIdleSystem::IEditorPanel& panel) {
    if (ZorvStudio::RangeInputField* field = panel.motorProducerCapacity())
        field->SetInitialValue(static_cast<float>(maxAmount));
    if (ZorvStudio::RangeInputField* field = panel.motorProducerDuration()) field->SetInitialValue(totalDropDuration);
    MotorMiniGameManager* manager = motorMiniGameManager.Get();
    if (auto* storage = manager ? manager->storage.Get() : nullptr)
        if (ZorvStudio::RangeInputField* field = panel.motorProducerJumpPower())
            field->SetInitialValue(storage->jumpPower);
}

void MotorPizzaProducer::GetEditorPanelValues(ZorvStudio::ArcadeIdleSystem::IEditorPanel& panel) {
    // The cast cuts off fractions, so 7.9 becomes a capacity of 7. LayoutPile below applies it to
    // the existing pizzas at once.
    if (ZorvStudio::RangeInputField* field = panel.motorProducerCapacity())
        maxAmount = static_cast<int>(field->Value());
    if (ZorvStudio::RangeInputField* field = panel.motorProducerDuration()) totalDropDuration = field->Value();
    MotorMiniGameManager* manager = motorMiniGameManager.Get();
    if (auto* storage = manager ? manager->storage.Get() : nullptr)
        if (ZorvStudio::RangeInputField* field = panel.motorProducerJumpPower()) storage->jumpPower = field->Value();
    LayoutPile();
}

void MotorPizzaProducer::GetCreativeData(bool isFree, RewardClaimType claimType, float duration,
                                         const std::string& text) {
    MotorMiniGameManager* manager = motorMiniGameManager.Get();
    if (!manager) return;
    PizzaProducerPopup* popup = manager->popup.Get();
    if (isFree && popup) {
        // The payment parts move under an inactive parent, which keeps them invisible even if
        // something later activates them individually.
        engine::GameObject* hidden =
            engine::GameObject::CreateWith<engine::RectTransform>("HiddenPaymentParts", popup->transform());
        hidden->SetActive(false);
        for (const auto& o : popup->relatedObjects)
            if (engine::GameObject* go = o.Get()) go->transform()->SetParent(hidden->transform(), false);
        if (engine::Button* button = popup->rewardButton.Get())
            if (auto* label = button->gameObject()->GetComponentInChildren<engine::TextMeshProUGUI>(true))
                label->SetText(text);
    }
    if (claimType == RewardClaimType::OnZoneComplete) manager->AddZoneCompleteListeners(duration);
}

}  // namespace Game::Scripts
