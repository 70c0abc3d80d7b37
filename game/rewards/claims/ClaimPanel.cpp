/*
 * Holds a pending claim and grants it once, on the button or on a popup notification from a later
 * frame than the opening. OpenClaimPopup sets the flag; TryClaim clears it, hands the grant to the
 * reward controller and closes the fader, waiting if that is locked. OnEnable and OnDisable pair
 * the subscription that carries the notifications. Apart from this, SetButtonParams and
 * UpdateTimer move the dated button between countdown and claimable, and EarnCurrencies spaces out
 * the credits of several currencies.
 */
#include "game/rewards/claims/ClaimPanel.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/ui/PopupManager.h"
#include "game/rewards/claims/RewardController.h"
#include "game/shell/menus/MenuManager.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts {

using ZorvStudio::PanelFader;
using ZorvStudio::PopupManager;

namespace {

// Looks for this very fader in both of the manager's lists. With no manager the answer is false,
// and CloseWhenUnlocked then leaves the fader alone.
bool IsRegistered(const PanelFader* fader) {
    PopupManager* manager = PopupManager::Existing();
    if (!manager) return false;
    auto listed = [fader](const std::vector<engine::Ref<PanelFader>>& list) {
        return std::any_of(list.begin(), list.end(), [fader](const auto& ref) { return ref.Get() == fader; });
    };
    return listed(manager->otherPanelFaders) || listed(manager->criticalPanelFaders);
}

}  // namespace

// ---- claim

void ClaimPanel::OpenClaimPopup() {
    if (panelFader) panelFader->SetFade(false, true);
    _openedFrame = engine::Time::frameCount();
    // Set last, so that a notification raised inside SetFade, while _openedFrame still holds the
    // earlier opening, does not find this claim pending.
    _isClaimable = true;
}

void ClaimPanel::TryClaim() {
    if (!_isClaimable) return;
    // Cleared first: the close below notifies this panel again.
    _isClaimable = false;
    if (RewardController* controller = rewardController.Get()) controller->OnClaimPanelButtonClicked(IconPosition());
    ClosePanel();
}

// A panel opened in frame 500 ignores what is raised in frame 500 and claims on a notification in
// frame 501. With nothing pending, TryClaim returns at once.
void ClaimPanel::OnPopupActivityChanged() {
    if (engine::Time::frameCount() == _openedFrame) return;
    TryClaim();
}

void ClaimPanel::ClosePanel() {
    PanelFader* fader = panelFader.Get();
    if (!fader) return;
    // Waiting for the lock takes a coroutine, which needs an active panel; an inactive one goes
    // straight to SetFade.
    if (fader->isLocked() && isActiveAndEnabled()) {
        StartCoroutine(CloseWhenUnlocked());
        return;
    }
    fader->SetFade(true, true);
}

engine::Routine ClaimPanel::CloseWhenUnlocked() {
    // The coroutine and its condition hold their own copies, so the wait stays with this fader
    // even if the field is reassigned. A reference that becomes empty ends the wait.
    engine::Ref<PanelFader> fader = panelFader;
    co_await engine::WaitWhile([fader] { return fader && fader.Get()->isLocked(); });
    // Another surface may have closed it meanwhile.
    if (PanelFader* f = fader.Get(); f && IsRegistered(f)) f->SetFade(true, true);
}

engine::Vector3 ClaimPanel::IconPosition() const {
    return icon ? icon->transform()->position() : transform()->position();
}

void ClaimPanel::OnEnable() {
    if (PopupManager* manager = PopupManager::Instance()) {
        manager->onPopupActivityChanged.Attach(this, &ClaimPanel::OnPopupActivityChanged);
        // Records that the subscription was really made, so OnDisable does not detach from a
        // manager that was absent at enabling.
        _attached = true;
    }
}

void ClaimPanel::OnDisable() {
    if (!_attached) return;
    _attached = false;
    if (PopupManager* manager = PopupManager::Existing())
        manager->onPopupActivityChanged.Detach(this, &ClaimPanel::OnPopupActivityChanged);
}

// ---- dated button

engine::SystemTime ClaimPanel::GetPersistDataDateTime() {
    Managers::PersistManager* persist = Managers::PersistManager::Instance();
    // Without persistent data the default date lies in the past, so SetButtonParams treats it as
    // reached.
    return persist ? persist->nextElitePackRewardDate() : SystemTime{};
}

void ClaimPanel::SetButtonParams() {
    const SystemTime date = GetPersistDataDateTime();
    if (engine::Clock::Now() >= date) {
        SetButtonInteractable(true);
        SetText("CLAIM", bottomText.Get());
        return;
    }
    SetButtonInteractable(false);
    // Stopped before the new start, so repeated calls do not leave two countdowns writing the same
    // caption.
    StopTimer();
    // The countdown lives with the panel's object; enabling it calls this again.
    if (isActiveAndEnabled()) _timerRoutine = StartCoroutine(UpdateTimer(date));
}

void ClaimPanel::StopTimer() {
    if (_timerRoutine) StopCoroutine(_timerRoutine);
    _timerRoutine = {};
}

