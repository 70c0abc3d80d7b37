/*
 * Checks that PersistManager loads its PersistData from the store, hands it out through getters
 * and saves it again when a setter is called. The fixture fixes the clock, so dates can be
 * compared exactly, and connects a recording splash before the manager wakes. Restart destroys one
 * manager and builds another over the same store, so saved data is all that passes between them.
 * Further tests cover the order of a save and its side effect, and loading without a splash.
 */
#include <chrono>
#include <functional>

#include <gtest/gtest.h>

#include "StateTestSupport.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/state/saved/PersistManager.h"

namespace game_state_testing {
namespace {

using Game::Scripts::EnvironmentType;
using Game::Scripts::Managers::PersistData;
using Game::Scripts::Managers::PersistManager;
using namespace std::chrono_literals;

class PersistManagerTest : public StateTest {
protected:
    // Points to the splash of the latest MakeManager call. Each call makes a new one, so its
    // report count starts afresh.
    RecordingSplash* splash = nullptr;

    void SetUp() override {
        // The time is 20000 whole days plus a fraction of a second. The fraction is there so that
        // a save which rounds dates to seconds fails the comparison after a restart.
        engine::Clock::SetUtcNow(engine::SystemTime{} + std::chrono::hours(24 * 20000) + 123456789ns);
        // An offset other than zero makes a mix-up of local time and UTC visible as a shift of
        // three hours.
        engine::Clock::SetLocalOffset(std::chrono::minutes(180));
    }

    PersistManager* MakeManager() {
        engine::GameObject* go = engine::GameObject::Create("Managers");
        // The object stays inactive while it is put together. On an active one the manager loads
        // inside AddComponent, as MissingSplashStillLoads shows, which would be before the splash
        // is assigned. SetActive(true) below then starts it with everything in place.
        go->SetActive(false);
        auto* manager = go->AddComponent<PersistManager>();
        splash = engine::GameObject::Create("Splash")->AddComponent<RecordingSplash>();
        manager->splash = splash;
        go->SetActive(true);
        return manager;
    }

