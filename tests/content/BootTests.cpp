// The real content booting headless from a fresh data folder, frame by frame.
#include "engine/core/SceneManager.h"
#include "game/shell/startup/Splash.h"
#include "game/state/wallet/IdleInventory.h"
#include "tests/content/BootSupport.h"

using namespace content_testing;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;

namespace {

TEST(Boot, FreshInstallReachesTheFirstLevelAndASecondRunFindsTheFirstRunsWallet) {
    engine::testing::TempFolder folder;
    {
        Boot boot(folder);
        EXPECT_TRUE(engine::SceneManager::GetActiveScene().name() == "Splash");
        ASSERT_TRUE(boot.RunUntilInLevel(600)) << "after " << boot.frames << " frames";
        EXPECT_EQ(boot.log.Count(" is ready ("), 7);
        for (const char* reporter : {"PersistManager", "InputManager", "AnalyticsManager", "IdleInventory", "Splash",
                                     "LevelManager", "FirebaseManager"})
            EXPECT_EQ(boot.log.Count(std::string("Splash: ") + reporter + " is ready"), 1) << reporter;
        EXPECT_EQ(boot.log.Count("(7 of 7)"), 1);
        boot.Run(30);
        EXPECT_TRUE(Boot::InLevel());
        EXPECT_EQ(IdleInventory::TotalMoney(), 0);
        IdleInventory::EarnMoney(250);
    }
    Boot second(folder);
    ASSERT_TRUE(second.RunUntilInLevel(600));
    EXPECT_EQ(IdleInventory::TotalMoney(), 250);
}

TEST(Boot, WithTheSdksReadyEventWithheldTheGameStaysOnTheSplash) {
    engine::testing::TempFolder folder;
    Boot boot(folder, true);
    boot.Run(1200);
    EXPECT_TRUE(Loaded("Splash"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Splash");
    EXPECT_FALSE(boot.gameUiLoaded);
    auto* splash = engine::FindObjectOfType<Game::Scripts::Splash>();
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->isReleased());
    EXPECT_FALSE(Loaded("Initialize"));
    EXPECT_EQ(boot.log.Count(" is ready ("), 6);
    EXPECT_EQ(boot.log.Count("start-up still waits", engine::LogLevel::Warning), 1);
    EXPECT_EQ(boot.log.Count("not heard: Splash.", engine::LogLevel::Warning), 1);
}

}  // namespace
