/*
 * Keeps one label in step with the wallet. Start and the wallet's money event both lead to
 * UpdateCurrencyCount, which formats the amount and, on a visible change, swells the icon and
 * calls the OnCurrencyChanged hook. The swell and the shake each hold their own lock until their
 * tween completes.
 */
#include "game/shell/hud/CurrencyUI.h"

#include "engine/tween/TransformTweens.h"
#include "engine/ui/UiTweens.h"
#include "framework/core/extensions/StringExtensions.h"
#include "game/shell/hud/WalletEvents.h"
#include "game/state/wallet/IdleEvents.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts {

using ZorvStudio::ArcadeIdleSystem::IdleEvents;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;

void CurrencyUI::Start() {
    IdleInventory* wallet = IdleInventory::Instance();
    _idleInventory = wallet;
    if (IdleEvents* events = WalletEvents(wallet)) events->onMoneyChange.Attach(this, &CurrencyUI::UpdateCurrencyCount);
    // The event reports later changes only, so the present amount is shown here.
    UpdateCurrencyCount();
}

// The wallet outlives each level's HUD.
void CurrencyUI::OnDestroy() {
    if (IdleEvents* events = WalletEvents(_idleInventory.Get()))
        events->onMoneyChange.Detach(this, &CurrencyUI::UpdateCurrencyCount);
}

void CurrencyUI::UpdateCurrencyCount() {
    IdleInventory* wallet = _idleInventory.Get();
    engine::TextMeshProUGUI* label = text.Get();
    if (!wallet || !label) return;
    std::string shown = ZorvStudio::StringExtensions::ToKiloFormat(wallet->state.GetCurrencyAmountBy(currency));
    // Amounts that format to the same text stop here: no swell, no call to the hook.
    if (label->text() == shown) return;
    label->SetText(std::move(shown));
    SwellIcon();
    OnCurrencyChanged();
}

void CurrencyUI::SwellIcon() {
    engine::Transform* target = icon.Get();
    // A second swell begun midway would yoyo back to an enlarged scale. One run takes 0.2 s up to
    // 1.2 and 0.2 s back.
    if (_moneyScaleLock || !target) return;
    _moneyScaleLock = true;
    engine::DOScale(*target, 1.2f, 0.2f)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnComplete([ref = engine::Ref<CurrencyUI>(this)] {
            // The counter may be destroyed before the tween ends, so the callback goes through a
            // Ref.
            if (CurrencyUI* self = ref.Get()) self->_moneyScaleLock = false;
        });
}

void CurrencyUI::ShakeMoney() {
    engine::RectTransform* group = groupRect.Get();
    if (_shakeLock || !group) return;
    _shakeLock = true;
    engine::DOShakeAnchorPos(*group, 0.5f, 10.0f, 10, 90.0f, false, true)
        .OnComplete([ref = engine::Ref<CurrencyUI>(this)] {
            if (CurrencyUI* self = ref.Get()) self->_shakeLock = false;
        });
}

}  // namespace Game::Scripts
