/*
 * Sells a single hire by two routes, money and a watched advertisement, which meet in OnAnyClick.
 * That method hands the reward to the reception and then calls Reload, which draws the row afresh
 * from the price, the café state and the reception. Whether the hire is done is not stored here
 * but asked of the reception, so the row can be reloaded at any time.
 */
#include "game/shell/staff/ReceptionBuyView.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/shell/staff/RewardedAd.h"
#include "game/state/managers/FeedbackManager.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts {

using ZorvStudio::ArcadeIdleSystem::IdleInventory;

int ReceptionBuyView::Price() { return ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().rwReceptionMoneyCost; }

// An unlinked reception counts as not bought, so the row still shows its price; BuyButtonClick
// refuses that case separately.
bool ReceptionBuyView::IsBought() {
    ICafeReception* reception = cafeReception.Get();
    return reception && reception->GetIsBought();
}

void ReceptionBuyView::Reload() {
    if (Price() == -1) {
        gameObject()->SetActive(false);
        return;
    }
    const bool cafeBought = IsCafeUnlocked();
    SetLocked(!cafeBought);
    if (IsBought()) {
        SetItems(false, false);
        if (UpgradeButton* b = buyButton.Get()) b->SetText("MAX");
        SetFill(1.0f, false);
        return;
    }
    SetButtonText();
    SetItems(cafeBought, IdleInventory::CanBuy(Price()));
    CheckIsDisabledByDependency();
}

void ReceptionBuyView::SetButtonText() {
    if (UpgradeButton* b = buyButton.Get()) b->SetText(engine::StrCat("$", Price()));
}

void ReceptionBuyView::BuyButtonClick() {
    if (!IdleInventory::CanBuy(Price())) return;
    // Without the receptionist, or once it is hired, the money would buy nothing.
    if (!cafeReception) {
        engine::Log::Error("ReceptionBuyView: no café reception linked; nothing is bought.");
        return;
    }
    if (IsBought()) return;
    // The checks above must stay ahead of this line, since nothing below gives the money back.
    IdleInventory::SpendMoney(Price());
    _onBuyButtonClick.Raise(this);
    OnAnyClick();
}

void ReceptionBuyView::RewardedButtonClick() {
    // The answer may come after the row is gone, so the callback holds a Ref and asks it again
    // instead of capturing this.
    engine::Ref<ReceptionBuyView> self(this);
    ShowRewardedAd("ReceptionBuyView", [self](bool watched) {
        ReceptionBuyView* view = self.Get();
        if (!view || !watched) return;
        view->_onRewardedButtonClick.Raise(view);
        view->OnAnyClick();
    });
    // Runs as soon as the request returns, perhaps before the answer; a watched advertisement
    // reloads the row again through OnAnyClick.
    Reload();
}

void ReceptionBuyView::OnAnyClick() {
    if (auto* feedback = Managers::FeedbackManager::Instance()) feedback->GenerateHaptic(Managers::HapticType::Success);
    if (IdleInventory* wallet = IdleInventory::Instance()) wallet->InvokeOnAnyUpgraded();
    SetFill(1.0f, true);
    // Must come before Reload, which asks the reception whether it is bought to choose between
    // "MAX" and the price.
    if (ICafeReception* reception = cafeReception.Get()) reception->GetReward();
    SetButtons(false, false);
    Reload();
}

void ReceptionBuyView::SetFill(float value, bool animated) {
    engine::Image* image = progressImage.Get();
    if (!image) return;
    engine::Tweens::KillByTarget(image);
    if (animated) {
        engine::DOFillAmount(*image, value, kFillDuration);
    } else {
        image->SetFillAmount(value);
    }
}

}  // namespace Game::Scripts
