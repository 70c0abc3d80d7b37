/*
 * Drives a tab and the group of objects it reveals through one call, so the highlight and the rows
 * change together. A part whose reference is unset is skipped, and the other still gets its
 * update.
 */
#pragma once
// The rows of one staff-screen tab, shown while that tab is selected.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/shell/staff/UpgradeTab.h"

namespace Game::Scripts {

class CharacterUpgradeCanvas;
class CharacterUpgradeView;

class UpgradeViewport : public engine::Behaviour {
public:
    std::string id;
    engine::Ref<UpgradeTab> tab;
    engine::Ref<engine::GameObject> viewportGroup;
    std::vector<engine::Ref<CharacterUpgradeView>> characterUpgradeViews;

    // Passes the canvas on to the tab and keeps no pointer to it.
    void Init(CharacterUpgradeCanvas* canvas) {
        if (auto* t = tab.Get()) t->Init(canvas);
    }
    void SetState(bool selected) {
        if (auto* g = viewportGroup.Get()) g->SetActive(selected);
        if (auto* t = tab.Get()) t->SetState(selected);
    }
    void OnOpen() {
        if (auto* t = tab.Get()) t->CheckActivity();
    }
    void OnHide() {}
};

}  // namespace Game::Scripts
