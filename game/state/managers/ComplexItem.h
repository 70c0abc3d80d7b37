#pragma once
// The gate of the full-screen sub-modes (map, mini game, costume preview). The level's main item
// stands for the normal game: it owns the main canvases every sub-mode hides, and its list of
// the other items tells whether a sub-mode is open. Entries and exits are not counted: callers
// check CanSet before they open one.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/FadeScreen.h"

namespace Game::Scripts::Managers {

class ComplexItem : public engine::MonoBehaviour {
public:
    engine::Ref<ComplexItem> mainComplexItem;  // the main item points to itself
    engine::Ref<ZorvStudio::FadeScreen> fadeScreen;
    float delayDuration = 1.0f;
    std::vector<engine::Ref<engine::Canvas>> canvases;      // the main item's main screens
    std::vector<engine::Ref<engine::Canvas>> openCanvases;  // this sub-mode's own screens
    std::vector<engine::Ref<engine::GameObject>> objects;   // hidden while this sub-mode is open
    // Main item: every other item; a sub-mode: every other sub-mode.
    std::vector<engine::Ref<ComplexItem>> otherComplexItems;
    engine::Event<> onEnter;
    engine::Event<> onExit;
    engine::Event<> onActivityChanged;  // on the main item: any entry or exit
    bool isActive = false;
    bool changeBlock = false;

    bool CanSet() const;
    void SetEnter(bool state);
    // Need the main item linked; without it nothing changes.
    void OnEnter();
    void OnExit();
    virtual void SetActiveBool(bool state) { isActive = state; }
    // Also stops (true) or runs (false) the world offers.
    void SetAdsDisable(bool state);
    bool IsAnyComplexItemEnabled() const;
    bool AnyComplexEnabled() const;
    void SetOpenCanvases(bool state);
    void EnterRoutine(bool state);
    // The transition; the base only waits `duration` scaled seconds.
    virtual engine::Routine EnterRoutine(bool state, float duration);
    void FindComplexItems();
    void GetComplexItems(const std::vector<engine::Ref<ComplexItem>>& otherItems, ComplexItem* main);
    void ClearAllLists();
    void ClearList();

private:
    ComplexItem* RequireMain() const;
    void Change(bool entering);
};

}  // namespace Game::Scripts::Managers