engine::Routine ClaimPanel::UpdateTimer(SystemTime dt) {
    while (engine::Clock::Now() < dt) {
        // Each pass measures against the clock instead of counting ticks, so slow frames cannot
        // make the countdown drift.
        SetText(CountdownText(dt - engine::Clock::Now(), useHourFormat), bottomText.Get());
        co_await engine::WaitForSeconds(kCountdownTick);
    }
    // Cleared before the callback: the base version calls SetButtonParams, and if that starts
    // another countdown, StopTimer must not act on this coroutine while it is still running.
    _timerRoutine = {};
    OnCountdownEnded();
}

// A span of 26 h 5 min 9 s is 93909 seconds: 26 % 24 gives 2 hours, 1565 % 60 gives 5 minutes and
// 9 seconds remain, so "2h 5m" or "02:05:09". A negative span reads as zero.
std::string ClaimPanel::CountdownText(std::chrono::system_clock::duration left, bool hourFormat) {
    using namespace std::chrono;
    const long long total = std::max<long long>(0, duration_cast<seconds>(left).count());
    const long long hours = (total / 3600) % 24;
    const long long minutes = (total / 60) % 60;
    const long long secs = total % 60;
    if (hourFormat) return engine::StrCat(hours, "h ", minutes, "m");
    // The remainders above keep each field to two digits, so the longest text is eight characters
    // and its terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", hours, minutes, secs);
    return buffer;
}

// ---- texts and pictures

void ClaimPanel::SetValues(engine::Image* img, const std::string& top, const std::string& bot) {
    if (img) img->SetEnabled(true);
    SetText(top, topText.Get());
    SetText(bot, bottomText.Get());
}

void ClaimPanel::SetText(const std::string& str, engine::TextMeshProUGUI* txt) {
    if (!txt) return;
    if (str.empty()) {
        txt->gameObject()->SetActive(false);
        return;
    }
    // Brings back a field that an earlier empty text had hidden.
    txt->gameObject()->SetActive(true);
    txt->SetText(str);
}

// ---- currencies

float ClaimPanel::EarnCurrencies(int ticketValue, const engine::Vector3& ticketPos, int diamondValue,
                                 const engine::Vector3& diamondPos, int moneyValue, const engine::Vector3& moneyPos) {
    MenuManager* menu = MenuManager::Instance();
    // Selects the floater by member pointer. Without a menu it gives null, which
    // EarnCurrencyWithDelay answers by crediting directly.
    auto floater = [menu](engine::Ref<CurrencyFloater> MenuManager::*which) {
        return menu ? (menu->*which).Get() : nullptr;
    };
    // With 5 tickets, 0 diamonds and 100 money, the tickets go at 0.05 s, the money at 0.65 s, and
    // 1.25 is returned. Negative amounts are skipped like zero.
    float delay = kFirstCreditDelay;
    if (ticketValue > 0) {
        EarnCurrencyWithDelay(kFirstCreditDelay, floater(&MenuManager::ticketFloater), ticketPos, ticketValue,
                              CurrencyType::Ticket);
        delay = kFirstCreditDelay + kCreditStep;
    }
    if (diamondValue > 0) {
        EarnCurrencyWithDelay(delay, floater(&MenuManager::diamondFloater), diamondPos, diamondValue,
                              CurrencyType::Diamond);
        delay += kCreditStep;
    }
    if (moneyValue > 0) {
        EarnCurrencyWithDelay(delay, floater(&MenuManager::moneyFloater), moneyPos, moneyValue, CurrencyType::Money);
        delay += kCreditStep;
    }
    return delay;
}

void ClaimPanel::EarnCurrencyWithDelay(float delay, CurrencyFloater* cf, const engine::Vector3& pos, int value,
                                       CurrencyType currency) {
    if (!cf) {
        engine::Log::Warning(
            engine::StrCat("ClaimPanel ", gameObject()->name(), ": no floater for this currency; credited at once."));
        ZorvStudio::ArcadeIdleSystem::IdleInventory::EarnMoney(
            value, ZorvStudio::ArcadeIdleSystem::IdleInventory::GetCurrencyByType(currency));
        return;
    }
    cf->EarnCurrencyWithDelay(delay, pos, value, CurrencyFloater::SetHowMany(value));
}

// The first row of a currency wins: try_emplace ignores a later duplicate, and a repeated call
// keeps the entries already there.
void ClaimPanel::InitDictionary() {
    for (const auto& row : currencyGroups)
        if (Managers::CurrencyGroup* g = row.Get()) currencyGroupDic.try_emplace(g->currencyType, row);
}

// ---- presentation

void ClaimPanel::SetPanelWithDelay(bool state, bool isPopup, float delay) {
    if (!isActiveAndEnabled()) {
        engine::Log::Warning(engine::StrCat("ClaimPanel ", gameObject()->name(),
                                            ": inactive, so the delayed show or hide was not started."));
        return;
    }
    StartCoroutine(SetPanelRoutine(state, isPopup, delay));
}

engine::Routine ClaimPanel::SetPanelRoutine(bool state, bool isPopup, float delay) {
    co_await engine::WaitForSeconds(delay);
    if (isPopup) {
        if (state) {
            if (popup) popup->Show();
        } else {
            if (popup) popup->Hide();
            // Raised even when no popup is assigned, so a listener waiting for the hide still goes
            // on.
            onClaimHidedWithDelay.Raise();
        }
        co_return;
    }
    // SetFade takes true to close, the opposite of `state`.
    if (panelFader) panelFader->SetFade(!state, true);
}

void ClaimPanel::SetButtonInteractable(bool value) {
    if (claimButton) claimButton->SetInteractable(value);
}

}  // namespace Game::Scripts
