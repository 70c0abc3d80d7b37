/*
 * Writes the shown level number and the one after it into two labels and moves the slider; a
 * widget whose reference is empty is skipped without error.
 */
#include "game/shell/menus/LevelProgressBar.h"

#include <algorithm>

#include "engine/core/Strings.h"

namespace Game::Scripts {

void LevelProgressBar::UpdateLevelIndex(int displayingLevelIndex) {
    if (auto* text = currentLevelIndexText.Get()) text->SetText(engine::StrCat(displayingLevelIndex));
    if (auto* text = nextLevelIndexText.Get()) text->SetText(engine::StrCat(displayingLevelIndex + 1));
}

void LevelProgressBar::UpdateProgressBar(float value) {
    if (engine::Slider* bar = slider.Get()) bar->SetValue(std::clamp(value, kMin, kMax));
}

}  // namespace Game::Scripts
