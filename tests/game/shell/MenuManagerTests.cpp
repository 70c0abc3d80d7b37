/*
 * Covers what the menu offers to the carrying code, namely icons and floaters per currency taken
 * from the shop, along with preparing the ticket counter and switching canvases. MakeShop wires
 * the outer interface and the shop while inactive; activating them and running a frame leaves the
 * shop registered with the menu and the purchase controller. Without a shop or counters, the same
 * queries must give null or false.
 */
#include "engine/ui/Canvas.h"
#include "game/carrying/CarryingSeams.h"
#include "game/shell/menus/IAPUI.h"
#include "game/shell/shop/IAPShop.h"
#include "game/shell/shop/IapController.h"
#include "tests/game/shell/HudTestSupport.h"

namespace hud_testing {
namespace {

using ZorvStudio::ArcadeIdleSystem::CarryingSeams;
using ZorvStudio::ArcadeIdleSystem::CurrencyFloater;

class MenuTest : public HudTest {
protected:
    CurrencyFloater* Floater(const std::string& name) {
        return GameObject::Create(name)->AddComponent<CurrencyFloater>();
    }
    // The shop screen with its three counters and floaters, under its outer interface.
    IAPShop* MakeShop() {
        GameObject* go = GameObject::Create("IAPUI");
        go->SetActive(false);
        auto* ui = go->AddComponent<IAPUI>();
        // A child of the inactive root, so the shop wakes together with its interface once
        // counters and floaters are set.
        auto* shop = GameObject::Create("IAPShop", go->transform())->AddComponent<IAPShop>();
        ui->iapShop = shop;
        shop->moneyUI = MakeCounter("shop money", money, shop->transform());
        shop->diamondUI = MakeCounter("shop diamond", diamond, shop->transform());
        shop->ticketUI = MakeCounter<TicketUI>("shop ticket", ticket, shop->transform());
        shop->moneyFloater = Floater("money floater");
        shop->diamondFloater = Floater("diamond floater");
        shop->ticketFloater = Floater("ticket floater");
        go->SetActive(true);
        return shop;
    }
};

TEST_F(MenuTest, TheShopRegistersItsCountersAndFloatersForTheCarryingCode) {
    IAPShop* shop = MakeShop();
    Frame();
    EXPECT_EQ(menu->iapShop(), shop);
    EXPECT_EQ(IapController::Instance()->IAPShop(), shop);
    ZorvStudio::ArcadeIdleSystem::ICurrencyMenu* carrying = CarryingSeams::CurrencyMenu();
    // The carrying code's menu is this same menu behind an interface. ASSERT stops the test here,
    // since everything below calls through the pointer.
    ASSERT_EQ(carrying, menu);
    struct Case {
        std::shared_ptr<Currency> currency;
        CurrencyFloater* floater;
    };
    // A currency without a floater of its own, such as pizza, and a null currency both fall back
    // to the money floater.
    for (const Case& c : std::vector<Case>{{money, shop->moneyFloater.Get()},
                                           {diamond, shop->diamondFloater.Get()},
                                           {ticket, shop->ticketFloater.Get()},
                                           {pizza, shop->moneyFloater.Get()},
                                           {nullptr, shop->moneyFloater.Get()}})
        EXPECT_EQ(carrying->GetCurrencyFloater(c.currency), c.floater) << (c.currency ? c.currency->id : "none");
    EXPECT_EQ(carrying->moneyIcon(), shop->moneyUI->icon.Get());
    EXPECT_EQ(carrying->diamondIcon(), shop->diamondUI->icon.Get());
    EXPECT_EQ(carrying->ticketIcon(), shop->ticketUI->icon.Get());
}

TEST_F(MenuTest, TheTicketCounterIsPreparedOnlyWhenTheCurrencyHasACounter) {
    CurrencyUI* moneyUi = MakeCounter("money", money);
    TicketUI* ticketUi = MakeCounter<TicketUI>("ticket", ticket);
    MakeController({moneyUi, ticketUi});
    Frame();
    EXPECT_TRUE(menu->InitTicketCounter(ticket));
    // The result depends on a counter existing for the currency, not on its being the ticket one:
    // money has a counter and passes, diamond has none and gives false.
    EXPECT_TRUE(menu->InitTicketCounter(money));
    EXPECT_FALSE(menu->InitTicketCounter(diamond));
}

TEST_F(MenuTest, WithoutAShopTheIconsAndFloatersReadAsNone) {
    EXPECT_EQ(menu->moneyIcon(), nullptr);
    // With no shop there is no fallback floater either, so callers must accept null.
    EXPECT_EQ(menu->GetCurrencyFloater(diamond), nullptr);
    menu->ShakeMoney();  // no counters yet: nothing happens
    EXPECT_FALSE(menu->InitTicketCounter(ticket));
}

TEST_F(MenuTest, SetActiveCanvasesSwitchesEveryListedCanvasThatIsAlive) {
    std::vector<engine::Canvas*> list;
    for (int i = 0; i < 3; ++i) {
        list.push_back(GameObject::CreateWith<engine::RectTransform>("canvas")->AddComponent<engine::Canvas>());
        menu->canvases.emplace_back(list.back());
    }
    // Takes the middle canvas away while its entry stays in the menu's list; the switch has to
    // step over it and still reach the third. The frame lets the destruction take effect.
    engine::Object::Destroy(list[1]->gameObject());
    Frame();
    menu->SetActiveCanvases(false);
    EXPECT_FALSE(list[0]->enabled());
    EXPECT_FALSE(list[2]->enabled());
    menu->SetActiveCanvases(true);
    EXPECT_TRUE(list[0]->enabled());
    EXPECT_TRUE(list[2]->enabled());
}

}  // namespace
}  // namespace hud_testing
