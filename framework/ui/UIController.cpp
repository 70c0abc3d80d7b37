/*
 * Fetches the displayed level number and the panels from the service registry, then hands one text
 * to all three updates. Without registered panels nothing is written.
 */
#include "framework/ui/UIController.h"

#include "engine/core/Strings.h"
#include "framework/ui/UiServices.h"

namespace ZorvStudio {

void UIController::UpdateLevelIndex() {
    std::optional<int> index = UiServices::DisplayLevelIndex();
    if (!index) return;
    std::string text = engine::StrCat("LEVEL ", *index);
    ILevelTextPanels* panels = UiServices::LevelTextPanels();
    if (!panels) return;
    panels->UpdateGamePanelLevelIndex(text, *index);
    panels->UpdateLevelFailedText(text);
    panels->UpdateLevelSucceededText(text);
}

}  // namespace ZorvStudio
