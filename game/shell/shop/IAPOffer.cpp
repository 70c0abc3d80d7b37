/*
 * Runs one shop offer from its remote record to the granted amount. OnEnable copies the record,
 * picks a look from offerGroups and then sets the price colour or the free button; StateCheck and
 * SetButton reach the look through offerGroup(), so BuildLook has to come first. A click leads
 * either to DiamondPurchase or to ClaimFree, which grants at once or after a rewarded ad. Cooldown
 * dates and claim counts live in PersistManager per currency, so free offers of the same currency
 * share them.
 */
#include "game/shell/shop/IAPOffer.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/routines/Waits.h"
#include "framework/core/extensions/StringExtensions.h"
#include "game/shell/MenuCalls.h"
#include "game/shell/hud/WalletEvents.h"
#include "game/shell/shop/IAPShop.h"
#include "game/shell/shop/IapController.h"
#include "game/state/ads/AdsManager.h"
#include "game/state/analytics/AnalyticsManager.h"
#include "game/state/managers/GameManager.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts {

using Managers::PersistManager;
using ZorvStudio::ArcadeIdleSystem::CurrencyType;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;
using ZorvStudio::RemoteConfigs::OfferCostType;
using ZorvStudio::RemoteConfigs::OfferValueType;
using ZorvStudio::RemoteConfigs::RemoteConfigData;
using SystemTime = std::chrono::system_clock::time_point;

namespace {

// Null when the table has no record under the key.
const IAPOffer::OfferRemoteItem* FindRecord(const std::string& key) {
    return RemoteConfigData::Configs().shopOffers.Find(key);
}

// An enum read from remote data can hold a number outside its named values, so the range is
// checked as well as presence; Ticket is taken as the highest value.
bool IsKnownValueType(const std::optional<OfferValueType>& type) {
    if (!type) return false;
    const int n = static_cast<int>(*type);
    return n >= 0 && n <= static_cast<int>(OfferValueType::Ticket);
}

// Remaining time as hours:minutes:seconds; whole days are dropped, as the button has no room.
std::string RemainingText(std::chrono::system_clock::duration left) {
    // 25 hours, 1 minute and 5 seconds is 90065 seconds, which gives hours 25 % 24 = 1, minutes
    // 1501 % 60 = 1 and seconds 5.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left).count();
    const int hours = static_cast<int>((seconds / 3600) % 24);
    const int minutes = static_cast<int>((seconds / 60) % 60);
    const int secs = static_cast<int>(seconds % 60);
    using ZorvStudio::StringExtensions;
    return engine::StrCat(StringExtensions::WithZero(hours), ":", StringExtensions::WithZero(minutes), ":",
                          StringExtensions::WithZero(secs));
}

}  // namespace

// Reads the table directly rather than the offer's copy, so it works without an instance; a record
// with no cost type counts as not shown.
bool IAPOffer::IsShownKey(const std::string& key) {
    const OfferRemoteItem* record = FindRecord(key);
    return record && record->offerCostType &&
           (*record->offerCostType == OfferCostType::Free || *record->offerCostType == OfferCostType::Diamond);
}

// An empty optional compares unequal to a value, so an offer without a cost type is neither free
// nor diamond.
bool IAPOffer::IsFree() const { return offerRemoteItem && offerRemoteItem->offerCostType == OfferCostType::Free; }

bool IAPOffer::IsDiamond() const { return offerRemoteItem && offerRemoteItem->offerCostType == OfferCostType::Diamond; }

const OfferGroup* IAPOffer::offerGroup() const {
    if (_groupIndex < 0 || _groupIndex >= static_cast<int>(offerGroups.size())) return nullptr;
    return &offerGroups[_groupIndex];
}

void IAPOffer::OnEnable() {
    if (!FindRecord(offerKey)) {
        if (engine::GameObject* p = parent.Get()) p->SetActive(false);
        return;
    }
    // The flag keeps repeated enabling from attaching twice, and stays false while there are no
    // wallet events, so the next enable tries again.
    if (!_listening)
        if (auto* events = WalletEvents(IdleInventory::Instance())) {
            events->onMoneyChange.Attach(this, &IAPOffer::StateCheck);
            _listening = true;
        }
    InitData();
    if (!IsShownKey(offerKey)) {
        if (engine::GameObject* p = parent.Get()) p->SetActive(false);
        return;
    }
    BuildLook();
    // Both calls below read the group chosen by BuildLook; StateCheck handles diamond offers and
    // SetButton free ones.
    StateCheck();
    if (IsFree()) SetButton();
}

void IAPOffer::OnDisable() {
    if (!_listening) return;
    _listening = false;
    if (auto* events = WalletEvents(IdleInventory::Instance()))
        events->onMoneyChange.Detach(this, &IAPOffer::StateCheck);
}

