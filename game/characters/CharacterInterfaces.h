#pragma once
// What the characters call in the layers above them (screens, offers). The higher layer
// implements these on its components; the characters hold them weakly, and an unset one does
// nothing.

#include "game/carrying/CarryingInterfaces.h"

namespace ZorvStudio {
class RangeInputField;
}

namespace Game::Scripts {

// The developer panel with the player's field.
class IPlayerEditorPanel : public ZorvStudio::ArcadeIdleSystem::IEditorPanel {
public:
    // The player's custom speed factor.
    virtual ZorvStudio::RangeInputField* playerSpeedMultiplier() const = 0;
};

// The costume selection screen's controller.
class IModelSelectController {
public:
    virtual ~IModelSelectController() = default;
    // The costume button shows the current costume's picture.
    virtual void SetSprite() = 0;
    virtual void SetModelPopupInteractable(bool state) = 0;
    // The button is usable again and shows the new costume.
    virtual void OnCharacterAnimationEnded() = 0;
};

}  // namespace Game::Scripts
