#pragma once
// Shown when the level is succeeded; its button asks the listener to go on to the next level.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/WeakInterface.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "framework/ui/Panel.h"

namespace Game::Scripts {

class LevelSucceededPanel;

class ILevelSucceededPanel {
public:
    virtual ~ILevelSucceededPanel() = default;
    virtual void LevelSucceededPanelNextButtonTapped(LevelSucceededPanel& panel) = 0;
};

class LevelSucceededPanel : public ZorvStudio::Panel {
public:
    engine::WeakInterface<ILevelSucceededPanel> listener;
    engine::Ref<engine::TextMeshProUGUI> levelText;

    void NextButtonTapped() {
        if (ILevelSucceededPanel* l = listener.Get()) l->LevelSucceededPanelNextButtonTapped(*this);
    }
    void UpdateLevelText(const std::string& text) {
        if (auto* label = levelText.Get()) label->SetText(text);
    }
};

}  // namespace Game::Scripts
