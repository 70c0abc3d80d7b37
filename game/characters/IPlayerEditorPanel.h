#pragma once
#include "game/carrying/IEditorPanel.h"

namespace ZorvStudio {
class RangeInputField;
}  // namespace ZorvStudio

namespace Game::Scripts {

// The developer panel with the player's field.
class IPlayerEditorPanel : public ZorvStudio::ArcadeIdleSystem::IEditorPanel {
public:
    // The player's custom speed factor.
    virtual ZorvStudio::RangeInputField* playerSpeedMultiplier() const = 0;
};

}  // namespace Game::Scripts
