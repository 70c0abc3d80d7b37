/*
 * Drives one payment button from an amount: visibility, price text, and whether it reacts to
 * clicks. SetValues ends in SetInteractable, which keeps the button, its long-click helper and its
 * sprite in step. The button is required and its absence is logged; the other links are optional
 * and skipped when unset.
 */
#include "game/state/wallet/CurrencyGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts::Managers {

engine::Button* CurrencyGroup::RequireButton(std::string_view caller) const {
    engine::Button* b = button.Get();
    if (!b)
        engine::Log::Error(engine::StrCat("CurrencyGroup.", caller, " on ", gameObject()->name(),
                                          ": no button is linked; set its button. Nothing changed."));
    return b;
}

// A Rewarded button shows no price, so its text is left alone. With preText "$", an amount of 250
// reads "$250".
void CurrencyGroup::SetValues(int remainingAmount) {
    engine::Button* b = RequireButton("SetValues");
    if (!b) return;
    if (remainingAmount <= 0) {
        b->gameObject()->SetActive(false);
    } else {
        b->gameObject()->SetActive(true);
        if (costType != CostType::Rewarded)
            if (engine::TextMeshProUGUI* t = text.Get()) t->SetText(engine::StrCat(preText, remainingAmount));
    }
    SetInteractable(ZorvStudio::ArcadeIdleSystem::IdleInventory::CanBuy(remainingAmount, costType));
}

void CurrencyGroup::SetInteractable(bool b) {
    engine::Button* target = RequireButton("SetInteractable");
    if (!target) return;
    target->SetInteractable(b);
    if (ZorvStudio::LongClickButton* longClick = longClickButton.Get()) longClick->SetActivity(b);
    // The sprite order is the reverse of the flag: true takes index 0, false index 1.
    if (engine::Image* face = buttonImage.Get()) face->SetSprite(iconSprites[b ? 0 : 1]);
}

// Empty text clears the label entirely instead of leaving preText alone on it.
void CurrencyGroup::SetText(std::string_view remainingAmount) {
    if (costType == CostType::Rewarded) return;
    engine::TextMeshProUGUI* t = text.Get();
    if (!t) return;
    t->SetText(remainingAmount.empty() ? std::string() : engine::StrCat(preText, remainingAmount));
}

void CurrencyGroup::SetScale(float scale) {
    if (engine::Button* b = RequireButton("SetScale"))
        b->transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
}

}  // namespace Game::Scripts::Managers
