/*
 * Takes a ride's earnings from display to payout: SetValues stores and shows them,
 * SetEnableWithDelay opens the claim after a wait, and TryClaim pays out once. The duration
 * returned by the payout then times both hiding the popup and adding the building points.
 */
#include "minigames/motorbike/MotorClaimPanel.h"

#include "engine/core/Strings.h"
#include "engine/routines/Waits.h"
#include "minigames/motorbike/MotorMiniGameManager.h"

namespace Game::Scripts {

void MotorClaimPanel::Initialize(MotorMiniGameManager& manager) { _motorMiniGameManager = &manager; }

void MotorClaimPanel::SetRowText(CurrencyType type, int value) {
    auto it = currencyGroupDic.find(type);
    Managers::CurrencyGroup* row = it == currencyGroupDic.end() ? nullptr : it->second.Get();
    if (engine::TextMeshProUGUI* text = row ? row->text.Get() : nullptr) text->SetText(engine::StrCat(value));
}

void MotorClaimPanel::SetValues(int money, int diamond, int point) {
    // A ride can end before the panel has started.
    if (currencyGroupDic.empty()) InitDictionary();
    SetRowText(CurrencyType::Money, money);
    SetRowText(CurrencyType::Diamond, diamond);
    _point = point;
    _moneyAmount = money;
    _diamondAmount = diamond;
    SetButtonInteractable(true);
}

// The wait is added to the caller's delay: 1 s makes the claim possible after 1.15 s. Until then
// TryClaim returns at once, even though SetValues has already enabled the button.
void MotorClaimPanel::SetEnableWithDelay(float delay) { StartCoroutine(ClaimableAfter(delay + kClaimableAfter)); }

engine::Routine MotorClaimPanel::ClaimableAfter(float delay) {
    co_await engine::WaitForSeconds(delay);
    _isClaimable = true;
}

// Falls back to the panel's own position when the row or its icon is missing, so the payout still
// has a starting point.
engine::Vector3 MotorClaimPanel::RowIconPosition(CurrencyType type) const {
    auto it = currencyGroupDic.find(type);
    const Managers::CurrencyGroup* row = it == currencyGroupDic.end() ? nullptr : it->second.Get();
    const engine::Image* image = row ? row->iconImage.Get() : nullptr;
    return image ? image->transform()->position() : transform()->position();
}

void MotorClaimPanel::TryClaim() {
    if (!_isClaimable) return;
    // Cleared first: the popup's hide notifies this panel again.
    _isClaimable = false;
    const float d = EarnCurrencies(0, engine::Vector3::zero, _diamondAmount, RowIconPosition(CurrencyType::Diamond),
                                   _moneyAmount, RowIconPosition(CurrencyType::Money));
    SetPanelWithDelay(false, true, d);
    SetButtonInteractable(false);
    // A ride worth no points skips the progress call altogether.
    if (_point != 0)
        if (BuildingManager* progress = buildingManager.Get()) progress->IncreaseLevelPointWithDelay(_point, d);
}

}  // namespace Game::Scripts