void IAPOffer::InitData() {
    // Several entry points call this, and the first one does the work. The record is copied, so
    // later changes to the remote table do not reach this offer.
    if (_isInitialized) return;
    _isInitialized = true;
    if (const OfferRemoteItem* record = FindRecord(offerKey)) offerRemoteItem = *record;
    if (IAPShop* registered = IapController::Instance()->IAPShop()) shop = registered;
    if (!offerRemoteItem)
        if (engine::GameObject* p = parent.Get()) p->SetActive(false);
}

int IAPOffer::GetCost() {
    InitData();
    return offerRemoteItem && offerRemoteItem->cost ? *offerRemoteItem->cost : 0;
}

bool IAPOffer::HasWorkingValueType() {
    if (offerRemoteItem && IsKnownValueType(offerRemoteItem->offerValueType)) return true;
    if (!_loggedValueType) {
        _loggedValueType = true;
        engine::Log::Error(engine::StrCat("IAPOffer ", offerKey,
                                          ": the offer has no known \"value_type\"; set money, diamond, bundle or "
                                          "ticket in \"shop_offers\". Its button does nothing."));
    }
    return false;
}

void IAPOffer::BuildLook() {
    // Hiding the groups first leaves at most the chosen one visible when the look is rebuilt.
    for (auto& group : offerGroups)
        if (engine::GameObject* go = group.groupObject.Get()) go->SetActive(false);
    const int index = IsFree() ? 1 : 0;
    if (index >= static_cast<int>(offerGroups.size())) {
        // With -1, offerGroup() answers null, and the button, mark and colour updates then do
        // nothing.
        _groupIndex = -1;
        if (!_loggedGroups) {
            _loggedGroups = true;
            engine::Log::Error(engine::StrCat("IAPOffer ", offerKey, ": offerGroups has no element ", index,
                                              " for this offer's look; nothing is shown."));
        }
        return;
    }
    _groupIndex = index;
    OfferGroup& group = offerGroups[index];
    if (IsDiamond() && offerRemoteItem->cost)
        if (auto* cost = group.costText.Get()) cost->SetText(engine::StrCat(*offerRemoteItem->cost));
    if (offerRemoteItem->offerValueType) switch (*offerRemoteItem->offerValueType) {
            case OfferValueType::Money:
            case OfferValueType::Diamond:
            case OfferValueType::Ticket:
                SetValueText(group);
                SetPicture(group);
                // The mark shows once this currency has been claimed before, which is when the
                // next claim costs an ad; a free money offer leaves the mark alone here.
                if (IsFree() && *offerRemoteItem->offerValueType != OfferValueType::Money) SetMark(ClaimedCount() > 0);
                break;
            case OfferValueType::Bundle:
                break;
        }
    if (engine::GameObject* go = group.groupObject.Get()) go->SetActive(true);
}

void IAPOffer::SetValueText(OfferGroup& group) {
    if (!offerRemoteItem->value) return;
    if (auto* text = group.valueText.Get())
        text->SetText(valuePreString + ZorvStudio::StringExtensions::ToKiloFormat(*offerRemoteItem->value));
}

void IAPOffer::SetPicture(OfferGroup& group) {
    IapController* registry = IapController::Instance();
    const std::vector<engine::Sprite>* list = nullptr;
    switch (*offerRemoteItem->offerValueType) {
        case OfferValueType::Money:
            list = &registry->moneyLevelSprites2;
            break;
        case OfferValueType::Diamond:
            list = &registry->diamondLevelSprites;
            break;
        case OfferValueType::Ticket:
            list = &registry->ticketLevelSprites2;
            break;
        case OfferValueType::Bundle:
            return;
    }
    // Levels count from 1: level 1 takes sprite 0, while level 0 or one past the list's end logs
    // once and keeps the present sprite.
    const int index = offerRemoteItem->offerLevel - 1;
    if (index < 0 || index >= static_cast<int>(list->size())) {
        if (!_loggedPicture) {
            _loggedPicture = true;
            engine::Log::Warning(engine::StrCat("IAPOffer ", offerKey, ": \"offer_level\" ",
                                                offerRemoteItem->offerLevel, " has no picture (the list holds ",
                                                list->size(), "); the picture stays."));
        }
        return;
    }
    if (auto* icon = group.bigIcon.Get()) icon->SetSprite((*list)[index]);
}

void IAPOffer::SetMark(bool shown) {
    const OfferGroup* group = offerGroup();
    if (group)
        if (engine::GameObject* mark = group->buttonIconObject.Get()) mark->SetActive(shown);
}

