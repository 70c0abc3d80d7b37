#pragma once
// A row of the upgrade list: level badge, price, progress and two buttons whose clicks go to its
// listener (the list popup).
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/WeakInterface.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "framework/ui/ScrollItemView.h"
#include "game/shell/staff/UpgradeItem.h"

namespace Game::Scripts {

class UpgradeItemView;

class IUpgradeItemView {
public:
    virtual ~IUpgradeItemView() = default;
    virtual void UpgradeItemViewRewardedButtonClick(UpgradeItemView& itemView) = 0;
    virtual void UpgradeItemViewBuyButtonClick(UpgradeItemView& itemView) = 0;
};

class UpgradeItemView : public ZorvStudio::ScrollItemView<UpgradeItem> {
public:
    static constexpr float kFillDuration = 0.25f;

    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Image> progressImage;
    engine::Ref<engine::TextMeshProUGUI> titleText, badgeText, priceText;
    engine::Ref<engine::Button> rewardedButton, buyButton;
    engine::WeakInterface<IUpgradeItemView> listener;

    // Stands in for the scene's bindings of the two buttons.
    void Start() override;
    void OnDestroy() override;
    void RewardedButtonClick();
    void BuyButtonClick();
    void Refresh() override;
};

}  // namespace Game::Scripts
