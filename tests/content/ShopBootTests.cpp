// The shop of the shipped game: with no remote values of the device's own, the designer offers of
// content/remote/RemoteValues.json fill it; the device's own values, even none, stand whole. The
// HUD's shop button is tapped and the free diamonds claimed by input alone.
#include <chrono>
#include <string>

#include "content/ui/ShopScreen.h"
#include "engine/input/InputSystem.h"
#include "game/shell/menus/MenuManager.h"
#include "game/shell/shop/IAPOffer.h"
#include "game/shell/shop/IAPShop.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"
#include "tests/content/BootSupport.h"
#include "tests/content/BotSupport.h"

using namespace content_testing;
using Game::Scripts::IAPOffer;
using Game::Scripts::IAPShop;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;

namespace {

struct ShopCase {
    const char* name;
    const char* platform;  // platform.json, or null for none
    int offers;            // shown when the shop button is tapped; 0 keeps the shop shut
};

class ShopBoot : public ::testing::TestWithParam<ShopCase> {
protected:
    engine::testing::TempFolder folder;
    engine::testing::LoopbackHttpServer server;

    ShopBoot() {
        WriteText(folder.path() / "account.json",
                  R"({"vestrel": {"appId": "app-1", "appSecret": "s3cr3t", "baseAddress": ")" + server.url("/v2") +
                      R"("}, "attribution": {"appToken": "abcdefabcdef"}})");
        if (GetParam().platform) WriteText(folder.path() / "platform.json", GetParam().platform);
        server.SetDefault(engine::testing::LoopbackHttpServer::Status(204));
        server.Push(engine::testing::LoopbackHttpServer::Status(200, OpenAnswer()));
    }
    std::unique_ptr<Boot> Start() {
        auto boot = std::make_unique<Boot>(folder, std::function<void()>{}, false);
        EXPECT_TRUE(boot->RunUntilInLevel(600));
        boot->Run(3);
        return boot;
    }
    static IAPShop* Shop() { return Game::Scripts::MenuManager::Instance()->iapShop(); }
    static int Shown(IAPShop& shop) {
        int n = 0;
        for (const auto& offer : shop.iapOffers)
            if (offer && offer->parent && offer->parent->activeInHierarchy()) ++n;
        return n;
    }
    static IAPOffer* Offer(IAPShop& shop, std::string_view key) {
        for (const auto& offer : shop.iapOffers)
            if (offer && offer->offerKey == key) return offer.Get();
        return nullptr;
    }
};

TEST_P(ShopBoot, TheShopButtonOpensTheShopWithTheOffersTheRemoteValuesGive) {
    const ShopCase c = GetParam();
    std::unique_ptr<Boot> boot = Start();
    Bot bot(*boot->engine);
    ASSERT_NE(Shop(), nullptr);
    ASSERT_TRUE(bot.Tap("ShopButton"));
    bot.Wait([] { return false; }, 1.5f);  // faded in and scrolled
    EXPECT_EQ(Shop()->IsShopOpen(), c.offers > 0) << "an empty offer table keeps the shop shut";
    if (c.offers == 0) return;
    EXPECT_EQ(Shown(*Shop()), c.offers);
    if (c.offers < 5) return;

    // The first free diamonds: granted at once, then cooling down for four hours.
    IAPOffer* free = Offer(*Shop(), Game::Content::Ui::kFreeDiamondOffer);
    ASSERT_NE(free, nullptr);
    auto* button = dynamic_cast<engine::RectTransform*>(free->offerGroups[1].button->transform());
    ASSERT_NE(button, nullptr);
    const int diamonds = IdleInventory::TotalDiamond();
    ASSERT_TRUE(TapRect(boot->engine->GetSubsystem<engine::InputSystem>().device(), *button, [&] { bot.Step(); }));
    bot.Wait([] { return false; }, 2.0f);  // the diamonds fly to the counter
    EXPECT_EQ(IdleInventory::TotalDiamond(), diamonds + 5);
    auto* prefs = Game::Scripts::Managers::PersistManager::Instance();
    EXPECT_EQ(prefs->claimedFreeDiamondCount(), 1);
    const engine::SystemTime next = prefs->nextFreeDiamondDate();
    const auto cooldown = std::chrono::duration_cast<std::chrono::minutes>(next - engine::Clock::Now());
    EXPECT_NEAR(static_cast<double>(cooldown.count()), 240.0, 1.0);

    // A restart keeps the count, the cooldown and the diamonds.
    boot.reset();
    server.Push(engine::testing::LoopbackHttpServer::Status(200, OpenAnswer()));
    boot = Start();
    prefs = Game::Scripts::Managers::PersistManager::Instance();
    EXPECT_EQ(prefs->claimedFreeDiamondCount(), 1);
    EXPECT_EQ(prefs->nextFreeDiamondDate(), next);
    EXPECT_EQ(IdleInventory::TotalDiamond(), diamonds + 5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShopBoot,
    ::testing::Values(ShopCase{"NoPlatformFile", nullptr, 5},
                      ShopCase{"NoRemoteValues", R"({"remoteConfig": {"remoteValues": {}}})", 0},
                      ShopCase{"OneOffer",
                               R"({"remoteConfig": {"remoteValues": {"shop_offers": {"money_pack_1": )"
                               R"({"cost": 5, "cost_type": 1, "value": 500, "value_type": 0, "offer_level": 1}}}}})",
                               1}),
    [](const ::testing::TestParamInfo<ShopCase>& info) { return std::string(info.param.name); });

}  // namespace
