/*
 * Data and clicks run in opposite directions: Refresh draws the HireItem held by the row, while a
 * click hands the row itself to the listener, which can read the item back from it. The row spends
 * no money and hires nobody, so whoever listens has to do that and refresh the row afterwards.
 */
#pragma once
// A hiring row of a list: title, hired count, the worker's price and progress, with two buttons
// whose clicks go to its listener.
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/WeakInterface.h"
#include "engine/core/rendering/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "framework/ui/ScrollItemView.h"
#include "game/state/catalogue/WorkerItem.h"

namespace Game::Scripts {

struct HireItem {
    int totalCount = 0;
    std::string title;
    float progress = 0.0f;
    engine::Sprite icon;
    // May be null, in which case Refresh shows a price of $0.
    std::shared_ptr<ZorvStudio::ArcadeIdleSystem::WorkerItem> WorkerItem;
    // Counts only while IsMax is false, and only for the buy button; the rewarded button ignores
    // it.
    bool CanBuy = false;
    bool IsMax = false;
};

class HireItemView;

class IHireItemView {
public:
    virtual ~IHireItemView() = default;
    virtual void HireItemViewRewardedButtonClick(HireItemView& itemView) = 0;
    virtual void HireItemViewBuyButtonClick(HireItemView& itemView) = 0;
};

class HireItemView : public ZorvStudio::ScrollItemView<HireItem> {
public:
    static constexpr float kFillDuration = 0.25f;

    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Image> progressImage;
    engine::Ref<engine::TextMeshProUGUI> titleText, badgeText, priceText;
    engine::Ref<engine::Button> rewardedButton, buyButton;
    engine::WeakInterface<IHireItemView> listener;

    void RewardedButtonClick() {
        if (auto* l = listener.Get()) l->HireItemViewRewardedButtonClick(*this);
    }
    void BuyButtonClick() {
        if (auto* l = listener.Get()) l->HireItemViewBuyButtonClick(*this);
    }
    void Refresh() override;
};

}  // namespace Game::Scripts
