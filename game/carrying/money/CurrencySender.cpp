/*
 * Shows earned money as icons flying across the money canvas to the counter. GetRefs must have run
 * first: it finds the canvas and camera and creates the hidden-purpose sample rectangle used to
 * convert a world point into canvas coordinates. SendMoneyToUI then places each icon near that
 * point and starts its tweens, and the move tween's callbacks credit the wallet. When an icon
 * cannot be made, its worth is credited directly.
 */
#include "game/carrying/money/CurrencySender.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/carrying/CarryingSeams.h"
#include "game/state/wallet/IdleInventory.h"

namespace ZorvStudio::ArcadeIdleSystem {

void CurrencySender::GetRefs() {
    if (ICurrencyMenu* menu = CarryingSeams::CurrencyMenu()) _moneyCanvasTransform = menu->moneyCanvas();
    _mainCamera = engine::Camera::main();
    if (engine::RectTransform* canvas = _moneyCanvasTransform.Get()) {
        // Created under the canvas, so its anchored position is in the same space as the icons'.
        engine::GameObject* sample = engine::GameObject::CreateWith<engine::RectTransform>("Sample", canvas);
        _sampleRectTrans = static_cast<engine::RectTransform*>(sample->transform());
    }
}

engine::RectTransform* CurrencySender::CalculateUIMoneyTransform(engine::Transform& t) {
    engine::RectTransform* sample = _sampleRectTrans.Get();
    engine::RectTransform* canvas = _moneyCanvasTransform.Get();
    engine::Camera* camera = _mainCamera.Get();
    if (!sample || !canvas || !camera) return sample;
    const engine::Vector3 v = camera->WorldToViewportPoint(t.position());
    const engine::Rect size = canvas->rect();
    // Viewport coordinates run from 0 to 1 from a corner, while this position counts from the
    // centre: on a canvas 1080 wide, 0.75 gives 810 - 540 = 270.
    sample->SetAnchoredPosition({size.width * v.x - size.width / 2.0f, size.height * v.y - size.height / 2.0f});
    return sample;
}

void CurrencySender::SendMoneyToUI(engine::Transform& from, int howMany, int value) {
    IPlayerHub* hub = CarryingSeams::PlayerHub();
    // Truncated per icon: a value of 5 at 1.5 makes each icon worth 7, so three flown icons bring
    // 21, not 22.
    const int worth = static_cast<int>(static_cast<float>(value) * (hub ? hub->MoneyMultiplier() : 1.0f));
    if (_isMoneySendDisabled) {
        IdleInventory::EarnMoney(worth);
        return;
    }
    auto* pool = ZObjectPool::Instance();
    engine::RectTransform* canvas = _moneyCanvasTransform.Get();
    engine::Transform* counter = moneyTransform.Get();
    for (int i = 0; i < howMany; ++i) {
        engine::GameObject* icon = pool && canvas && counter ? pool->CreateObject(moneyUI) : nullptr;
        if (!icon) {
            // Nothing to fly with: the value is not lost.
            IdleInventory::EarnMoney(worth);
            continue;
        }
        engine::Transform& t = *icon->transform();
        t.SetParent(canvas, false);
        t.SetAsFirstSibling();
        engine::Vector2 at = CalculateUIMoneyTransform(from)->anchoredPosition();
        const engine::Vector2 jitter = engine::Random::insideUnitCircle();
        // The random point lies within a unit circle, so (0.6, -0.8) shifts the icon by 33 and
        // -44.
        at.x += jitter.x * kSpread;
        at.y += jitter.y * kSpread;
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&t)) rect->SetAnchoredPosition(at);
        engine::DOScale(t, spriteScaleSize, spriteMoveDuration).SetEase(engine::Ease::InQuart);
        if (rotateUI) engine::DORotate(t, rotateVec, spriteMoveDuration);
        engine::Ref<engine::GameObject> ref(icon);
        auto credit = [worth] {
            if (worth != 0) IdleInventory::EarnMoney(worth);
        };
        // However the flight ends, its value arrives once; a surviving icon goes back to the pool.
        engine::DOMove(t, counter->position(), spriteMoveDuration)
            .SetEase(engine::Ease::InQuad)
            .OnKill([ref, credit] {
                if (engine::GameObject* go = ref.Get())
                    if (auto* p = ZObjectPool::Instance()) p->DestroyObject(go, 0.0f);
                credit();
            })
            .OnTargetLost(credit);
    }
}

}  // namespace ZorvStudio::ArcadeIdleSystem
