/*
 * Shows an UpgradeItem in the row's widgets and forwards its button clicks to the listener. The
 * row never changes the level or the money; the listener does that, then sets a new item and calls
 * Refresh.
 */
#include "game/shell/staff/UpgradeItemView.h"

#include <string>

#include "engine/core/Strings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace Game::Scripts {

void UpgradeItemView::Start() {
    if (auto* b = rewardedButton.Get()) b->onClick.Attach(this, &UpgradeItemView::RewardedButtonClick);
    if (auto* b = buyButton.Get()) b->onClick.Attach(this, &UpgradeItemView::BuyButtonClick);
}

void UpgradeItemView::OnDestroy() {
    // Takes back what Start attached, so the buttons keep no handler pointing at a destroyed row.
    if (auto* b = rewardedButton.Get()) b->onClick.DetachAll(this);
    if (auto* b = buyButton.Get()) b->onClick.DetachAll(this);
}

void UpgradeItemView::RewardedButtonClick() {
    if (auto* l = listener.Get()) l->UpgradeItemViewRewardedButtonClick(*this);
}

void UpgradeItemView::BuyButtonClick() {
    if (auto* l = listener.Get()) l->UpgradeItemViewBuyButtonClick(*this);
}

void UpgradeItemView::Refresh() {
    const UpgradeItem& item = Item();
    if (auto* t = titleText.Get()) t->SetText(item.title);
    if (auto* t = badgeText.Get()) t->SetText(std::to_string(item.currentLevel));
    // Past the last level the item's price is 0, so "MAX" is shown in place of "$0".
    if (auto* t = priceText.Get()) t->SetText(item.IsMax ? std::string("MAX") : engine::StrCat("$", item.price));
    if (auto* image = progressImage.Get()) {
        engine::Tweens::KillByTarget(image);
        engine::DOFillAmount(*image, item.progress, kFillDuration);
    }
    if (auto* b = buyButton.Get()) b->SetInteractable(!item.IsMax && item.CanBuy);
    if (auto* b = rewardedButton.Get()) {
        b->SetInteractable(!item.IsMax);
        // Only levels with another cost type offer this button. An item built past its last level
        // carries Currency, so the button is hidden there too.
        b->gameObject()->SetActive(item.CostType != ZorvStudio::ArcadeIdleSystem::CostType::Currency);
    }
    if (auto* icon = iconImage.Get(); icon && item.icon) icon->SetSprite(item.icon);
}

}  // namespace Game::Scripts
