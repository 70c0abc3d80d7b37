/*
 * Collects pickups that touch the trigger and pays their value when their flight ends.
 * OnTriggerEnter filters by layer, state and currency settings, claims the pickup and reparents
 * it; ApplyOnCollect then starts the tween chosen for the currency. Jump and Move end in
 * ApplyOnTweenComplete, which picks between a floating piece and the wallet, while Custom1 flies
 * in two legs and pays the wallet itself. The tween callbacks hold references and copied values,
 * because the pickup or the magnet may be gone before the flight ends.
 */
#include "game/carrying/money/MoneyMagnet.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "game/carrying/CarryingSeams.h"
#include "game/carrying/items/SimpleItem.h"
#include "game/carrying/money/CurrencyFloater.h"
#include "game/state/managers/FeedbackManager.h"
#include "game/state/wallet/IdleInventory.h"

namespace ZorvStudio::ArcadeIdleSystem {

using engine::Vector3;

namespace {

void LightHaptic() {
    if (auto* feedback = Game::Scripts::Managers::FeedbackManager::Instance())
        feedback->GenerateHaptic(Game::Scripts::Managers::HapticType::LightImpact);
}

}  // namespace

MoneyMagnet::CurrencyTweenGroup MoneyMagnet::GetGroup(const std::shared_ptr<Currency>& currency) const {
    // Compares the pointers, not the ids, so an entry must share the very Currency object the
    // pickup holds. The empty result has canCollect false, which makes OnTriggerEnter leave the
    // pickup alone.
    for (const CurrencyTweenGroup& group : currencyTweenGroup)
        if (group.currency == currency) return group;
    return {};
}

bool MoneyMagnet::IsPositionInScreen(const Vector3& position) const {
    engine::Camera* camera = _camera.Get();
    if (!camera) return false;
    const Vector3 v = camera->WorldToViewportPoint(position);
    return v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f;
}

void MoneyMagnet::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->layer() != kPickupLayer) return;
    auto* item = other.gameObject()->GetComponent<SimpleItem>();
    if (!item || item->isBeingCollected()) return;
    const CurrencyTweenGroup group = GetGroup(item->currency);
    if (!group.canCollect) return;
    // Claimed after the settings allow it, so a pickup that cannot be collected stays as it was.
    item->OnCollected();
    // The Jump and Move tweens head for local zero, so the parent set here is their destination.
    item->transform()->SetParent(moneyPoint ? moneyPoint.Get() : transform());
    ApplyOnCollect(*item, group);
}

void MoneyMagnet::ApplyOnCollect(SimpleItem& item, const CurrencyTweenGroup& group) {
    engine::Transform& t = *item.transform();
    if (group.useScale) engine::DOScale(t, group.scaleValue, group.scaleDuration);
    engine::Ref<MoneyMagnet> self(this);
    engine::Ref<SimpleItem> ref(&item);
    const int value = item.value;
    const std::shared_ptr<Currency> currency = item.currency;
    // A flight cut short credits what its arrival would have; a pickup that went with its scene
    // credits its value at once.
    auto done = [self, ref, group, value](const Vector3& at) {
        if (MoneyMagnet* magnet = self.Get())
            magnet->ApplyOnTweenComplete(ref.Get(), group, value, at);
        else
            IdleInventory::EarnMoney(value, group.currency);
    };
    auto lost = [value, currency] { IdleInventory::EarnMoney(value, currency); };
    switch (group.myTweenType) {
        case MyTweenType::Jump:
            engine::DOLocalJump(t, Vector3::zero, group.power, 1, group.duration)
                .SetDelay(group.delay)
                .SetEase(group.ease)
                .OnKill([done, ref] { done(ref ? ref->transform()->position() : Vector3::zero); })
                .OnTargetLost(lost);
            return;
        case MyTweenType::Move:
            engine::DOLocalMove(t, Vector3::zero, group.duration)
                .SetDelay(group.delay)
                .SetEase(group.ease)
                .OnKill([done, ref] { done(ref ? ref->transform()->position() : Vector3::zero); })
                .OnTargetLost(lost);
            return;
        case MyTweenType::Custom1: {
            // First leg, to the custom point instead of the parent set on entry; group.delay is
            // kept for the second leg. useCurrencySender plays no part in this type.
            t.SetParent(group.customPoint.Get());
            auto finish = [ref, group, value, currency] {
                IdleInventory::EarnMoney(value, currency);
                if (SimpleItem* pickup = ref.Get()) pickup->ResetItem();
                if (group.useHaptic) LightHaptic();
            };
            engine::DOLocalMove(t, Vector3::zero, group.duration)
                .SetEase(group.ease)
                .OnKill([self, ref, group, finish, lost] {
                    SimpleItem* pickup = ref.Get();
                    MoneyMagnet* magnet = self.Get();
                    // Without the pickup or the magnet there is no second leg, so the value is
                    // paid now.
                    if (!pickup || !magnet) {
                        finish();
                        return;
                    }
                    engine::Transform& tr = *pickup->transform();
                    tr.SetParent(magnet->transform());
                    // With a delay of 0.4 the shrinking starts after 0.25 seconds, 0.15 ahead of
                    // the jump, and both last group.duration.
                    engine::DOScale(tr, 0.0f, group.duration).SetDelay(group.delay - 0.15f);
                    engine::DOLocalJump(tr, Vector3(0.0f, 1.5f, 0.0f), 0.1f, 1, group.duration)
                        .SetDelay(group.delay)
                        .OnKill(finish)
                        .OnTargetLost(lost);
                })
                .OnTargetLost(lost);
            return;
        }
    }
    throw std::out_of_range("myTweenType");
}

void MoneyMagnet::ApplyOnTweenComplete(SimpleItem* item, const CurrencyTweenGroup& group, int value,
                                       const Vector3& lastPosition) {
    // Stays null when the group does not want one, the landing point is off screen, or the menu is
    // missing or has none; the wallet is then paid directly.
    CurrencyFloater* floater = nullptr;
    if (group.useCurrencySender && IsPositionInScreen(lastPosition))
        if (ICurrencyMenu* menu = CarryingSeams::CurrencyMenu()) floater = menu->GetCurrencyFloater(group.currency);
    if (floater)
        floater->EarnCurrencyAtWorldPosition(lastPosition, value, false, 1);
    else
        IdleInventory::EarnMoney(value, group.currency);
    if (group.useHaptic) LightHaptic();
    // The item may be gone by now, which is why value and position come as arguments.
    if (item) item->ResetItem();
}

}  // namespace ZorvStudio::ArcadeIdleSystem
