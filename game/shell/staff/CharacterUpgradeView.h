#pragma once
// One row of the staff screen: a character's table of one upgrade kind, with its progress, a
// money button that buys the next level and an advertisement button that grants it. Hiring is
// the Count kind; the worker manager spawns a worker on each buy-click event of a hire row.
// A café row stays locked until the café is bought; a row with dependency rows works only once
// each of them was bought at least once.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "framework/ui/ScrollItemView.h"
#include "game/characters/ICharacterUpgradeView.h"
#include "game/shell/staff/UpgradeButton.h"
#include "game/shell/staff/UpgradeItem.h"
#include "game/state/catalogue/RoomType.h"

namespace Game::Scripts {

class CharacterUpgradeView : public ZorvStudio::ScrollItemView<UpgradeItem>, public ICharacterUpgradeView {
public:
    static constexpr float kFillDuration = 0.2f;

    engine::Ref<engine::Image> progressImage;
    engine::Ref<UpgradeButton> buyButton;
    engine::Ref<UpgradeButton> rewardButton;
    std::vector<UpgradeButton::ImageToggleGroup> imageToggleGroups;
    std::vector<UpgradeButton::ImageColorToggle> imageColorToggles;
    std::vector<UpgradeButton::TextColorToggle> textColorToggles;
    std::vector<engine::Ref<CharacterUpgradeView>> dependencyViews;
    std::shared_ptr<ZorvStudio::ArcadeIdleSystem::CharacterItem> characterItem;
    ZorvStudio::ArcadeIdleSystem::CharacterLevelUpgradeType upgradeType =
        ZorvStudio::ArcadeIdleSystem::CharacterLevelUpgradeType::CollectCapacity;
    engine::Event<> onMaxReached;
    Managers::RoomType roomType = Managers::RoomType::Factory;
    engine::Ref<engine::GameObject> unlockedObject;
    engine::Ref<engine::GameObject> lockObject;

    engine::Event<ICharacterUpgradeView*>& onBuyButtonClick() override { return _onBuyButtonClick; }
    engine::Event<ICharacterUpgradeView*>& onRewardedButtonClick() override { return _onRewardedButtonClick; }

    void Refresh() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    virtual void Reload();
    virtual void LoadData();
    virtual void BuyButtonClick();
    virtual void RewardedButtonClick() { ShowAdvertisement(std::nullopt); }
    // The hire-helper offer's path: the same as the advertisement button, reported as an offer.
    virtual void RewardedButtonOfferClick(const std::string& itemId) { ShowAdvertisement(itemId); }
    void GetFreeUpgrade() override;
    virtual void OnAnyClick();
    virtual bool CheckIsDisabledByDependency();
    virtual void SetItems(bool state, bool currencyState);
    virtual void SetButtonText();
    virtual bool IsUpgradedOnce();
    virtual void FillAmount();
    virtual bool GetIsMax();
    virtual void SendEvent(ZorvStudio::ArcadeIdleSystem::CostType costType, const std::optional<std::string>& itemId,
                           bool useOffer);
    void SetLocked(bool state);
    void OnCafeUnlocked() { Reload(); }

    bool isLocked() const { return _isLocked; }

protected:
    // The look of every toggle: enabled or disabled.
    void SetToggles(bool enabled);
    static bool IsCafeUnlocked();
    void SetButtons(bool buy, bool reward);

    engine::Event<ICharacterUpgradeView*> _onBuyButtonClick;
    engine::Event<ICharacterUpgradeView*> _onRewardedButtonClick;
    bool _isLocked = false;

private:
    void ShowAdvertisement(const std::optional<std::string>& offerItemId);
    void OnAdvertisementAnswer(bool watched, const std::optional<std::string>& offerItemId);
    void BindButtons();

    engine::Ref<engine::Button> _boundBuy, _boundReward;
    engine::EventHandle _moneyHandle;
    bool _listensToMoney = false;
    bool _reloading = false;
};

}  // namespace Game::Scripts
