// The real content booting headless from a fresh data folder, frame by frame.
#include "engine/core/SceneManager.h"
#include "engine/platform/AttributionService.h"
#include "engine/platform/PlatformSystem.h"
#include "framework/core/scene/UniqueIdComponent.h"
#include "game/buildings/Building.h"
#include "game/buildings/DefaultOpener.h"
#include "game/carrying/zones/DropZone.h"
#include "game/shell/startup/Splash.h"
#include "game/state/catalogue/BuildingItem.h"
#include "game/state/wallet/IdleInventory.h"
#include "tests/content/BootSupport.h"

using namespace content_testing;
using engine::testing::LoopbackHttpServer;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;

namespace {

// A building placed in the running level: a shop bought for 100 in money.
Game::Scripts::Building* PlaceShop() {
    // The shop is rebuilt by each run that needs it, so only its id ties it to what an earlier run
    // saved.
    auto item = std::make_shared<ZorvStudio::ArcadeIdleSystem::BuildingItem>();
    item->id = "boot_shop";
    item->cost.currency = IdleInventory::GetCurrencyByType(ZorvStudio::ArcadeIdleSystem::CurrencyType::Money);
    item->cost.amount = 100;
    engine::GameObject* root = engine::GameObject::Create("Shop");
    // The object stays inactive while its parts are added and its fields set, so that it becomes
    // active with item, id and drop zone in place.
    root->SetActive(false);
    // The id is fixed rather than generated: the second run must present the same one to find the
    // purchase of the first.
    root->AddComponent<ZorvStudio::UniqueIdComponent>()->uniqueId = "boot-shop";
    root->AddComponent<Game::Scripts::DefaultOpener>();
    auto* shop = root->AddComponent<Game::Scripts::Building>();
    shop->buildingItem = item;
    shop->isAvailable = true;
    shop->dropZone =
        engine::GameObject::Create("Buy", root->transform())->AddComponent<ZorvStudio::ArcadeIdleSystem::DropZone>();
    root->SetActive(true);
    return shop;
}

// The default answer is an empty 204, so each test pushes its own reply to the SDK's open call
// before booting.
class BootTest : public ::testing::Test {
protected:
    engine::testing::TempFolder folder;
    LoopbackHttpServer server;

    BootTest() {
        WriteInstall(folder, server);
        server.SetDefault(LoopbackHttpServer::Status(204));
    }
};

// Two runs share one folder. The first earns 250 and spends 100 on the shop; the second must start
// with the remaining 150 and find the shop already open.
TEST_F(BootTest, FreshInstallReachesTheFirstLevelAndASecondRunFindsWhatTheFirstBought) {
    server.Push(LoopbackHttpServer::Status(200, OpenAnswer()));
    {
        Boot boot(folder);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Splash");
        ASSERT_TRUE(boot.RunUntilInLevel(600)) << "after " << boot.frames << " frames";
        // Counts the readiness lines in total, and the loop below then checks each reporter by
        // name, so a double report from one cannot hide another's absence.
        EXPECT_EQ(boot.log.Count(" is ready ("), 8);
        for (const char* reporter : {"PersistManager", "InputManager", "AnalyticsManager", "IdleInventory", "Splash",
                                     "LevelManager", "FirebaseManager", "PinUI"})
            EXPECT_EQ(boot.log.Count(std::string("Splash: ") + reporter + " is ready"), 1) << reporter;
        EXPECT_EQ(boot.log.Count("(8 of 8)"), 1);
        EXPECT_EQ(boot.log.Count("Vestrel SDK initialized"), 1);
        engine::AttributionService& attribution = engine::PlatformSystem::Current().attribution();
        ASSERT_TRUE(attribution.isStarted());
        // The id comes from the server's open answer, which shows that the reply reached the
        // attribution service.
        EXPECT_EQ(attribution.config().externalDeviceId, "srv-1");
        EXPECT_EQ(attribution.sessionCallbackParameters(), (engine::AttributionParameters{{"vestrel_id", "srv-1"}}));

        boot.Run(30);
        EXPECT_TRUE(Boot::InLevel());
        EXPECT_EQ(IdleInventory::TotalMoney(), 0);
        IdleInventory::EarnMoney(250);
        Game::Scripts::Building* shop = PlaceShop();
        // One frame lets the newly placed shop start before its state is read.
        boot.Run(1);
        ASSERT_FALSE(shop->IsUnlocked());
        // Payment and unlocking are separate calls, and the test makes both: 250 minus 100 leaves
        // the 150 checked below.
        shop->SpendMoney(100);  // the wallet pays the price
        shop->UnlockBuilding(false);
        boot.Run(5);
        EXPECT_TRUE(shop->IsUnlocked());
        EXPECT_EQ(IdleInventory::TotalMoney(), 150);
    }
    // The first run used up its pushed answer, so the second boot needs another one; otherwise its
    // open call would get the 204.
    server.Push(LoopbackHttpServer::Status(200, OpenAnswer()));
    Boot second(folder);
    ASSERT_TRUE(second.RunUntilInLevel(600));
    // Read before the shop is placed, so the balance can come from the save alone.
    EXPECT_EQ(IdleInventory::TotalMoney(), 150);
    Game::Scripts::Building* shop = PlaceShop();
    second.Run(1);
    // Nothing was paid in this run, so the open state must come from the first one.
    EXPECT_TRUE(shop->IsUnlocked());
}

TEST_F(BootTest, AHardUpdateFromTheServerKeepsTheGameOnTheSplash) {
    server.Push(LoopbackHttpServer::Status(200, HardUpdate()));
    Boot boot(folder);
    // Runs 1200 frames, 20 s of game time and twice the limit the other test allows for reaching
    // the level, so a start that is merely slow would show.
    boot.Run(1200);
    EXPECT_TRUE(Loaded("Splash"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Splash");
    EXPECT_FALSE(boot.gameUiLoaded);
    EXPECT_FALSE(Loaded("Initialize"));
    auto* splash = engine::FindObjectOfType<Game::Scripts::Splash>();
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->isReleased());
    EXPECT_EQ(boot.log.Count(" is ready ("), 7);  // every reporter but the splash itself
    EXPECT_EQ(boot.log.Count("Vestrel SDK initialized"), 0);
    // The warning must appear once over the whole wait, not once per frame, and the next check
    // expects the splash as the one reporter still missing.
    EXPECT_EQ(boot.log.Count("start-up still waits", engine::LogLevel::Warning), 1);
    EXPECT_EQ(boot.log.Count("not heard: Splash.", engine::LogLevel::Warning), 1);
}

}  // namespace
