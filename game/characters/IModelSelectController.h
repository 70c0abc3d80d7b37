#pragma once

namespace Game::Scripts {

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
