/*
 * Runs one seat's meal from delivery to payment. FillPlate asks the desk to share out pizzas, the
 * desk hands one over through GetItem, and its landing starts the customer eating. Money values
 * collect through AddValue until SpawnMoneyWithDelay turns the entries into pickups and empties
 * the list. The desk serves a seat only while hasCustomer is set and hasItem is not, so both flags
 * must be kept current.
 */
#include "game/buildings/cafe/Plate.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/routines/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/core/pools/MyPooling.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/buildings/cafe/ChairGroup.h"
#include "game/buildings/cafe/CustomerDesk.h"
#include "game/carrying/CarryingSeams.h"
#include "game/carrying/items/SimpleItem.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts {

using ZorvStudio::ArcadeIdleSystem::ResourceItem;
using ZorvStudio::ArcadeIdleSystem::SimpleItem;

void Plate::Start() { _randomPointCount = static_cast<int>(pointRandomizers.size()); }

IChairGroup* Plate::Group() const { return chairGroup.Get(); }

void Plate::Init(CustomerDesk& cd) { customerDesk = &cd; }

void Plate::FillPlate() {
    if (CustomerDesk* desk = customerDesk.Get()) desk->TryToSplit();
}

void Plate::GetItem(ResourceItem& res) {
    hasItem = true;
    _pizza = &res;
    engine::Transform& t = *res.transform();
    engine::Tweens::KillByTarget(&t);
    // Parenting comes first because the jump ends at local zero, which is then the plate
    // transform's own position.
    t.SetParent(plateTransform.Get());
    engine::Ref<Plate> self(this);
    engine::Ref<ResourceItem> pizza(&res);
    engine::DOLocalJump(t, engine::Vector3::zero, kPizzaJumpPower, 1, kPizzaJumpDuration)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, pizza] {
            // Seat or pizza may be destroyed during the jump, so both are checked again on
            // landing.
            Plate* plate = self.Get();
            ResourceItem* item = pizza.Get();
            if (!plate || !item) return;
            // A pizza worth 5 counts as 10 for a VIP.
            if (IRoomCustomer* customer = plate->RoomCustomer())
                customer->StartEatingRoutine(customer->isVip() ? item->value * 2 : item->value);
        });
}

void Plate::DestroyPizza() {
    // Clearing hasItem at once lets the seat take a new pizza while the old one is still
    // shrinking; clearing _pizza makes a second call return early.
    hasItem = false;
    ResourceItem* pizza = _pizza.Get();
    _pizza = nullptr;
    if (!pizza) return;
    engine::Ref<ResourceItem> ref(pizza);
    engine::Tweens::KillByTarget(pizza->transform());
    engine::DOScale(*pizza->transform(), 0.0f, kPizzaShrinkDuration).OnComplete([ref] {
        ResourceItem* item = ref.Get();
        if (!item) return;
        item->SetDefaultSettings();
        if (auto* pool = ZorvStudio::ZObjectPool::Instance())
            pool->DestroyObject(item->gameObject());
        else
            engine::Object::Destroy(item->gameObject());
    });
}

void Plate::SpawnMoneyWithDelay() {
    IRoomCustomer* customer = RoomCustomer();
    _vipMoney = customer && customer->isVip();
    StartCoroutine(SpawnMoneyRoutine());
}

engine::Routine Plate::SpawnMoneyRoutine() {
    co_await engine::WaitForSeconds(kMoneyDelay);
    // Looked up again after the wait, as the seat may have lost its customer by then.
    if (IRoomCustomer* customer = RoomCustomer()) customer->DrinkRemove();
    SpawnMoney();
}

void Plate::SpawnMoney() {
    auto* pool = ZorvStudio::MyPooling::Instance();
    auto currency = ZorvStudio::ArcadeIdleSystem::IdleInventory::GetCurrencyByType(
        ZorvStudio::ArcadeIdleSystem::CurrencyType::Money);
    auto* hub = ZorvStudio::ArcadeIdleSystem::CarryingSeams::PlayerHub();
    const float factor = hub ? hub->MoneyMultiplier() : 1.0f;
    const engine::Vector3 origin = (plateTransform ? plateTransform.Get() : transform())->position();
    if (pool && currency) {
        for (size_t k = 0; k < values.size(); ++k) {
            auto* item = dynamic_cast<SimpleItem*>(pool->GetSimpleItem(currency->id));
            if (!item) break;
            // Rounded down per pickup, not on the sum: values 3 and 3 at factor 1.5 give 4 and 4,
            // not 9 together.
            item->value = static_cast<int>(std::floor(factor * static_cast<float>(values[k])));
            item->UseNormalModel(!_vipMoney);
            // The collider stays off during the flight and is switched on again by the kill
            // callback, so the pickup can't be collected in mid-air.
            item->SetCollider(false);
            engine::Transform& t = *item->transform();
            const engine::Vector3 start =
                origin + engine::Vector3(engine::Random::Range(-kMoneyScatter, kMoneyScatter), 0.0f,
                                         engine::Random::Range(-kMoneyScatter, kMoneyScatter));
            t.SetPosition(start);
            // Without randomizers the money stays where it starts.
            engine::Vector3 end = start;
            // Areas are used in turn: with 2 of them, entries 0 to 4 go to areas 0, 1, 0, 1, 0. An
            // empty slot leaves that pickup at its start.
            if (!pointRandomizers.empty())
                if (auto* area = pointRandomizers[k % pointRandomizers.size()].Get()) end = area->GetRandomPoint();
            engine::Ref<SimpleItem> ref(item);
            engine::DOJump(t, end, mJumpPower, 1, mJumpDuration).SetEase(mEase).OnKill([ref] {
                if (SimpleItem* pickup = ref.Get()) pickup->SetCollider(true);
            });
        }
    }
    // Cleared even when no pool or currency was found, so a later call can't launch these values
    // again.
    values.clear();
}

}  // namespace Game::Scripts