void IAPOffer::StateCheck() {
    if (!IsDiamond()) return;
    const auto& cost = offerRemoteItem->cost;
    // A missing cost gives false, and this is what lets DiamondPurchase read the cost without
    // checking it. It is set before the look is checked, so buying does not depend on a built
    // look.
    _canBuy = cost && IdleInventory::TotalDiamond() >= *cost;
    const OfferGroup* group = offerGroup();
    if (!group) return;
    if (auto* text = group->costText.Get()) text->SetColor(_canBuy ? enabledColor : disabledColor);
}

// Brings a free offer's button up to date with the clock, and restarts the countdown if the
// cooldown is still running.
void IAPOffer::OnOpen() {
    InitData();
    if (IsFree() && offerGroup()) SetButton();
}

SystemTime IAPOffer::NextFreeDate() const {
    PersistManager* prefs = PersistManager::Instance();
    return offerRemoteItem && offerRemoteItem->offerValueType == OfferValueType::Ticket ? prefs->nextFreeTicketDate()
                                                                                        : prefs->nextFreeDiamondDate();
}

int IAPOffer::ClaimedCount() const {
    PersistManager* prefs = PersistManager::Instance();
    return offerRemoteItem && offerRemoteItem->offerValueType == OfferValueType::Ticket
               ? prefs->claimedFreeTicketCount()
               : prefs->claimedFreeDiamondCount();
}

bool IAPOffer::HasFreeOffer() {
    InitData();
    return engine::Clock::Now() >= NextFreeDate() && PersistManager::Instance()->claimedFreeDiamondCount() == 0;
}

void IAPOffer::SetButton() {
    const OfferGroup* group = offerGroup();
    if (!group) return;
    engine::TextMeshProUGUI* text = group->valueText.Get();
    engine::Button* button = group->button.Get();
    engine::Image* image = group->buttonImage.Get();
    const SystemTime date = NextFreeDate();
    // The value text doubles as the countdown display, so the ready state writes the amount back
    // into it.
    if (engine::Clock::Now() >= date) {
        if (offerRemoteItem->value && text)
            text->SetText(valuePreString + ZorvStudio::StringExtensions::ToKiloFormat(*offerRemoteItem->value));
        if (button) button->SetInteractable(true);
        if (image) image->SetSprite(group->activeButtonSprite);
        if (text) text->SetColor(freeColor);
        return;
    }
    if (button) button->SetInteractable(false);
    if (image) image->SetSprite(group->passiveButtonSprite);
    if (text) text->SetColor(disabledColor);
    if (engine::GameObject* mark = group->buttonIconObject.Get()) mark->SetActive(false);
    // A second call, such as from OnOpen after OnEnable, would otherwise leave two countdowns
    // writing to the same text.
    if (_timer) StopCoroutine(_timer);
    // An inactive object gets no countdown; OnEnable calls SetButton again for a free offer.
    _timer = gameObject()->activeInHierarchy() ? StartCoroutine(Countdown(date)) : engine::Coroutine{};
}

engine::Routine IAPOffer::Countdown(SystemTime date) {
    // The remaining time comes from the clock at each step rather than from counting steps, so
    // late wake-ups add no drift.
    while (engine::Clock::Now() < date) {
        if (const OfferGroup* group = offerGroup())
            if (auto* text = group->valueText.Get()) text->SetText(RemainingText(date - engine::Clock::Now()));
        co_await engine::WaitForSeconds(kCountdownStep);
    }
    // Cleared before SetButton so that it cannot stop the routine it is being called from.
    _timer = {};
    SetButton();
}

void IAPOffer::OnBuyButtonClicked() {
    InitData();
    // Claim and FlyValue dereference the value type further on, so it has to be known before
    // either path starts.
    if (!offerRemoteItem || !HasWorkingValueType()) return;
    if (IsFree()) {
        ClaimFree();
        return;
    }
    if (!IsDiamond()) return;
    if (!offerRemoteItem->value) {
        // Spending the price would grant nothing.
        if (!_loggedValue) {
            _loggedValue = true;
            engine::Log::Error(engine::StrCat(
                "IAPOffer ", offerKey, ": a diamond offer needs \"value\" in \"shop_offers\"; it cannot be bought."));
        }
        return;
    }
    // Uses the answer StateCheck last stored, refreshed when the wallet changes; without enough
    // diamonds the click scrolls to the diamond part instead.
    if (_canBuy) {
        DiamondPurchase();
        return;
    }
    if (IAPShop* screen = shop.Get()) screen->ScrollContentByType(ShopPart::Diamond, false, kDiamondScrollDelay);
}

