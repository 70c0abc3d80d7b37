#pragma once
// The interface hub: the currency floaters and counters the game flies rewards to, the money
// counter's shake, and the switch of the level's canvases.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/events/Singleton.h"
#include "game/carrying/CarryingInterfaces.h"
#include "game/carrying/money/CurrencyFloater.h"
#include "game/shell/hud/CurrencyUIController.h"
#include "game/shell/menus/IAPUI.h"
#include "game/state/managers/ManagerInterfaces.h"

namespace Game::Scripts {

class MenuManager : public ZorvStudio::Singleton<MenuManager>,
                    public Managers::IMenuManager,
                    public ZorvStudio::ArcadeIdleSystem::ICurrencyMenu {
public:
    using Currency = ZorvStudio::ArcadeIdleSystem::Currency;
    using CurrencyFloater = ZorvStudio::ArcadeIdleSystem::CurrencyFloater;
    static constexpr std::string_view kObjectName = "MenuManager";

    engine::Ref<IAPUI> iapui;                              // registers itself at its start
    engine::Ref<engine::RectTransform> moneyCanvasRect;    // parent of flying currency
    std::vector<engine::Ref<engine::Canvas>> canvases;     // switched by SetActiveCanvases
    engine::Ref<CurrencyUIController> currencyUIController;  // set by the controller
    engine::Ref<CurrencyFloater> moneyFloater, diamondFloater, ticketFloater;  // set by the shop

    void RegisterInstance() override;

    void SetCurrencyFloaters(CurrencyFloater* money, CurrencyFloater* diamond, CurrencyFloater* ticket);
    IAPShop* iapShop() const;

    // IMenuManager
    void SetActiveCanvases(bool state) override;
    void ShakeMoney() override;

    // ICurrencyMenu
    CurrencyFloater* GetCurrencyFloater(const std::shared_ptr<Currency>& currency) override;
    engine::RectTransform* moneyCanvas() const override { return moneyCanvasRect.Get(); }
    engine::Transform* moneyIcon() const override;
    engine::Transform* diamondIcon() const override;
    engine::Transform* ticketIcon() const override;
    bool InitTicketCounter(const std::shared_ptr<Currency>& currency) override;
};

}  // namespace Game::Scripts
