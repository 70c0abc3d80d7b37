// Reminder notifications: the month of 20:00 reminders, their texts, channels and analytics.
#include <chrono>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/LocalNotifications.h"
#include "game/state/analytics/AnalyticsManager.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/saved/PersistManager.h"
#include "services/notifications/NotificationManager.h"
#include "tests/services/ServicesFixture.h"

namespace services_testing {
namespace {

using namespace std::chrono;
using ZorvStudio::Managers::NotificationChannel;
using ZorvStudio::Managers::NotificationChannelExtensions;
using ZorvStudio::Managers::NotificationManager;
using ZorvStudio::RemoteConfigs::NotificationMessage;
using Persist = Game::Scripts::Managers::PersistManager;
using Strings = std::vector<std::string>;

// Gives an instant in May 2026. Hours are UTC, which is also local time here because Configure
// sets the local offset to zero, so At(2, 20) is 20:00 on the 2nd on both clocks.
engine::SystemTime At(int day, int hour, int minute = 0) {
    return engine::SystemTime(sys_days(year{2026} / 5 / day)) + hours(hour) + minutes(minute);
}

struct NotificationTest : ServicesTest {
    void SetUp() override { Configure(At(1, 10)); }
    // Apart from SetUp because a test that calls Restart has to set the clock again for the new
    // run. The clock is set before the two Instance() calls, so anything they read from it is
    // already test time.
    void Configure(engine::SystemTime now) {
        engine::Clock::SetLocalOffset(minutes(0));
        engine::Clock::SetUtcNow(now);
        Game::Scripts::Managers::AnalyticsManager::Instance();
        Persist::Instance();
    }
    // The single frame lets the new component start before the test goes on, so what a start does
    // at once, such as clearing the sent flag, can be checked right after this call.
    NotificationManager* MakeManager() {
        auto* manager = engine::GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
        Frames();
        return manager;
    }
    // Stores a text list for the default channel. Key "1" is the one the manager looks up in these
    // tests; a list stored only under "2" is not found and the built-in text comes back.
    void Messages(std::vector<NotificationMessage> list, const std::string& key = "1") {
        auto& table = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().notificationMessages;
        table["default"].Set(key, std::move(list));
    }
    // Keeps the order of the recorded calls, so comparing the whole list checks number and order
    // as well as the names.
    Strings Events() {
        Strings names;
        for (const auto& call : platform().analytics().calls().Named("NewDesignEvent"))
            names.push_back(call.parameters["eventName"].get<std::string>());
        return names;
    }
    // Copies the notifications, so a list taken here stays as it was while later frames schedule
    // or cancel; call it again to see the new state.
    std::vector<engine::LocalNotification> Pending() {
        std::vector<engine::LocalNotification> list;
        for (const auto& p : platform().notifications().pending()) list.push_back(p->notification);
        return list;
    }
};

TEST_F(NotificationTest, TwentySecondsInAMonthOfDefaultRemindersIsScheduledOneAFrame) {
    MakeManager();
    Seconds(19.9f);
    EXPECT_TRUE(Pending().empty());
    int frames = 0;
    // The limit of 30 frames makes the test fail rather than hang if nothing is ever scheduled,
    // and leaves room for rounding in the summed frame times around the twentieth second.
    while (Pending().empty() && frames < 30) {
        Frames();
        ++frames;
    }
    ASSERT_EQ(Pending().size(), 1u);
    Frames();
    EXPECT_EQ(Pending().size(), 2u) << "one a frame";
    // Two are pending by now, so 28 more frames complete the month; the three spare frames show
    // that no 31st reminder follows.
    Frames(31);
    auto pending = Pending();
    ASSERT_EQ(pending.size(), 30u);
    for (int i = 0; i < 30; ++i) {
        const auto& n = pending[static_cast<size_t>(i)];
        // i = 0 gives 2 May and i = 29 gives 31 May, each at 20:00.
        EXPECT_EQ(n.deliveryTime, At(2, 20) + days(i));
        EXPECT_EQ(n.title, "We miss you!");
        EXPECT_EQ(n.body, "Come and claim your money 🤑🤑🤑");
        EXPECT_EQ(n.group, "default");
        EXPECT_EQ(n.smallIcon, "icon_0");
        EXPECT_EQ(n.largeIcon, "icon_1");
        EXPECT_EQ(n.data, R"({"channelId":"default","messageIndex":"0","id":null})");
    }
    // Thirty reminders make one send event, not thirty. The null id in the data shows up as
    // "offer" in the third part of the name; a real id would stand there instead.
    EXPECT_EQ(Events(), Strings{"notification:default:offer:other:send"});
    EXPECT_TRUE(Persist::Instance()->didSendNotification());
    EXPECT_EQ(Persist::Instance()->lastNotificationChannel(), "Default");
    EXPECT_EQ(JournalNames("notifications").size(), 30u);
}

TEST_F(NotificationTest, TheFirstReminderIsTomorrowAtEightWhateverTheHour) {
    // 19:30 lies before the reminder hour, 21:30 after it and 00:30 just past midnight. All give
    // 20:00 on the 11th, so the offset counts calendar days, not spans of 24 hours.
    for (int hour : {19, 21, 0}) {
        engine::Clock::SetUtcNow(At(10, hour, 30));
        EXPECT_EQ(NotificationManager::CreateDateWithOffset(1, 20, 0), At(11, 20)) << hour;
    }
}

TEST_F(NotificationTest, RemoteTextsAlternateRepeatAndFallBack) {
    NotificationManager* manager = MakeManager();
    Messages({NotificationMessage("A", "a"), NotificationMessage("B", "b")});
    Strings titles;
    for (int i = 0; i < 4; ++i) titles.push_back(manager->GetRandomNotificationMessage("default").title);
    // The first pick is random, so either order is right. From then on the text sent last is left
    // out, which with two texts forces them to alternate.
    EXPECT_TRUE(titles == (Strings{"A", "B", "A", "B"}) || titles == (Strings{"B", "A", "B", "A"})) << titles[0];
    auto picked = manager->GetRandomNotificationMessage("default");
    ASSERT_TRUE(picked.data);
    // The fifth pick has to differ from the fourth: after A, B, A, B the last title is "B", so the
    // index must be "0".
    EXPECT_EQ(picked.data->messageIndex, titles[3] == "A" ? "1" : "0");

    // A stored index past the list excludes nothing: both stay candidates.
    Persist::Instance()->SetLastNotificationIndexBy("default", 5);
    engine::Random::ScriptIntDraws({1});
    EXPECT_EQ(manager->GetRandomNotificationMessage("default").title, "B");
    // Set again because the pick above stored its own index, 1. Without this only "A" would be
    // left to choose, and a draw of 0 would prove nothing.
    Persist::Instance()->SetLastNotificationIndexBy("default", 5);
    engine::Random::ScriptIntDraws({0});
    EXPECT_EQ(manager->GetRandomNotificationMessage("default").title, "A");

    Messages({NotificationMessage("Only", "o")});
    // The pick before stored index 0, which is also the index of the only text here. Leaving it
    // out would empty the list, so a single text is repeated instead.
    EXPECT_EQ(manager->GetRandomNotificationMessage("default").title, "Only");
    EXPECT_EQ(manager->GetRandomNotificationMessage("default").title, "Only");

    // Emptied first, or the list stored under key "1" just above would still be found.
    ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().notificationMessages = {};
    Messages({NotificationMessage("Two", "t")}, "2");
    EXPECT_EQ(manager->GetRandomNotificationMessage("default").title, "We miss you!");
}

TEST_F(NotificationTest, EightChannelsInOrderAndAnUnknownOneIsDefault) {
    MakeManager();
    Strings ids;
    for (const auto& c : platform().notifications().channels()) ids.push_back(c.id);
    EXPECT_EQ(ids, (Strings{"default", "comeback", "daily_quest", "daily_reward", "news", "conditional", "update",
                            "welcome"}));
    // Index 3 is daily_reward in the order checked above.
    EXPECT_EQ(platform().notifications().channels()[3].importance, engine::NotificationImportance::High);
    EXPECT_EQ(NotificationChannelExtensions::GetChannelId(static_cast<NotificationChannel>(9)), "default");
}

TEST_F(NotificationTest, OpeningFromAReminderSendsClickOnceAndDeliveryReceive) {
    // Has to be set before the manager is made, which reports the click within its first frames.
    platform().notifications().settings().opening = engine::LocalNotification{
        {}, "t", "b", "default", {}, "", "", R"({"channelId":"default","messageIndex":"0","id":"m7"})", {}};
    MakeManager();
    Frames(2);
    EXPECT_EQ(Events(), Strings{"notification:default:m7:other:click"});

    NotificationManager* manager = NotificationManager::Instance();
    manager->ScheduleNotification(false, At(1, 10, 1), "x", "y", NotificationChannel::News,
                                  ZorvStudio::RemoteConfigs::NotificationData{"news", "0", ""});
    // The reminder is due at 10:01 and the clock goes from 10:00 to past 10:02, so the next frames
    // deliver it. Its empty id is reported as "offer", and the click is not sent a second time.
    engine::Clock::Advance(minutes(2));
    Frames(3);
    EXPECT_EQ(Events(), (Strings{"notification:default:m7:other:click", "notification:news:offer:other:receive"}));

    Restart();
    Configure(At(1, 10));
    platform().notifications().settings().opening =
        engine::LocalNotification{{}, "t", "b", "default", {}, "", "", "{oops", {}};
    // Raised as if an earlier run had sent reminders, so the only thing wrong with this start is
    // the broken JSON in the opening reminder.
    Persist::Instance()->SetDidSendNotification(true);
    MakeManager();
    Frames(2);
    EXPECT_TRUE(Events().empty()) << "unreadable data sends nothing";
}

TEST_F(NotificationTest, WithoutAnOpeningReminderTheSentFlagClearsAndCancelAllEmptiesEverything) {
    Persist::Instance()->SetDidSendNotification(true);
    NotificationManager* manager = MakeManager();
    EXPECT_FALSE(Persist::Instance()->didSendNotification());
    // Passes the twenty-second wait; the frames after it give the one-a-frame scheduling time to
    // finish and raise the flag again.
    Seconds(21.0f);
    Frames(30);
    EXPECT_TRUE(Persist::Instance()->didSendNotification());
    manager->CancelAll();
    EXPECT_TRUE(Pending().empty());
    // The channel keeps its entry with an empty list: at() would throw if CancelAll removed the
    // key.
    EXPECT_TRUE(manager->scheduledNotifications().at(NotificationChannel::Default).empty());
    EXPECT_FALSE(Persist::Instance()->didSendNotification());
}

TEST_F(NotificationTest, ThreeStartsOnOneDayLeaveOneReminderPerDay) {
    for (int run = 0; run < 3; ++run) {
        if (run > 0) {
            Restart();
            // The later runs start at 11:00 and 12:00 on the same day, so all three plan the same
            // dates. The total must stay at 30, from the 2nd to the 31st, not grow to 90.
            Configure(At(1, 10 + run));
        }
        MakeManager();
        Seconds(21.0f);
        Frames(31);
    }
    auto pending = Pending();
    ASSERT_EQ(pending.size(), 30u);
    EXPECT_EQ(pending.front().deliveryTime, At(2, 20));
    EXPECT_EQ(pending.back().deliveryTime, At(31, 20));
}

}  // namespace
}  // namespace services_testing
