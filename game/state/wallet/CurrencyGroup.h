#pragma once
// One payment button of a row: its price text, its face and whether it can be paid now.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/rendering/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "framework/ui/LongClickButton.h"
#include "game/state/catalogue/CostType.h"
#include "game/state/catalogue/CurrencyType.h"

namespace Game::Scripts::Managers {

class CurrencyGroup : public engine::Behaviour {
public:
    using CostType = ZorvStudio::ArcadeIdleSystem::CostType;

    ZorvStudio::ArcadeIdleSystem::CurrencyType currencyType{};  // the icon's currency
    CostType costType = CostType::Currency;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::TextMeshProUGUI> text;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> buttonImage;
    std::array<engine::Sprite, 2> iconSprites;  // [0] payable, [1] not
    engine::Ref<ZorvStudio::LongClickButton> longClickButton;
    std::string preText;

    // An amount of 0 or less hides the button; either way it is then made payable or not by the
    // wallet's answer for this cost type.
    void SetValues(int remainingAmount);
    void SetInteractable(bool b);
    void SetText(std::string_view remainingAmount);
    void SetScale(float scale);

private:
    engine::Button* RequireButton(std::string_view caller) const;
};

}  // namespace Game::Scripts::Managers
