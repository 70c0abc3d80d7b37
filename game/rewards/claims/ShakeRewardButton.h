#pragma once
// The HUD opener of the shake screen: a countdown text over a back picture that turns from the
// disabled to the enabled colour when the screen can be opened.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMeshProUGUI.h"

namespace Game::Scripts {

class ShakeRewardButton : public engine::Behaviour {
public:
    engine::Ref<engine::TextMeshProUGUI> timeText;
    engine::Ref<engine::Image> backImage;
    engine::Color disabledColor{0.55f, 0.55f, 0.55f, 1.0f};
    engine::Color enabledColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Ref<engine::Button> openerButton;

    void SetColor(bool isDisabled) {
        if (backImage) backImage->SetColor(isDisabled ? disabledColor : enabledColor);
    }
    void OnButtonClick();
};

}  // namespace Game::Scripts
