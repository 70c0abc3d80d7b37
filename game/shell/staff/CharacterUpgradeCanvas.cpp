/*
 * Drives the staff popup and its tabs. Init wires the button and zones and builds the map from tab
 * to viewport, which selection, opening and closing then walk. Zone and button events end in
 * ShowPanel or HidePanel, while _lastType holds the tab on show.
 */
#include "game/shell/staff/CharacterUpgradeCanvas.h"

#include "engine/core/Log.h"
#include "game/state/saved/PersistManager.h"

namespace Game::Scripts {

using ZorvStudio::Popup;

// Without a persist manager the button stays hidden, as it does before the tutorial is done;
// OnTutorialFinished reveals it later.
void CharacterUpgradeCanvas::Awake() {
    auto* persist = Managers::PersistManager::Instance();
    if (auto* b = openerButton.Get()) b->gameObject()->SetActive(persist && persist->isTutorialDone());
}

void CharacterUpgradeCanvas::Init() {
    if (_isInitialized) return;
    _isInitialized = true;
    if (auto* b = openerButton.Get()) b->onClick.Attach(this, &CharacterUpgradeCanvas::OnPopupOpenerClicked);
    _lastType = CharacterUpgradeUIType::Player;
    for (const auto& c : collections) {
        // A second entry for a tab would leave its rows unreachable: the first one is kept.
        if (!_collections.try_emplace(c.uiType, c.upgradeViewport).second)
            engine::Log::Warning("CharacterUpgradeCanvas: a second viewport for one tab is ignored");
    }
    // Runs over the finished map, not the collections list, so a viewport that was ignored as a
    // duplicate is not initialised.
    for (auto& [type, viewport] : _collections)
        if (auto* v = viewport.Get()) v->Init(this);
    SelectOnly(CharacterUpgradeUIType::Player);
    for (const auto& zone : upgradeZones) {
        if (auto* z = zone.Get()) {
            z->onZoneWaitComplete.Attach(this, &CharacterUpgradeCanvas::OnZoneWaitComplete);
            z->onZoneExit.Attach(this, &CharacterUpgradeCanvas::OnZoneExit);
        }
    }
}

void CharacterUpgradeCanvas::OnDestroy() {
    if (auto* b = openerButton.Get()) b->onClick.DetachAll(this);
    for (const auto& zone : upgradeZones) {
        if (auto* z = zone.Get()) {
            z->onZoneWaitComplete.DetachAll(this);
            z->onZoneExit.DetachAll(this);
        }
    }
}

// Sets the state of each mapped viewport, so choosing one tab also turns the others off. A type
// without a viewport turns them all off.
void CharacterUpgradeCanvas::SelectOnly(CharacterUpgradeUIType type) {
    for (auto& [t, viewport] : _collections)
        if (auto* v = viewport.Get()) v->SetState(t == type);
}

void CharacterUpgradeCanvas::ShowPanel() {
    Popup* p = popup.Get();
    // Zone and button can both ask for the panel; while it is already showing, a second request
    // must not reset the player's tab.
    if (!p || p->state == Popup::State::Showing) return;
    _lastType = CharacterUpgradeUIType::Player;
    SelectOnly(_lastType);
    p->Show();
    // Every viewport is told of the opening, not just the selected one, so switching tabs later
    // needs no further OnOpen call.
    for (auto& [t, viewport] : _collections)
        if (auto* v = viewport.Get()) v->OnOpen();
}

void CharacterUpgradeCanvas::HidePanel() {
    Popup* p = popup.Get();
    if (!p || p->state == Popup::State::Hidden) return;
    p->Hide();
    for (auto& [t, viewport] : _collections)
        if (auto* v = viewport.Get()) v->OnHide();
}

void CharacterUpgradeCanvas::OnTabClicked(CharacterUpgradeUIType type) {
    // A click on the current tab changes nothing.
    if (type == _lastType) return;
    SelectOnly(type);
    _lastType = type;
}

UpgradeViewport* CharacterUpgradeCanvas::GetUpgradeViewport(CharacterUpgradeUIType type) const {
    auto it = _collections.find(type);
    return it == _collections.end() ? nullptr : it->second.Get();
}

void CharacterUpgradeCanvas::OnTutorialFinished() {
    if (auto* b = openerButton.Get()) b->gameObject()->SetActive(true);
}

}  // namespace Game::Scripts
