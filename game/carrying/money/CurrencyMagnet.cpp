/*
 * Collects money for the player from trigger contacts. Loose items are swallowed on entry, while
 * storages are drained during the stay, paced by timers that advance in fixed steps. Taken items
 * are marked Collected and tweened to a target, and their value is credited from the tween's end
 * or loss callbacks. Awake loads the player's values before Start builds the collider and the
 * follower and reads the collect mode, which picks the flight used for storage money.
 */
#include "game/carrying/money/CurrencyMagnet.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/core/pools/ZObjectPool.h"
#include "framework/core/pools/ZPooledObject.h"
#include "game/carrying/CarryingSeams.h"
#include "game/carrying/items/PlayerFollower.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/money/CurrencySender.h"
#include "game/carrying/storages/OutputStorage.h"
#include "game/state/wallet/IdleInventory.h"

namespace ZorvStudio::ArcadeIdleSystem {

using engine::Vector3;

namespace {

// Pooled copies go back to the pool; others are destroyed.
void Release(const engine::Ref<engine::GameObject>& obj) {
    engine::GameObject* go = obj.Get();
    // The object may have been destroyed while its tween ran, in which case there is nothing left
    // to release.
    if (!go) return;
    auto* pool = ZObjectPool::Instance();
    if (pool && go->GetComponent<ZPooledObject>())
        pool->DestroyObject(go, 0.0f);
    else
        engine::Object::Destroy(go);
}

float Multiplier() {
    IPlayerHub* hub = CarryingSeams::PlayerHub();
    return hub ? hub->MoneyMultiplier() : 1.0f;
}

}  // namespace

// Half the configured duration is used, so 0.4 becomes 0.2 seconds between items. This sets the
// fields alone; ChangeCollectRadius is what applies the radius to the sphere.
void CurrencyMagnet::SetPlayerItemValues() {
    if (!playerItem2) return;
    collectRadius = playerItem2->collectRadius;
    collectDuration = playerItem2->collectDuration * 0.5f;
}

void CurrencyMagnet::Start() {
    // Has to come first: ChangeCollectRadius needs the collider that may be created here.
    CreateComponents();
    ChangeCollectRadius();
    GetCollectType();
}

void CurrencyMagnet::CreateComponents() {
    if (!collider) {
        auto* sphere = gameObject()->AddComponent<engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(collectRadius);
        collider = sphere;
    } else if (!collider->isTrigger()) {
        collider->SetIsTrigger(true);
    }
    if (!GetComponent<engine::Rigidbody>()) gameObject()->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    // A parent assigned beforehand is kept, and no follower is created.
    if (moneyParent) return;
    IPlayerHub* hub = CarryingSeams::PlayerHub();
    engine::GameObject* brain = hub ? hub->playerBrainObject() : nullptr;
    // The follower becomes a sibling of the player's brain object and copies its pose and scale;
    // without a brain it goes beside the magnet.
    engine::Transform* parent = brain ? brain->transform()->parent() : transform()->parent();
    engine::GameObject* follower = engine::GameObject::Create("PlayerFollower", parent);
    if (brain) {
        follower->transform()->SetPositionAndRotation(brain->transform()->position(), brain->transform()->rotation());
        follower->transform()->SetLocalScale(brain->transform()->localScale());
    }
    follower->AddComponent<PlayerFollower>()->player = transform();
    moneyParent = follower->transform();
}

void CurrencyMagnet::ChangeCollectRadius() {
    // The trigger reaches three times the collect radius: 1.5 gives a sphere of 4.5. This replaces
    // the plain radius set when the collider was created.
    if (engine::SphereCollider* sphere = collider.Get()) sphere->SetRadius(collectRadius * 3.0f);
}

bool CurrencyMagnet::Collects(const std::shared_ptr<Currency>& currency) const {
    // Compares pointers, so an item must share the very Currency object that is listed; an equal
    // copy does not match.
    return currency && std::find(collectibleCurrencies.begin(), collectibleCurrencies.end(), currency) !=
                           collectibleCurrencies.end();
}

// Only an output storage of a collected kind: goods are never taken as money.
OutputStorage* CurrencyMagnet::MoneyStorageOf(engine::Collider& other) const {
    auto* storage = other.GetComponentInParent<OutputStorage>();
    return storage && Collects(storage->currency) ? storage : nullptr;
}

void CurrencyMagnet::OnTriggerEnter(engine::Collider& other) {
    if (auto* item = other.GetComponentInParent<ResourceItem>())
        // Swallowed once, however often its kind is listed, and never while already on its way.
        if (Collects(item->currency) && item->pickable && item->CurrentState() != ResourceItem::State::Collected)
            CollectSingleResourceItems(*item);
    if (MoneyStorageOf(other)) _canCollect = true;
}

void CurrencyMagnet::OnTriggerStay(engine::Collider& other) {
    if (!_canCollect) return;
    if (OutputStorage* storage = MoneyStorageOf(other)) CollectCurrencies(*storage);
}

void CurrencyMagnet::OnTriggerExit(engine::Collider& other) {
    // Other colliders leaving do not interrupt collecting. Leaving a zone clears both timers and
    // rereads the player's values, so a changed duration applies from the next visit.
    if (!other.CompareTag("Zone")) return;
    _canCollect = false;
    _collectTimer = 0.0f;
    _takeAllTimer = 0.0f;
    SetPlayerItemValues();
}

void CurrencyMagnet::CollectCurrencies(OutputStorage& storage) {
    const float step = engine::Time::fixedDeltaTime();
    _collectTimer += step;
    _takeAllTimer += step;
    // With a duration of 0.05 and steps of 0.02, the third step reaches 0.06 and takes an item.
    if (_collectTimer <= collectDuration) return;
    if (storage.currentState != Storage::State::Empty) {
        ResourceItem* item = storage.TakeLastItem();
        // Returns without clearing the collect timer, so the next step tries again instead of
        // waiting a full interval.
        if (!item) return;
        TryCollectingMoney(*item);
        // Tested just after a single item was taken. This timer is not cleared between items, so
        // it measures the stay as a whole, not the gap between two takes.
        if (_takeAllTimer > takeAllDuration && collectType == CollectTypes::TakeAllAfterAWhile) {
            TakeAll(storage);
            _takeAllTimer = 0.0f;
        }
    }
    _collectTimer = 0.0f;
}

void CurrencyMagnet::TryCollectingMoney(ResourceItem& item) {
    item.SetCurrentState(ResourceItem::State::Collected);
    engine::Transform& t = *item.transform();
    engine::Ref<engine::GameObject> obj(item.gameObject());
    engine::Ref<ResourceItem> ref(&item);
    // Copied out, as the item itself may be gone when the callbacks run.
    const int value = item.value;
    if (_mode.typeIndex == 1) {
        t.SetParent(moneyParent.Get());
        // Needed for the lost-target path alone. The normal path passes the raw value because
        // SendMoneyToUI applies the multiplier itself; using worth there would multiply twice.
        const int worth = static_cast<int>(static_cast<float>(value) * Multiplier());
        // A flight cut short sends on from where it is; a destroyed item credits what the icon would.
        engine::DOLocalMove(t, Vector3::zero, 0.2f)
            .SetEase(engine::Ease::InCubic)
            .OnKill([ref, obj, value] {
                // Sent before the release below, while the item still stands where the icon should
                // start.
                if (ResourceItem* i = ref.Get())
                    if (auto* sender = CurrencySender::Instance()) sender->SendMoneyToUI(*i->transform(), 1, value);
                Release(obj);
            })
            .OnTargetLost([worth] { IdleInventory::EarnMoney(worth); });
        return;
    }
    if (_mode.typeIndex != 0) throw std::out_of_range("typeIndex");
    // In this mode the plain value is credited, without the multiplier.
    t.SetParent(_mode.moneyJumpPoint.Get());
    engine::DOLocalJump(t, Vector3::zero, _mode.jumpPower, 1, _mode.jumpDuration)
        .SetEase(_mode.jumpEase)
        .OnKill([obj, value] {
            IdleInventory::EarnMoney(value);
            if (engine::GameObject* go = obj.Get()) go->SetActive(false);
            Release(obj);
        })
        .OnTargetLost([value] { IdleInventory::EarnMoney(value); });
}

void CurrencyMagnet::TakeAll(OutputStorage& storage, int) {
    // Works on a copy, so the loop does not depend on the storage's list staying unchanged while
    // items are reparented and sent off.
    std::vector<Storage::ItemRef> listed = storage.items;
    for (const Storage::ItemRef& ref : listed)
        if (ResourceItem* item = ref.Get()) {
            item->transform()->SetParent(nullptr);
            TryCollectingMoney(*item);
        }
    storage.items.clear();
    storage.lastSlotIndex = 0;
    storage.CheckState();  // so no stack trusts a stale state
}

void CurrencyMagnet::CollectSingleResourceItems(ResourceItem& item) {
    item.SetCurrentState(ResourceItem::State::Collected);
    engine::Transform& t = *item.transform();
    t.SetParent(moneyParent.Get());
    engine::Ref<engine::GameObject> obj(item.gameObject());
    const int value = item.value;
    // Carries no callback. The scale tween below has the same duration and does the crediting and
    // the release, so the value counts once for the pair.
    engine::DOLocalMove(t, Vector3::zero, collectDuration).SetEase(engine::Ease::InCubic);
    engine::DOScale(t, 0.2f, collectDuration)
        .SetEase(engine::Ease::InCubic)
        .OnKill([obj, value] {
            IdleInventory::EarnMoney(value);
            Release(obj);
        })
        .OnTargetLost([value] { IdleInventory::EarnMoney(value); });
}

}  // namespace ZorvStudio::ArcadeIdleSystem
