#pragma once
// The texts and bars the game shows in the world, as world-space canvases: a buy zone's price,
// icon and fill lying on its pad, and a road customer's request bubbles over its head.
#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/carrying/zones/DropZone.h"
#include "game/characters/customers/CourierTask.h"
#include "game/characters/customers/CustomerStacker.h"

namespace Game::Content::Models {

class WorldLabels {
public:
    // Metres per canvas unit: canvases are laid out in hundredths of a metre.
    static constexpr float kUnit = 0.01f;

    // The zone's price panel, flat on its pad of `size` (x and z), wired into its ZoneUI.
    static void ZonePanel(ZorvStudio::ArcadeIdleSystem::DropZone& zone, const engine::Vector3& size);
    // A bubble per request (pizzas, drinks) over the customer, facing the camera, with its count.
    static void RequestBubbles(Scripts::CustomerStacker& stacker, engine::GameObject* customer);
    // The "MAX" sign a full stack shows over its top item, facing the camera (hidden until full).
    static void MaxSign(ZorvStudio::ArcadeIdleSystem::IdleStack& stack);
    // The courier's bubble over its van, counting the pizzas it still wants (hidden until it stops).
    static void CourierBubble(Scripts::CourierTask& courier, engine::GameObject* van);
};

}  // namespace Game::Content::Models
