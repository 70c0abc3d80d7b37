#pragma once
// The registry through which other screens reach the shop: the shop screen (the same one the menu
// manager reaches through its shop interface), the costume selection, the ticket counter, the elite
// claim panel, and the offer pictures by level.
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/WeakInterface.h"
#include "engine/core/rendering/Sprite.h"
#include "framework/core/events/Singleton.h"
#include "game/shell/IEliteClaimPanel.h"

namespace Game::Scripts {

class IAPShop;
class IAPUI;
class ModelSelectController;

class IapController : public ZorvStudio::Singleton<IapController> {
public:
    static constexpr std::string_view kObjectName = "IapController";

    engine::Ref<IAPUI> iapUi;
    // The costume popup, told when the shop closes over it.
    engine::Ref<ModelSelectController> modelSelectController;
    engine::Ref<engine::GameObject> ticketObject;
    engine::WeakInterface<IEliteClaimPanel> eliteClaimPanel;
    std::vector<engine::Sprite> moneyLevelSprites2;
    std::vector<engine::Sprite> diamondLevelSprites;
    std::vector<engine::Sprite> ticketLevelSprites2;

    // Null until the shop's interface has registered.
    Game::Scripts::IAPShop* IAPShop() const;
    // The developer panel's call when it adds tickets.
    void ShowTicketUI();
    // The shop closed: the costume popup, when open, counts its previewed costume as current.
    void OnBackFromShop();
};

}  // namespace Game::Scripts
