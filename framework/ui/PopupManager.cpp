/*
 * Keeps the open popups and faders in four lists, split by kind and by the critical flag, and
 * announces every change. Adding stores the surface before raising events, so handlers already see
 * it listed. Surfaces that close in response remove themselves while that raise is still running.
 */
#include "framework/ui/PopupManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/ui/PanelFader.h"
#include "framework/ui/Popup.h"

namespace ZorvStudio {

namespace {

// Erases one entry per call: removing A from A, B, A leaves B, A. An item that is not listed
// changes nothing.
template <typename T>
void RemoveFirst(std::vector<engine::Ref<T>>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), engine::Ref<T>(item));
    if (it != list.end()) list.erase(it);
}

template <typename T>
void LogNames(const std::vector<engine::Ref<T>>& list) {
    for (const auto& ref : list) engine::Log::Info(ref ? ref->gameObject()->name() : std::string("(destroyed)"));
}

}  // namespace

// Returns null when there is no registry or no live instance, so callers must check.
PopupManager* PopupManager::Existing() {
    SingletonRegistry* registry = SingletonRegistry::Current();
    if (!registry) return nullptr;
    engine::Behaviour* live = registry->EntryFor(typeid(PopupManager)).instance.Get();
    return live ? static_cast<PopupManager*>(live) : nullptr;
}

// The activity event comes last. If opening B makes A close, listeners hear it twice: first from
// A's removal, then for B.
void PopupManager::RaiseOpened(bool isCritical) {
    if (isCritical)
        onCriticalPanelOpened.Raise();
    else
        onOtherPanelOpened.Raise();
    onPopupActivityChanged.Raise();
}

void PopupManager::AddPopup(Popup* popup, bool isCritical) {
    (isCritical ? criticalPopups : otherPopups).push_back(popup);
    RaiseOpened(isCritical);
}

// isCritical must match the value given when adding, since only that list is searched. The
// activity event is raised even if nothing was removed.
void PopupManager::RemovePopup(Popup* popup, bool isCritical) {
    RemoveFirst(isCritical ? criticalPopups : otherPopups, popup);
    onPopupActivityChanged.Raise();
}

void PopupManager::AddPanelFader(PanelFader* panelFader, bool isCritical) {
    (isCritical ? criticalPanelFaders : otherPanelFaders).push_back(panelFader);
    RaiseOpened(isCritical);
}

void PopupManager::RemovePanelFader(PanelFader* panelFader, bool isCritical) {
    RemoveFirst(isCritical ? criticalPanelFaders : otherPanelFaders, panelFader);
    onPopupActivityChanged.Raise();
}

bool PopupManager::IsAnyPanelOpen() const {
    return !criticalPopups.empty() || !otherPopups.empty() || IsAnyPanelFaderOpen();
}

void PopupManager::DebugOpenPanels() { StartCoroutine(LogPanelWithDelay()); }

engine::Routine PopupManager::LogPanelWithDelay() {
    // The lists are read after the wait, so the log shows what is open then, not at the call.
    co_await engine::WaitForSeconds(3.0f);
    LogNames(criticalPopups);
    LogNames(otherPopups);
    LogNames(criticalPanelFaders);
    LogNames(otherPanelFaders);
}

void PopupManager::Start() {
    // A group that lacks either reference is skipped.
    for (const TransformGroup& group : transformGroups)
        if (group.item && group.target) group.item->SetParent(group.target.Get(), true);
}

}  // namespace ZorvStudio
