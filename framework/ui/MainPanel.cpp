/*
 * Ties a surface's Hide to the events that announce something else opening, from enable to
 * disable. The sources are the popup registry and the sub-mode events of the level that is current
 * at enable.
 */
#include "framework/ui/MainPanel.h"

#include "framework/ui/PopupManager.h"
#include "framework/ui/UiServices.h"

namespace ZorvStudio {

void MainPanel::OnEnable() {
    // OnDisable tests the same flag, so it has to keep its value while the surface is enabled;
    // otherwise the handlers attached here would stay attached.
    if (!hidePanelOnPanelOpened) return;
    AttachToOpenedEvents();
    _attachedLevel.Set(UiServices::CurrentLevel());
    if (ICurrentLevel* level = _attachedLevel.Get())
        for (engine::Event<>* onEnter : level->SubModeEnterEvents())
            if (onEnter) onEnter->Attach(this, &MainPanel::OnOtherSurfaceOpened);
}

void MainPanel::OnDisable() {
    if (!hidePanelOnPanelOpened) return;
    DetachFromOpenedEvents();
    // Detaches from the remembered level, not the current one; if that level is gone, there is
    // nothing left to detach from.
    if (ICurrentLevel* level = _attachedLevel.Get())
        for (engine::Event<>* onEnter : level->SubModeEnterEvents())
            if (onEnter) onEnter->Detach(this, &MainPanel::OnOtherSurfaceOpened);
    _attachedLevel.Set(nullptr);
}

void MainPanel::AttachToOpenedEvents() {
    PopupManager* manager = PopupManager::Instance();
    if (!manager) return;
    manager->onCriticalPanelOpened.Attach(this, &MainPanel::OnOtherSurfaceOpened);
    manager->onOtherPanelOpened.Attach(this, &MainPanel::OnOtherSurfaceOpened);
}

// Only the registry that is already there: a disable during unload must not make a new one.
void MainPanel::DetachFromOpenedEvents() {
    PopupManager* manager = PopupManager::Existing();
    if (!manager) return;
    manager->onCriticalPanelOpened.Detach(this, &MainPanel::OnOtherSurfaceOpened);
    manager->onOtherPanelOpened.Detach(this, &MainPanel::OnOtherSurfaceOpened);
}

}  // namespace ZorvStudio
