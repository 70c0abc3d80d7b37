/*
 * Handles one tab's look and passes its click to the canvas, which decides what to open. The
 * selected state, given by scale and shine, is kept apart from the enabled sprite, which
 * CheckActivity derives from the café state. Init must run before a click can do anything.
 */
#include "game/shell/staff/UpgradeTab.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/shell/staff/CharacterUpgradeCanvas.h"
#include "game/state/saved/PersistManager.h"

namespace Game::Scripts {

void UpgradeTab::Init(CharacterUpgradeCanvas* canvas) {
    CheckActivity();
    _characterUpgradeCanvas = canvas;
    // Init may be called again: the button already bound is skipped, so one click doesn't reach
    // OnClicked twice.
    if (auto* button = group.button.Get(); button && button != _boundButton.Get()) {
        button->onClick.Attach(this, &UpgradeTab::OnClicked);
        _boundButton = button;
    }
}

void UpgradeTab::OnDestroy() {
    if (auto* button = _boundButton.Get()) button->onClick.DetachAll(this);
}

void UpgradeTab::CheckActivity() {
    bool active = true;
    if (tabType == CharacterUpgradeUIType::CafeWorker) {
        // Without a persist manager the café counts as locked.
        auto* persist = Managers::PersistManager::Instance();
        active = persist && persist->isCafeUnlocked();
    }
    SetActivity(active);
}

void UpgradeTab::SetActivity(bool state) {
    if (auto* button = group.button.Get()) button->SetInteractable(true);
    group.Apply(state);
}

void UpgradeTab::SetState(bool selected) {
    engine::Transform* t = transform();
    // Quick switching would otherwise leave two tweens pulling the scale towards different sizes.
    engine::Tweens::KillByTarget(t);
    if (auto* s = shiny.Get()) s->SetActive(selected);
    engine::DOScale(*t, selected ? kSelectedScale : 1.0f, kScaleDuration)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true);
}

void UpgradeTab::OnClicked() {
    if (auto* canvas = _characterUpgradeCanvas.Get()) canvas->OnTabClicked(tabType);
}

}  // namespace Game::Scripts
