/*
 * Pays out a remote shop bundle of tickets, diamonds and money at intervals kept in a stored date.
 * Start loads the bundle into _offerRemoteItem; until one is there the claim button is disabled
 * and a press does nothing. A press moves the date ahead, reports the claim, queues the credits
 * and then returns the button to its countdown. CheckElitePack repeats the date test while the
 * panel is up, once the pack counts as bought.
 */
#include "game/rewards/claims/EliteClaimPanel.h"

#include <chrono>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "game/state/analytics/AnalyticsManager.h"
#include "game/state/catalogue/CostType.h"
#include "game/state/managers/GameManager.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/saved/PersistManager.h"

namespace Game::Scripts {

using Managers::PersistManager;

void EliteClaimPanel::OnEnable() {
    ClaimPanel::OnEnable();
    // The flag is set when the group is missing or not yet active; a group already active leaves
    // it as it was. CheckElitePack does nothing until it is set.
    if (!group || !group->activeSelf()) {
        _isElitePackBought = true;
        if (group) group->SetActive(true);
    }
    SetButtonParams();
}

void EliteClaimPanel::Start() {
    SetOfferItem();
    // The enabling before this had no bundle yet.
    SetButtonParams();
}

void EliteClaimPanel::SetOfferItem() {
    const auto& offers = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().shopOffers;
    const auto* entry = offers.Find(offerKey);
    // The claim reads the bundle's three amounts: an entry without one is no entry.
    if (!entry || !entry->bundle) {
        _offerRemoteItem.reset();
        return;
    }
    _offerRemoteItem = *entry;
    SetEliteValues(entry->bundle->money, entry->bundle->diamond, entry->bundle->ticket);
}

void EliteClaimPanel::SetEliteValues(int money, int diamond, int ticket) {
    SetEliteText(money, moneyValueText.Get(), moneyIcon.Get());
    SetEliteText(diamond, diamondValueText.Get(), diamondIcon.Get());
    SetEliteText(ticket, ticketValueText.Get(), ticketIcon.Get());
}

void EliteClaimPanel::SetEliteText(std::optional<int> value, engine::TextMeshProUGUI* text, engine::Image* icon) {
    if (value && *value != 0) {
        if (text) text->SetText(std::to_string(*value));
        return;
    }
    if (icon) icon->gameObject()->SetActive(false);
}

void EliteClaimPanel::SetButtonParams() {
    ClaimPanel::SetButtonParams();
    // Comes after the base call, which enables the button when the date has come. The base
    // countdown also ends in this override, so the bundle is checked then too.
    if (!_offerRemoteItem) SetButtonInteractable(false);
}

engine::SystemTime EliteClaimPanel::GetPersistDataDateTime() {
    PersistManager* persist = PersistManager::Instance();
    return persist ? persist->nextElitePackRewardDate() : SystemTime{};
}

// Adds up frame time, so it expects one call a frame; the date is tested on the first call after
// more than `frequency` seconds have gathered.
void EliteClaimPanel::CheckElitePack() {
    if (!_isElitePackBought) return;
    _timer += engine::Time::deltaTime();
    if (_timer <= frequency) return;
    if (engine::Clock::Now() > GetPersistDataDateTime()) SetActiveButton();
    _timer = 0.0f;
}

void EliteClaimPanel::SetActiveButton() {
    if (!_offerRemoteItem) {
        engine::Log::Error("Elite claim panel offer remote item is null, can't show.");
        return;
    }
    if (button) button->SetInteractable(true);
}

void EliteClaimPanel::OnShow() {
    // Reports a show only while the button can be pressed, so views during the countdown are not
    // counted.
    if (!isActiveAndEnabled() || !button || !button->interactable()) return;
    SendEvent(Managers::EventOutcome::Show);
}

// Credits the amounts directly, without the base's pending flag or the reward controller.
void EliteClaimPanel::OnClaimButtonClicked() {
    if (!_offerRemoteItem) return;
    if (button) button->SetInteractable(false);
    PersistManager* persist = PersistManager::Instance();
    if (persist) {
        persist->SetClaimedElitePackReward(persist->claimedElitePackReward() + 1);
        const int hours = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().elitePackClaimHour;
        // Counted from the press, not from the old date: with 24 hours configured, a claim made
        // three hours late is due again 24 hours after that press.
        persist->SetNextElitePackRewardDate(engine::Clock::Now() + std::chrono::hours(hours));
    }
    SendEvent(std::nullopt);
    auto at = [this](const engine::Ref<engine::Image>& icon) {
        return icon ? icon->transform()->position() : transform()->position();
    };
    // Present in a stored item, since SetOfferItem drops an entry without a bundle.
    const auto& bundle = *_offerRemoteItem->bundle;
    EarnCurrencies(bundle.ticket, at(ticketIcon), bundle.diamond, at(diamondIcon), bundle.money, at(moneyIcon));
    SetButtonParams();
}

// Serves both the show and the claim, which passes no outcome. Without a game manager the room is
// reported as Factory.
void EliteClaimPanel::SendEvent(std::optional<Managers::EventOutcome> outcome) {
    Managers::GameManager* game = Managers::GameManager::Existing();
    if (auto* analytics = Managers::AnalyticsManager::Instance())
        analytics->SendEvent(game ? game->currentRoom : Managers::RoomType::Factory, id, "offer",
                             ZorvStudio::ArcadeIdleSystem::CostType::Time, std::nullopt, outcome);
}

}  // namespace Game::Scripts