// Relies on the caller having checked cost, value and value type. onBuySucceed is raised before
// the price is taken, so its listeners still see the old balance, while onDiamondSpent follows the
// spending and FlyValue.
void IAPOffer::DiamondPurchase() {
    SendOfferEvent(CostType::Diamond);
    onBuySucceed.Raise();
    IdleInventory::SpendMoney(*offerRemoteItem->cost, IdleInventory::GetCurrencyByType(CurrencyType::Diamond));
    FlyValue();
    onDiamondSpent.Raise();
    StateCheck();
}

void IAPOffer::FlyValue() {
    if (!offerRemoteItem->value) return;
    const int value = *offerRemoteItem->value;
    using ZorvStudio::ArcadeIdleSystem::CurrencyFloater;
    CurrencyType currency = CurrencyType::Money;
    switch (*offerRemoteItem->offerValueType) {
        case OfferValueType::Diamond:
            currency = CurrencyType::Diamond;
            break;
        case OfferValueType::Ticket:
            currency = CurrencyType::Ticket;
            break;
        case OfferValueType::Money:
        case OfferValueType::Bundle:
            break;
    }
    CurrencyFloater* floater = MenuCurrencyFloater(currency);
    if (!floater) {
        // Without its floater the amount is credited at once rather than lost.
        engine::Log::Warning(engine::StrCat("IAPOffer ", offerKey,
                                            ": the menu manager has no floater for this currency; credited at once."));
        IdleInventory::EarnMoney(value, IdleInventory::GetCurrencyByType(currency));
        return;
    }
    // The amount flies from the look's large icon, or from the offer itself if there is none.
    const OfferGroup* group = offerGroup();
    const engine::Image* icon = group ? group->bigIcon.Get() : nullptr;
    const engine::Vector3 from = icon ? icon->transform()->position() : transform()->position();
    floater->EarnCurrency(from, value, false, CurrencyFloater::SetHowMany(value));
}

void IAPOffer::ClaimFree() {
    const int count = ClaimedCount();
    SetMark(count > 0);
    // The first claim is granted on the spot; from the second on, the grant waits for the ad's
    // answer.
    if (count == 0) {
        SendOfferEvent(CostType::Free);
        Claim();
        SetMark(false);
        onFreeClaim.Raise();
        return;
    }
    Managers::GameManager* game = Managers::GameManager::Instance();
    game->OnAdStarted();
    // The answer may come after the offer is destroyed, so it holds a reference and reports the
    // ad's end to the game manager before checking it.
    auto answer = [self = engine::Ref<IAPOffer>(this)](bool watched) {
        if (Managers::GameManager* g = Managers::GameManager::Instance()) g->OnAdEnded();
        IAPOffer* offer = self.Get();
        if (!offer) return;
        if (!watched) {
            offer->SendOfferEvent(CostType::Rewarded, Managers::EventOutcome::Fail);
            return;
        }
        if (Managers::GameManager* g = Managers::GameManager::Instance()) g->OnAdWatched();
        offer->SendOfferEvent(CostType::Rewarded);
        offer->Claim();
        offer->SetMark(false);
    };
    // Without an ads manager the answer is given as not watched, so OnAdStarted is still followed
    // by OnAdEnded and a Fail event is sent.
    if (Managers::AdsManager* ads = Managers::AdsManager::Instance())
        ads->DisplayRewardedAd(std::move(answer));
    else
        answer(false);
}

void IAPOffer::Claim() {
    PersistManager* prefs = PersistManager::Instance();
    const OfferValueType type = *offerRemoteItem->offerValueType;
    // Money has no cooldown or claim count, so it goes straight to the grant.
    if (type == OfferValueType::Diamond || type == OfferValueType::Ticket) {
        if (!offerRemoteItem->cost) {
            engine::Log::Error(engine::StrCat(
                "IAPOffer ", offerKey, ": a free offer needs \"cost\", its cooldown in hours; nothing granted."));
            return;
        }
        // For a free offer the cost is in hours: a cost of 24 sets the next claim a day from now.
        const SystemTime next = engine::Clock::Now() + std::chrono::hours(*offerRemoteItem->cost);
        if (type == OfferValueType::Diamond) {
            prefs->SetNextFreeDiamondDate(next);
            prefs->SetClaimedFreeDiamondCount(prefs->claimedFreeDiamondCount() + 1);
        } else {
            prefs->SetNextFreeTicketDate(next);
            prefs->SetClaimedFreeTicketCount(prefs->claimedFreeTicketCount() + 1);
        }
    }
    FlyValue();
    // Comes after the new date is stored, because SetButton reads it to choose between ready and
    // countdown.
    SetButton();
}

void IAPOffer::SendOfferEvent(CostType costType, std::optional<Managers::EventOutcome> outcome) const {
    Managers::AnalyticsManager::Instance()->SendEvent(Managers::GameManager::Instance()->currentRoom, freeKey, "offer",
                                                      costType, std::nullopt, outcome);
}

}  // namespace Game::Scripts
