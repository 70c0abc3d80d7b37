#pragma once
// A section's anchor in the shop's scroll content.
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/shop/ShopPart.h"

namespace Game::Scripts {

struct ShopPartGroup {
    ShopPart shopPart = ShopPart::Top;
    engine::Ref<engine::RectTransform> transform;
};

}  // namespace Game::Scripts
