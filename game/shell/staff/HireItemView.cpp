/*
 * Draws the row from its HireItem when Refresh is called; a widget that isn't assigned is skipped.
 * Nothing here watches the item, so a changed one shows up only after another Refresh.
 */
#include "game/shell/staff/HireItemView.h"

#include "engine/core/Strings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace Game::Scripts {

void HireItemView::Refresh() {
    const HireItem& item = Item();
    if (auto* t = titleText.Get()) t->SetText(item.title);
    if (auto* t = badgeText.Get()) t->SetText(std::to_string(item.totalCount));
    if (auto* t = priceText.Get()) t->SetText(engine::StrCat("$", item.WorkerItem ? item.WorkerItem->cost.amount : 0));
    if (auto* image = progressImage.Get()) {
        // A tween left from an earlier Refresh would go on writing the fill amount against the new
        // one.
        engine::Tweens::KillByTarget(image);
        engine::DOFillAmount(*image, item.progress, kFillDuration);
    }
    if (auto* b = buyButton.Get()) b->SetInteractable(!item.IsMax && item.CanBuy);
    if (auto* b = rewardedButton.Get()) b->SetInteractable(!item.IsMax);
    if (auto* icon = iconImage.Get(); icon && item.icon) icon->SetSprite(item.icon);
}

}  // namespace Game::Scripts
