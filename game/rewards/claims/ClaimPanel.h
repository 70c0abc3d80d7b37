#pragma once
// The panel a won reward is claimed on: the reward's picture, two lines of text and a claim
// button, opened through its fader (or shown as a popup). A pending claim is granted by the button
// or by any popup or panel opening or closing later, since another surface pushing this one away
// must not lose the reward. It also carries a claim button dated by a stored day, and the
// staggered crediting of tickets, diamonds and money that the elite and mini-game panels use.
//
// One grant per claim: the pending flag is cleared before the grant, and notifications raised in
// the frame the panel opened (the reward screen closing behind it) do not grant.
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "framework/ui/PanelFader.h"
#include "framework/ui/Popup.h"
#include "game/carrying/money/CurrencyFloater.h"
#include "game/state/catalogue/CurrencyType.h"
#include "game/state/wallet/CurrencyGroup.h"

namespace Game::Scripts {

class RewardController;

class ClaimPanel : public engine::MonoBehaviour {
public:
    using CurrencyFloater = ZorvStudio::ArcadeIdleSystem::CurrencyFloater;
    using CurrencyType = ZorvStudio::ArcadeIdleSystem::CurrencyType;
    using SystemTime = engine::SystemTime;

    static constexpr float kCountdownTick = 0.5f;
    static constexpr float kFirstCreditDelay = 0.05f;
    static constexpr float kCreditStep = 0.6f;

    // ---- scene fields
    engine::Ref<ZorvStudio::PanelFader> panelFader;
    engine::Ref<ZorvStudio::Popup> popup;  // the popup form, used by SetPanelWithDelay
    engine::Ref<engine::GameObject> group;
    engine::Ref<engine::Image> icon;  // credited money starts flying here
    bool useHourFormat = false;       // "2h 5m" rather than "02:05:00"
    engine::Ref<engine::TextMeshProUGUI> topText;
    engine::Ref<engine::TextMeshProUGUI> bottomText;  // also the dated button's caption
    engine::Ref<engine::Button> claimButton;
    engine::Ref<RewardController> rewardController;
    std::vector<engine::Ref<Managers::CurrencyGroup>> currencyGroups;

    // Raised when SetPanelWithDelay hides the popup.
    engine::Event<> onClaimHidedWithDelay;
    std::map<CurrencyType, engine::Ref<Managers::CurrencyGroup>> currencyGroupDic;

    // ---- claim
    virtual void OnClaimButtonClicked() { TryClaim(); }
    // Opens the panel, then marks the claim pending.
    void OpenClaimPopup();
    virtual void TryClaim();
    void SetClaimable(bool value) { _isClaimable = value; }
    bool isClaimable() const { return _isClaimable; }

    // ---- dated button
    // "CLAIM" and interactable once the date has come; otherwise a countdown to it.
    virtual void SetButtonParams();
    virtual SystemTime GetPersistDataDateTime();
    // The remaining span without its days: "2h 5m" (hour format) or "02:05:00".
    static std::string CountdownText(std::chrono::system_clock::duration left, bool hourFormat);

    // ---- texts and pictures
    void SetValues(engine::Image* img, const std::string& top, const std::string& bot);
    // An empty text hides its field.
    static void SetText(const std::string& str, engine::TextMeshProUGUI* txt);

    // ---- currencies
    // Tickets after 0.05 s, then diamonds and money 0.6 s apart, skipping zero amounts; returns the
    // delay after the last credit (0.05 with nothing to credit).
    float EarnCurrencies(int ticketValue, const engine::Vector3& ticketPos, int diamondValue,
                         const engine::Vector3& diamondPos, int moneyValue, const engine::Vector3& moneyPos);
    // Without a floater the amount is credited at once rather than lost.
    void EarnCurrencyWithDelay(float delay, CurrencyFloater* cf, const engine::Vector3& pos, int value,
                               CurrencyType currency = CurrencyType::Money);
    void InitDictionary();

    // ---- presentation
    // After `delay` seconds: shows (true) or hides the popup (raising onClaimHidedWithDelay), or
    // without isPopup opens or closes the fader.
    void SetPanelWithDelay(bool state, bool isPopup, float delay);
    void SetButtonInteractable(bool value);

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual engine::Routine UpdateTimer(SystemTime dt);
    // The countdown reached its date; the base shows "CLAIM" and makes the button interactable.
    virtual void OnCountdownEnded() { SetButtonParams(); }
    engine::Routine SetPanelRoutine(bool state, bool isPopup, float delay);
    // Closes the fader; while it is still locked by its last fade, once the lock ends.
    void ClosePanel();
    engine::Vector3 IconPosition() const;
    void StopTimer();

    bool _isClaimable = false;
    engine::Coroutine _timerRoutine;

private:
    void OnPopupActivityChanged();
    engine::Routine CloseWhenUnlocked();

    int _openedFrame = -1;
    bool _attached = false;
};

}  // namespace Game::Scripts
