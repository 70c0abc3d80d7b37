#include "minigames/motorbike/MotorClaimPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/routines/Waits.h"
#include "framework/ui/PopupManager.h"
#include "game/shell/menus/MenuManager.h"
#include "game/state/wallet/IdleInventory.h"
#include "minigames/motorbike/MotorMiniGameManager.h"

namespace Game::Scripts {

using ZorvStudio::ArcadeIdleSystem::IdleInventory;

void MotorClaimPanel::Start() { InitDictionary(); }

void MotorClaimPanel::OnEnable() {
    if (auto* popups = ZorvStudio::PopupManager::Instance()) {
        popups->onPopupActivityChanged.Attach(this, &MotorClaimPanel::OnPopupActivityChanged);
        _listening = true;
    }
}

void MotorClaimPanel::OnDisable() {
    if (!_listening) return;
    _listening = false;
    if (auto* popups = ZorvStudio::PopupManager::Existing())
        popups->onPopupActivityChanged.Detach(this, &MotorClaimPanel::OnPopupActivityChanged);
}

void MotorClaimPanel::InitDictionary() {
    for (const auto& ref : currencyGroups)
        if (Managers::CurrencyGroup* group = ref.Get()) currencyGroupDic.emplace(group->currencyType, ref);
}

void MotorClaimPanel::Initialize(MotorMiniGameManager& manager) { _motorMiniGameManager = &manager; }

void MotorClaimPanel::SetValues(int money, int diamond, int point) {
    if (currencyGroupDic.empty()) InitDictionary();
    auto text = [this](CurrencyType type, int value) {
        auto it = currencyGroupDic.find(type);
        Managers::CurrencyGroup* group = it == currencyGroupDic.end() ? nullptr : it->second.Get();
        if (engine::TextMeshProUGUI* t = group ? group->text.Get() : nullptr) t->SetText(engine::StrCat(value));
    };
    text(CurrencyType::Money, money);
    text(CurrencyType::Diamond, diamond);
    _point = point;
    _moneyAmount = money;
    _diamondAmount = diamond;
    if (engine::Button* button = claimButton.Get()) button->SetInteractable(true);
}

void MotorClaimPanel::SetEnableWithDelay(float delay) { StartCoroutine(ClaimableAfter(delay + kClaimableAfter)); }

engine::Routine MotorClaimPanel::ClaimableAfter(float delay) {
    co_await engine::WaitForSeconds(delay);
    _isClaimable = true;
}

void MotorClaimPanel::SetPanelWithDelay(bool state, bool isPopup, float delay) {
    StartCoroutine(SetPanelRoutine(state, isPopup, delay));
}

engine::Routine MotorClaimPanel::SetPanelRoutine(bool state, bool isPopup, float delay) {
    co_await engine::WaitForSeconds(delay);
    ZorvStudio::Popup* shown = popup.Get();
    if (!shown) co_return;
    if (state) {
        shown->Show();
        co_return;
    }
    shown->Hide();
    if (isPopup) onClaimHidedWithDelay.Raise();
}

void MotorClaimPanel::TryClaim() {
    if (!_isClaimable) return;
    // Cleared first: the popup's own hide notifies this panel again.
    _isClaimable = false;
    const float d = EarnCurrencies(0, engine::Vector3::zero, _diamondAmount, IconPosition(CurrencyType::Diamond),
                                   _moneyAmount, IconPosition(CurrencyType::Money));
    SetPanelWithDelay(false, true, d);
    if (engine::Button* button = claimButton.Get()) button->SetInteractable(false);
    if (_point != 0)
        if (BuildingManager* progress = buildingManager.Get()) progress->IncreaseLevelPointWithDelay(_point, d);
}

engine::Vector3 MotorClaimPanel::IconPosition(CurrencyType type) const {
    auto it = currencyGroupDic.find(type);
    const Managers::CurrencyGroup* group = it == currencyGroupDic.end() ? nullptr : it->second.Get();
    const engine::Image* icon = group ? group->iconImage.Get() : nullptr;
    return icon ? icon->transform()->position() : transform()->position();
}

float MotorClaimPanel::EarnCurrencies(int ticketValue, const engine::Vector3& ticketPos, int diamondValue,
                                      const engine::Vector3& diamondPos, int moneyValue,
                                      const engine::Vector3& moneyPos) {
    float delay = kFirstCredit;
    if (ticketValue > 0) {
        EarnWithDelay(kFirstCredit, CurrencyType::Ticket, ticketPos, ticketValue);
        delay = kFirstCredit + kCreditStep;
    }
    if (diamondValue > 0) {
        EarnWithDelay(delay, CurrencyType::Diamond, diamondPos, diamondValue);
        delay += kCreditStep;
    }
    if (moneyValue > 0) {
        EarnWithDelay(delay, CurrencyType::Money, moneyPos, moneyValue);
        delay += kCreditStep;
    }
    return delay;
}

void MotorClaimPanel::EarnWithDelay(float delay, CurrencyType type, const engine::Vector3& from, int value) {
    auto* menu = MenuManager::Instance();
    ZorvStudio::ArcadeIdleSystem::CurrencyFloater* floater = nullptr;
    if (menu) {
        switch (type) {
            case CurrencyType::Money: floater = menu->moneyFloater.Get(); break;
            case CurrencyType::Diamond: floater = menu->diamondFloater.Get(); break;
            case CurrencyType::Ticket: floater = menu->ticketFloater.Get(); break;
            default: break;
        }
    }
    if (!floater) {
        // Without its floater the amount is credited at once rather than lost.
        engine::Log::Warning(engine::StrCat("MotorClaimPanel: no floater for currency ", static_cast<int>(type),
                                            "; credited at once."));
        IdleInventory::EarnMoney(value, IdleInventory::GetCurrencyByType(type));
        return;
    }
    floater->EarnCurrencyWithDelay(delay, from, value, ZorvStudio::ArcadeIdleSystem::CurrencyFloater::SetHowMany(value));
}

}  // namespace Game::Scripts
