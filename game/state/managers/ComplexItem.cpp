/*
 * Opens and closes sub-modes that share one main item. FindComplexItems, called on the main item,
 * links the level's items; after that, Change carries out every entry and exit, hiding or
 * restoring this item's objects and the main item's canvases. CanSet reads the linked lists but is
 * not called by Change, so callers must ask it first.
 */
#include "game/state/managers/ComplexItem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/routines/Waits.h"
#include "game/state/managers/ManagerSeams.h"

namespace Game::Scripts::Managers {

ComplexItem* ComplexItem::RequireMain() const {
    ComplexItem* main = mainComplexItem.Get();
    if (!main)
        engine::Log::Error(
            engine::StrCat("ComplexItem ", gameObject()->name(),
                           ": mainComplexItem is not set; link the level's main item. Nothing changed."));
    return main;
}

bool ComplexItem::CanSet() const {
    if (changeBlock) return false;
    // Only the linked items count: this item's own isActive does not make the answer false.
    return !IsAnyComplexItemEnabled();
}

void ComplexItem::SetEnter(bool state) {
    if (state)
        OnEnter();
    else
        OnExit();
}

void ComplexItem::Change(bool entering) {
    // The link is checked before any write, so an unlinked item is never left half changed.
    ComplexItem* main = RequireMain();
    if (!main) return;
    SetActiveBool(entering);
    for (const auto& object : objects)
        if (engine::GameObject* go = object.Get()) go->SetActive(!entering);
    for (const auto& canvas : main->canvases)
        if (engine::Canvas* c = canvas.Get()) c->SetEnabled(!entering);
    // Sets isActive once more, directly, so the flag equals entering here even if an override of
    // SetActiveBool did not store it.
    SetAdsDisable(entering);
    (entering ? onEnter : onExit).Raise();
    // Raised last, after this item's own event, when the objects, canvases and reward timers have
    // been switched.
    main->onActivityChanged.Raise();
}

void ComplexItem::OnEnter() { Change(true); }
void ComplexItem::OnExit() { Change(false); }

void ComplexItem::SetAdsDisable(bool state) {
    isActive = state;
    // A level without world offers (none are placed yet) has no reward timers to hold back.
    ManagerSeams* seams = ManagerSeams::Current();
    if (!seams || !seams->rewardManager) return;
    if (IRewardManager* rewards = ManagerSeams::RewardManager()) rewards->SetRewardsWorking(!state);
}

bool ComplexItem::IsAnyComplexItemEnabled() const {
    return std::any_of(otherComplexItems.begin(), otherComplexItems.end(), [](const engine::Ref<ComplexItem>& item) {
        const ComplexItem* i = item.Get();
        return i && i->isActive;
    });
}

bool ComplexItem::AnyComplexEnabled() const {
    ComplexItem* main = RequireMain();
    return main && main->IsAnyComplexItemEnabled();
}

void ComplexItem::SetOpenCanvases(bool state) {
    for (const auto& canvas : openCanvases)
        if (engine::Canvas* c = canvas.Get()) c->SetEnabled(state);
}

// Starts the virtual overload, so a derived item's transition runs. Nothing here calls OnEnter or
// OnExit.
void ComplexItem::EnterRoutine(bool state) { StartCoroutine(EnterRoutine(state, delayDuration)); }

engine::Routine ComplexItem::EnterRoutine(bool, float duration) { co_await engine::WaitForSeconds(duration); }

void ComplexItem::FindComplexItems() {
    mainComplexItem = this;
    std::vector<engine::Ref<ComplexItem>> all;
    for (ComplexItem* item : engine::FindObjectsOfType<ComplexItem>(true)) all.emplace_back(item);
    otherComplexItems.clear();
    for (const auto& item : all)
        if (item.Get() != this) otherComplexItems.push_back(item);
    // With main item M and sub-modes A, B and C, M lists A, B and C, while A lists B and C. M is
    // left out of their lists, so its own flag never blocks a sub-mode.
    for (const auto& item : otherComplexItems) item->GetComplexItems(all, this);
}

void ComplexItem::GetComplexItems(const std::vector<engine::Ref<ComplexItem>>& otherItems, ComplexItem* main) {
    mainComplexItem = main;
    otherComplexItems.clear();
    for (const auto& item : otherItems)
        if (item && item.Get() != this && item.Get() != main) otherComplexItems.push_back(item);
}

// Reaches only the items in this one's list, so it covers the whole level when called on the main
// item. The links between items are kept.
void ComplexItem::ClearAllLists() {
    ClearList();
    for (const auto& item : otherComplexItems)
        if (ComplexItem* i = item.Get()) i->ClearList();
}

void ComplexItem::ClearList() {
    canvases.clear();
    openCanvases.clear();
    objects.clear();
}

}  // namespace Game::Scripts::Managers
