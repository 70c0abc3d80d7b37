/*
 * Shows one upgrade of one character as a row and carries out its purchase, by money, by
 * advertisement or for free. Reload is the centre: LoadData builds the item from the wallet's
 * record, then Refresh applies locks and dependencies and redraws. Wallet events and the row's own
 * actions lead back to it. After a successful upgrade the path goes through OnAnyClick, which
 * makes the wallet announce the change so that other listening rows redraw too.
 */
#include "game/shell/staff/CharacterUpgradeView.h"

#include "engine/core/Strings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/shell/staff/RewardedAd.h"
#include "game/state/analytics/AnalyticsManager.h"
#include "game/state/analytics/AnalyticsNames.h"
#include "game/state/managers/FeedbackManager.h"
#include "game/state/managers/GameManager.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts {

using namespace ZorvStudio::ArcadeIdleSystem;

namespace {

std::string Lower(std::string_view text) { return Managers::AnalyticsNames::ToLower(text); }

}  // namespace

// Remembers each button it has attached to, so calling it again with the same button does not make
// one click count twice. OnDestroy uses the same references to detach.
void CharacterUpgradeView::BindButtons() {
    if (UpgradeButton* b = buyButton.Get(); b && b->GetButton() && b->GetButton() != _boundBuy.Get()) {
        _boundBuy = b->GetButton();
        _boundBuy->onClick.Attach(this, [this] { BuyButtonClick(); });
    }
    if (UpgradeButton* b = rewardButton.Get(); b && b->GetButton() && b->GetButton() != _boundReward.Get()) {
        _boundReward = b->GetButton();
        _boundReward->onClick.Attach(this, [this] { RewardedButtonClick(); });
    }
}

void CharacterUpgradeView::Start() {
    BindButtons();
    if (IdleInventory* wallet = IdleInventory::Instance()) wallet->onAnyUpgraded.Attach(this, [this] { Reload(); });
    Reload();
}

void CharacterUpgradeView::OnEnable() {
    Reload();
    // The flag pairs one subscription with one stored handle, which OnDisable needs to detach
    // exactly this handler. A disabled row misses earnings, hence the Reload on every enable.
    if (IdleInventory* wallet = IdleInventory::Instance(); wallet && !_listensToMoney) {
        _moneyHandle = wallet->onMoneyEarned.Attach(this, [this] { Reload(); });
        _listensToMoney = true;
    }
}

void CharacterUpgradeView::OnDisable() {
    if (!_listensToMoney) return;
    _listensToMoney = false;
    if (IdleInventory* wallet = IdleInventory::Instance()) wallet->onMoneyEarned.Detach(_moneyHandle);
}

void CharacterUpgradeView::OnDestroy() {
    if (auto* b = _boundBuy.Get()) b->onClick.DetachAll(this);
    if (auto* b = _boundReward.Get()) b->onClick.DetachAll(this);
}

// Suppose rows A and B depend on each other. A's Refresh asks B for its level, B reloads and asks
// A, and that nested call only loads A's data. A can still answer with a fresh level, and the
// chain ends there.
void CharacterUpgradeView::Reload() {
    // Dependency rows reload each other; a cycle in the scene data would never end.
    if (_reloading) {
        LoadData();
        return;
    }
    _reloading = true;
    LoadData();
    Refresh();
    _reloading = false;
}

// Leaves the previous item in place when the character, its record or its upgrade table is
// missing.
void CharacterUpgradeView::LoadData() {
    if (!characterItem) return;
    auto record = IdleInventory::GetCharacterData(characterItem);
    if (!record) return;
    const CharacterLevelUpgrade* table = record->upgrades.Find(std::string(MemberName(upgradeType)));
    if (!table) return;
    UpgradeItem item = UpgradeItem::FromTable(*table, upgradeType, characterItem);
    item.analyticItemName = characterItem->id + "_" + Lower(MemberName(upgradeType));
    SetItem(std::move(item));
}

void CharacterUpgradeView::Refresh() {
    // Must come first: it updates _isLocked, which the lines below read. When it returns true it
    // has already drawn the row as disabled.
    if (CheckIsDisabledByDependency()) return;
    SetButtonText();
    FillAmount();
    const UpgradeItem& item = Item();
    // Money affects only the buy button. An unlocked row below its maximum that the player cannot
    // afford has buy off, the reward button on if an advertisement is ready, and its toggles in
    // the enabled look.
    SetButtons(!item.IsMax && item.CanBuy && !_isLocked, IsRewardedAdReady() && !item.IsMax && !_isLocked);
    SetToggles(!(item.IsMax || _isLocked));
}

// More than a query: for a cafe row it also updates the lock. A locked cafe without dependencies
// still returns false, and Refresh then turns everything off through _isLocked.
bool CharacterUpgradeView::CheckIsDisabledByDependency() {
    if (roomType == Managers::RoomType::Cafe) {
        if (IsCafeUnlocked()) {
            SetLocked(false);
            SetItems(false, false);
        } else {
            SetLocked(true);
        }
    }
    if (dependencyViews.empty()) return false;
    for (const auto& dependency : dependencyViews) {
        CharacterUpgradeView* view = dependency.Get();
        // One dependency still at level 0 is enough to disable this row; unset references are
        // skipped. IsUpgradedOnce reloads the other row, so the answer does not rest on stale
        // data.
        if (view && !view->IsUpgradedOnce()) {
            SetItems(false, false);
            return true;
        }
    }
    return false;
}

void CharacterUpgradeView::SetLocked(bool state) {
    if (auto* o = unlockedObject.Get()) o->SetActive(!state);
    if (auto* o = lockObject.Get()) o->SetActive(state);
    _isLocked = state;
}

