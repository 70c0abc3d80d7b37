#pragma once
// Base of the modal surfaces (popups and faders): only one of them is open at a time. A surface with
// hidePanelOnPanelOpened closes itself whenever another surface opens and whenever one of the
// current level's full-screen sub-modes is entered.
#include "engine/core/WeakInterface.h"
#include "engine/routines/MonoBehaviour.h"
#include "framework/ui/UiServices.h"

namespace ZorvStudio {

class MainPanel : public engine::MonoBehaviour {
public:
    bool isCritical = false;
    bool hidePanelOnPanelOpened = true;

    virtual void Hide() = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Attaches or detaches this surface's close handler on the registry's two opened events.
    void AttachToOpenedEvents();
    void DetachFromOpenedEvents();

private:
    void OnOtherSurfaceOpened() { Hide(); }

    // The level whose sub-mode events were attached at enable; the current one may differ at disable.
    engine::WeakInterface<ICurrentLevel> _attachedLevel;
};

}  // namespace ZorvStudio
