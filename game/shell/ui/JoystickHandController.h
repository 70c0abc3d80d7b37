#pragma once
// A tutorial hand over the joystick: its image shows exactly while the joystick's image does.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/state/managers/IJoystickHand.h"

namespace Game::Scripts {

class JoystickHandController : public engine::Behaviour, public Managers::IJoystickHand {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> targetImage;

    void LateUpdate() override;
    // Shows or hides the hand's own object.
    void EnableHand(bool state) override;
};

}  // namespace Game::Scripts