void CharacterUpgradeView::SetItems(bool state, bool currencyState) {
    // The lock overrides both arguments, so a locked row cannot be enabled from here.
    const bool flag = state && !_isLocked;
    SetButtonText();
    FillAmount();
    SetButtons(currencyState && flag, flag && IsRewardedAdReady());
    SetToggles(flag);
}

void CharacterUpgradeView::SetButtonText() {
    UpgradeButton* b = buyButton.Get();
    if (!b) return;
    b->SetText(Item().IsMax ? std::string("MAX") : engine::StrCat("$", Item().price));
}

void CharacterUpgradeView::FillAmount() {
    engine::Image* image = progressImage.Get();
    if (!image) return;
    // Reload can run again before the last fill has ended, and two tweens on one image would pull
    // it to different amounts.
    engine::Tweens::KillByTarget(image);
    engine::DOFillAmount(*image, Item().progress, kFillDuration);
}

bool CharacterUpgradeView::IsUpgradedOnce() {
    Reload();
    return Item().currentLevel > 0;
}

bool CharacterUpgradeView::GetIsMax() {
    Reload();
    return Item().IsMax;
}

void CharacterUpgradeView::BuyButtonClick() {
    // Fetches the current price and affordability before the decision, because the row may have
    // been drawn before the wallet last changed.
    LoadData();
    // A button left active after the money went elsewhere: the click only redraws the row, so no
    // listener acts on a purchase that is then refused.
    if (!Item().CanBuy) {
        Reload();
        return;
    }
    // Raised before the upgrade, so listeners run while the old level is still in force. The
    // advertisement path raises its own event only after the upgrade has succeeded.
    _onBuyButtonClick.Raise(this);
    if (!IdleInventory::UpgradeCharacterLevel(characterItem, Item().price, upgradeType, false)) return;
    Reload();
    OnAnyClick();
    SendEvent(CostType::Currency, std::nullopt, false);
}

void CharacterUpgradeView::ShowAdvertisement(const std::optional<std::string>& offerItemId) {
    if (UpgradeButton* b = rewardButton.Get()) b->SetActivity(false);
    // The answer comes through a callback, by which time the row may be gone, so the callback
    // holds a reference to check instead of a bare pointer.
    engine::Ref<CharacterUpgradeView> self(this);
    ShowRewardedAd("CharacterUpgradeView", [self, offerItemId](bool watched) {
        if (CharacterUpgradeView* view = self.Get()) view->OnAdvertisementAnswer(watched, offerItemId);
    });
    Reload();
}

void CharacterUpgradeView::OnAdvertisementAnswer(bool watched, const std::optional<std::string>& offerItemId) {
    if (UpgradeButton* b = rewardButton.Get()) b->SetActivity(true);
    if (!watched) return;
    // An unfinished advertisement or a refused upgrade ends here, with no haptic, event or
    // analytics. The last argument is true here and in GetFreeUpgrade, and false for a paid
    // purchase.
    if (!IdleInventory::UpgradeCharacterLevel(characterItem, Item().price, upgradeType, true)) return;
    Reload();
    if (auto* feedback = Managers::FeedbackManager::Instance()) feedback->GenerateHaptic(Managers::HapticType::Success);
    _onRewardedButtonClick.Raise(this);
    OnAnyClick();
    SendEvent(CostType::Rewarded, offerItemId, offerItemId.has_value());
}

void CharacterUpgradeView::GetFreeUpgrade() {
    // Brings the item up to date first, since its price is passed on below. Unlike the other two
    // paths, this one sends no analytics.
    Reload();
    if (!IdleInventory::UpgradeCharacterLevel(characterItem, Item().price, upgradeType, true)) return;
    if (GetIsMax()) return;
    _onBuyButtonClick.Raise(this);
    Reload();
    OnAnyClick();
}

// Follows a successful upgrade, not just any click. Callers reload beforehand, because the maximum
// is tested on the item as it stands.
void CharacterUpgradeView::OnAnyClick() {
    if (Item().IsMax) onMaxReached.Raise();
    if (IdleInventory* wallet = IdleInventory::Instance()) wallet->InvokeOnAnyUpgraded();
    Reload();
}

void CharacterUpgradeView::SendEvent(CostType costType, const std::optional<std::string>& itemId, bool useOffer) {
    auto* game = Managers::GameManager::Instance();
    auto* analytics = Managers::AnalyticsManager::Instance();
    if (!game || !analytics) return;
    // An offer's identifier replaces the character's; with neither, the event carries an empty
    // one.
    const std::string id = itemId ? *itemId : (characterItem ? characterItem->id : std::string());
    // The offer wins over the upgrade type: a Count upgrade reports "hire" on its own but "offer"
    // when it came through one. Other types report their own name in lower case.
    std::string word = useOffer                                          ? std::string("offer")
                       : upgradeType == CharacterLevelUpgradeType::Count ? std::string("hire")
                                                                         : Lower(MemberName(upgradeType));
    analytics->SendEvent(game->currentRoom, id, word, costType, Item().currentLevel);
}

void CharacterUpgradeView::SetToggles(bool enabled) {
    for (const auto& t : imageToggleGroups) t.Apply(enabled);
    for (const auto& t : imageColorToggles) t.Apply(enabled);
    for (const auto& t : textColorToggles) t.Apply(enabled);
}

void CharacterUpgradeView::SetButtons(bool buy, bool reward) {
    if (UpgradeButton* b = buyButton.Get()) b->SetActivity(buy);
    if (UpgradeButton* b = rewardButton.Get()) b->SetActivity(reward);
}

// A missing persist manager counts as a locked cafe.
bool CharacterUpgradeView::IsCafeUnlocked() {
    auto* persist = Managers::PersistManager::Instance();
    return persist && persist->isCafeUnlocked();
}

}  // namespace Game::Scripts