    // A new run's manager over the same saves.
    PersistManager* Restart(PersistManager* old) {
        // The old manager has to be gone before the new one wakes. The caller's pointer to it must
        // not be used afterwards.
        engine::Object::DestroyImmediate(old->gameObject());
        return MakeManager();
    }
};

TEST_F(PersistManagerTest, FirstRunHasDefaultsAndWritesNothing) {
    auto& writes = CountWrites();
    PersistManager* manager = MakeManager();
    EXPECT_TRUE(manager->soundsEnabled());
    EXPECT_TRUE(manager->musicEnabled());
    EXPECT_TRUE(manager->hapticsEnabled());
    // A channel with no saved entry reads as -1, which cannot be confused with index 0.
    EXPECT_EQ(manager->GetLastNotificationIndexBy("daily_reward"), -1);
    // Without saved data the four dates read as the present moment. Exact equality works because
    // the test clock does not move between the two reads.
    const engine::SystemTime now = engine::Clock::Now();
    EXPECT_EQ(manager->nextDailyRewardDate(), now);
    EXPECT_EQ(manager->nextFreeDiamondDate(), now);
    EXPECT_EQ(manager->nextFreeTicketDate(), now);
    EXPECT_EQ(manager->nextElitePackRewardDate(), now);
    EXPECT_EQ(manager->lastRandomNotificationMessageId(), -1);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(splash->reports, 1);
    // Registering a second time must not report to the splash again.
    manager->RegisterInstance();
    EXPECT_EQ(splash->reports, 1);
}

// Each row pairs a setter with a check that the value holds. The values are chosen to differ from
// the defaults: sounds start enabled, for example, so that row turns them off. A value equal to
// its default would pass even if the save had been lost.
TEST_F(PersistManagerTest, EveryPropertySurvivesARestart) {
    struct Property {
        const char* name;
        std::function<void(PersistManager&)> set;
        std::function<bool(const PersistManager&)> holds;
    };
    // Adds 36 hours and 5 ms to the fixed time, so its fraction becomes 0.128456789 s. The four
    // dates below take this plus 0, 1, 2 and 3 seconds, so two swapped fields would show.
    const engine::SystemTime later = engine::Clock::Now() + 36h + 5ms;
    const std::vector<Property> properties = {
        {"SoundsEnabled", [](auto& m) { m.SetSoundsEnabled(false); }, [](auto& m) { return !m.soundsEnabled(); }},
        {"MusicEnabled", [](auto& m) { m.SetMusicEnabled(false); }, [](auto& m) { return !m.musicEnabled(); }},
        {"HapticsEnabled", [](auto& m) { m.SetHapticsEnabled(false); }, [](auto& m) { return !m.hapticsEnabled(); }},
        {"IsTutorialDone", [](auto& m) { m.SetIsTutorialDone(true); }, [](auto& m) { return m.isTutorialDone(); }},
        {"IsCafeUnlocked", [](auto& m) { m.SetIsCafeUnlocked(true); }, [](auto& m) { return m.isCafeUnlocked(); }},
        {"IsShopMoneyTutorialShowed", [](auto& m) { m.SetIsShopMoneyTutorialShowed(true); },
         [](auto& m) { return m.isShopMoneyTutorialShowed(); }},
        {"Money", [](auto& m) { m.SetMoney(77); }, [](auto& m) { return m.money() == 77; }},
        {"ClaimedRewardCount", [](auto& m) { m.SetClaimedRewardCount(4); },
         [](auto& m) { return m.claimedRewardCount() == 4; }},
        {"LastNotificationChannel", [](auto& m) { m.SetLastNotificationChannel("daily"); },
         [](auto& m) { return m.lastNotificationChannel() == "daily"; }},
        {"LastNotificationId", [](auto& m) { m.SetLastNotificationId("n-7"); },
         [](auto& m) { return m.lastNotificationId() == "n-7"; }},
        {"NextDailyRewardDate", [&](auto& m) { m.SetNextDailyRewardDate(later); },
         [&](auto& m) { return m.nextDailyRewardDate() == later; }},
        {"NextFreeDiamondDate", [&](auto& m) { m.SetNextFreeDiamondDate(later + 1s); },
         [&](auto& m) { return m.nextFreeDiamondDate() == later + 1s; }},
        {"NextFreeTicketDate", [&](auto& m) { m.SetNextFreeTicketDate(later + 2s); },
         [&](auto& m) { return m.nextFreeTicketDate() == later + 2s; }},
        {"NextElitePackRewardDate", [&](auto& m) { m.SetNextElitePackRewardDate(later + 3s); },
         [&](auto& m) { return m.nextElitePackRewardDate() == later + 3s; }},
        {"LastRandomNotificationMessageId", [](auto& m) { m.SetLastRandomNotificationMessageId(3); },
         [](auto& m) { return m.lastRandomNotificationMessageId() == 3; }},
        {"MotorMiniGamePlayedCount", [](auto& m) { m.SetMotorMiniGamePlayedCount(6); },
         [](auto& m) { return m.motorMiniGamePlayedCount() == 6; }},
        {"IsClickEventSent", [](auto& m) { m.SetIsClickEventSent(true); },
         [](auto& m) { return m.isClickEventSent(); }},
        {"IsCharacterPopupClickEventSent", [](auto& m) { m.SetIsCharacterPopupClickEventSent(true); },
         [](auto& m) { return m.isCharacterPopupClickEventSent(); }},
        {"DidSendNotification", [](auto& m) { m.SetDidSendNotification(true); },
         [](auto& m) { return m.didSendNotification(); }},
        {"IsGameOpenedOnce", [](auto& m) { m.SetIsGameOpenedOnce(true); },
         [](auto& m) { return m.isGameOpenedOnce(); }},
        {"IsCharacterMarkShowed", [](auto& m) { m.SetIsCharacterMarkShowed(true); },
         [](auto& m) { return m.isCharacterMarkShowed(); }},
        {"ClaimedFreeDiamondCount", [](auto& m) { m.SetClaimedFreeDiamondCount(2); },
         [](auto& m) { return m.claimedFreeDiamondCount() == 2; }},
        {"ClaimedFreeTicketCount", [](auto& m) { m.SetClaimedFreeTicketCount(5); },
         [](auto& m) { return m.claimedFreeTicketCount() == 5; }},
        {"ClaimedElitePackReward", [](auto& m) { m.SetClaimedElitePackReward(8); },
         [](auto& m) { return m.claimedElitePackReward() == 8; }},
        {"ShopClosedWithoutPurchasingCount", [](auto& m) { m.SetShopClosedWithoutPurchasingCount(9); },
         [](auto& m) { return m.shopClosedWithoutPurchasingCount() == 9; }},
        {"WatchedRewarded", [](auto& m) { m.SetWatchedRewarded(11); },
         [](auto& m) { return m.watchedRewarded() == 11; }},
        {"PlaytimeSecond", [](auto& m) { m.SetPlaytimeSecond(360); },
         [](auto& m) { return m.playtimeSecond() == 360; }},
        {"LastNotificationIndex", [](auto& m) { m.SetLastNotificationIndexBy("daily_reward", 2); },
         [](auto& m) { return m.GetLastNotificationIndexBy("daily_reward") == 2; }},
    };
    PersistManager* manager = MakeManager();
    auto& writes = CountWrites();
    for (const Property& p : properties) {
        // A copy of the count, unlike the reference it is taken from. The difference shows that
        // this one setter wrote exactly once, neither skipping the save nor repeating it.
        const int before = writes;
        p.set(*manager);
        EXPECT_EQ(writes, before + 1) << p.name << " saves once";
    }
    // Has to be a copy, since Restart destroys the manager that holds the original.
    PersistData written = manager->data;
    PersistManager* fresh = Restart(manager);
    // Checked after all the setters have run, so a setter that overwrote another's field is caught
    // here too.
    for (const Property& p : properties) EXPECT_TRUE(p.holds(*fresh)) << p.name;
    // Compares the data as a whole, beyond the getters used in the table.
    EXPECT_EQ(fresh->data, written);
}

// The setter and the getter differ on purpose here: Halloween is stored as 1, while the getter
// goes on returning Default.
TEST_F(PersistManagerTest, EnvironmentTypeIsSavedButReadsDefault) {
    PersistManager* manager = MakeManager();
    manager->SetEnvironmentType(EnvironmentType::Halloween);
    EXPECT_EQ(manager->environmentType(), EnvironmentType::Default);
    // Read straight from the store, because the getter cannot show what was saved.
    PersistData saved = store().Load("PersistData", "PersistData", PersistData{});
    EXPECT_EQ(saved.environmentType, 1);
}

TEST_F(PersistManagerTest, MusicSwitchesBeforeTheSave) {
    PersistManager* manager = MakeManager();
    hooks().enableBackgroundMusic = [this](bool on) { journal.push_back(on ? "music on" : "music off"); };
    // Called when the file is about to be put in place, so "save" marks the actual write and not
    // the call of the setter. Returning true lets the write go ahead.
    store().SetBeforeRenameHook([this] {
        journal.push_back("save");
        return true;
    });
    manager->SetMusicEnabled(false);
    // Forces out a save that is still waiting, so its entry is in the journal before the
    // comparison.
    store().Flush();  // the end of the frame
    EXPECT_EQ(journal, (std::vector<std::string>{"music off", "save"}));
}

// Setting the same channel twice replaces its entry: after 1 and then 4 there is one entry, and it
// reads 4.
TEST_F(PersistManagerTest, NotificationIndexKeepsOneEntryPerChannel) {
    PersistManager* manager = MakeManager();
    manager->SetLastNotificationIndexBy("daily_reward", 1);
    manager->SetLastNotificationIndexBy("daily_reward", 4);
    EXPECT_EQ(manager->data.lastNotificationMessageId.size(), 1u);
    EXPECT_EQ(manager->GetLastNotificationIndexBy("daily_reward"), 4);
}

TEST_F(PersistManagerTest, MissingSplashStillLoads) {
    PersistData saved;
    // Differs from the value of a first run, so reading true below proves that the save was
    // loaded.
    saved.isTutorialDone = true;
    ASSERT_TRUE(store().Save("PersistData", saved, "PersistData"));
    engine::LogCapture log;
    // Created on an active object with no splash assigned, so loading happens within this call.
    // The missing splash costs one logged error but must not stop the data from arriving.
    auto* manager = engine::GameObject::Create("Managers")->AddComponent<PersistManager>();
    EXPECT_TRUE(manager->isTutorialDone());
    EXPECT_EQ(log.Count("PersistManager", engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace game_state_testing
