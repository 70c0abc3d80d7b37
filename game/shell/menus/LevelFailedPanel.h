/*
 * Passes the try-again tap to a weakly held listener and shows the level text it is given.
 */
#pragma once
// Shown when the level is failed; its button asks the listener to try again.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/WeakInterface.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "framework/ui/Panel.h"

namespace Game::Scripts {

// Declared ahead because the listener interface takes the panel by reference.
class LevelFailedPanel;

class ILevelFailedPanel {
public:
    virtual ~ILevelFailedPanel() = default;
    // The panel passes itself, so a listener can tell which one was tapped.
    virtual void LevelFailedPanelTryAgainButtonTapped(LevelFailedPanel& panel) = 0;
};

class LevelFailedPanel : public ZorvStudio::Panel {
public:
    engine::WeakInterface<ILevelFailedPanel> listener;
    engine::Ref<engine::TextMeshProUGUI> levelText;

    void TryAgainButtonTapped() {
        // With no live listener the tap does nothing.
        if (ILevelFailedPanel* l = listener.Get()) l->LevelFailedPanelTryAgainButtonTapped(*this);
    }
    void UpdateLevelText(const std::string& text) {
        if (auto* label = levelText.Get()) label->SetText(text);
    }
};

}  // namespace Game::Scripts
