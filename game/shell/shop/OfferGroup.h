#pragma once
// One look of a shop offer: the priced look or the free look, with the pieces the offer fills in.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/rendering/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMeshProUGUI.h"

namespace Game::Scripts {

struct OfferGroup {
    engine::Ref<engine::GameObject> groupObject;
    engine::Ref<engine::TextMeshProUGUI> costText;
    engine::Ref<engine::TextMeshProUGUI> valueText;
    engine::Ref<engine::Image> bigIcon;
    engine::Ref<engine::Image> buttonImage;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> buttonIconObject;  // the rewarded-advertisement mark
    engine::Sprite activeButtonSprite;
    engine::Sprite passiveButtonSprite;
};

}  // namespace Game::Scripts
