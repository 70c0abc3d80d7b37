// The reminder, consent and review stand-ins: what they answer, when, and what they journal.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Clock.h"
#include "engine/platform/ConsentKit.h"
#include "engine/platform/EventJournal.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/StoreReview.h"
#include "engine/platform/UrlOpener.h"
#include "tests/engine/platform/PlatformFixture.h"

namespace engine::testing {
namespace {

using namespace std::chrono;

// Builds a May 2026 time with no offset applied: Local(2, 20) is 2 May at 20:00, the value the
// journal is expected to print as "2026-05-02T20:00:00".
SystemTime Local(int day, int hour, int minute = 0) {
    return SystemTime(sys_days(year{2026} / 5 / day)) + hours(hour) + minutes(minute);
}

// The caller never sets an id. Tests read it back from the pending entry, where the service has
// put it.
LocalNotification Reminder(const std::string& group, SystemTime when, const std::string& title = "t") {
    LocalNotification n;
    n.title = title;
    n.body = "b";
    n.group = group;
    n.deliveryTime = when;
    return n;
}

// Collects the entry names in journal order, so comparing the whole list also catches an extra,
// missing or misplaced entry.
std::vector<std::string> JournalNames(PlatformSystem& platform) {
    std::vector<std::string> names;
    for (const auto& e : platform.deviceJournal().entries()) names.push_back(e.name);
    return names;
}

using NotificationStandIn = PlatformTest;

// Schedules through one engine, then opens a second one on the same folder to show that the
// pending list comes back from disk.
TEST_F(NotificationStandIn, SchedulesReplacesCancelsAndKeepsPendingAcrossRuns) {
    auto& notes = platform.notifications();
    NotificationChannel channel;
    channel.id = "default";
    notes.Initialize({channel});
    ASSERT_TRUE(notes.Initialized());
    auto first = notes.ScheduleNotification(Reminder("default", Local(2, 20)));
    ASSERT_TRUE(first);
    first->Reschedule = false;
    notes.ScheduleNotification(Reminder("default", Local(3, 20)));
    // Same channel and minute: the newer replaces the older; another channel stays apart.
    notes.ScheduleNotification(Reminder("default", Local(2, 20), "newer"));
    // This is the fourth call but leaves only three pending, because the "newer" one took the
    // place of the first.
    notes.ScheduleNotification(Reminder("news", Local(2, 20)));
    ASSERT_EQ(notes.pending().size(), 3u);
    EXPECT_EQ(notes.pending()[0]->notification.title, "newer");
    notes.CancelNotification(*notes.pending()[1]->notification.id);
    EXPECT_EQ(notes.pending().size(), 2u);
    // A replacement writes two entries, "replaced" and then "scheduled", so four schedule calls
    // and one cancel give six names.
    EXPECT_EQ(JournalNames(platform),
              (std::vector<std::string>{"scheduled", "scheduled", "replaced", "scheduled", "scheduled", "cancelled"}));
    const auto& line = platform.deviceJournal().entries().front().parameters;
    EXPECT_EQ(line["channel"], "default");
    EXPECT_EQ(line["localTime"], "2026-05-02T20:00:00");

    // The same data folder plays the part of the next run. The two reminders left after the cancel
    // are already pending before Initialize is called.
    Engine second{DataIn(folder)};
    auto& again = second.GetSubsystem<PlatformSystem>().notifications();
    ASSERT_EQ(again.pending().size(), 2u);
    EXPECT_EQ(again.pending()[0]->notification.title, "newer");
    again.Initialize({});
    auto next = again.ScheduleNotification(Reminder("news", Local(9, 20)));
    // Ids continue above the restored ones. If counting started afresh, a new reminder could share
    // an id with a stored one, and cancelling by id would be ambiguous.
    EXPECT_GT(*next->notification.id, *notes.pending()[1]->notification.id);
    again.CancelAllNotifications();
    EXPECT_TRUE(again.pending().empty());
}

TEST_F(NotificationStandIn, DeliversDueOnesAFrameLaterAndReportsTheOpeningOne) {
    // With a zero offset local time equals UTC, so a clock at 19:59 stands one minute before the
    // 20:00 reminder.
    Clock::SetLocalOffset(minutes(0));
    Clock::SetUtcNow(Local(2, 19, 59));
    auto& notes = platform.notifications();
    // A call made too early returns an empty handle and queues nothing, so Initialize has to come
    // first.
    EXPECT_FALSE(notes.ScheduleNotification(Reminder("default", Local(2, 20)))) << "before Initialize";
    notes.Initialize({});
    notes.ScheduleNotification(Reminder("default", Local(2, 20)));
    int received = 0;
    notes.onNotificationReceived.Attach([&](const LocalNotification& n) {
        ++received;
        EXPECT_EQ(n.group, "default");
    });
    Frame();
    EXPECT_EQ(received, 0);
    // The clock now reaches the delivery time. The next frame takes the reminder off the pending
    // list, and the frame after that raises the event.
    Clock::Advance(minutes(1));
    Frame();
    EXPECT_EQ(received, 0) << "the event comes a frame after delivery";
    EXPECT_TRUE(notes.pending().empty());
    Frame();
    EXPECT_EQ(received, 1);

    // A reminder delivered while the game runs does not count here. Only a notification that
    // opened the game is reported, and this engine was given none.
    EXPECT_FALSE(notes.GetLastNotification());
    // The file must exist before the engine below is built. The data field is a string that holds
    // escaped JSON, and it comes back as plain text without being parsed.
    WriteText(folder.path() / "platform.json",
              R"({"localNotifications": {"opening": {"group": "default", "data": "{\"id\":\"x\"}"}}})");
    Engine opened{DataIn(folder)};
    auto& wrapper = opened.GetSubsystem<PlatformSystem>().notifications();
    ASSERT_TRUE(wrapper.GetLastNotification());
    EXPECT_EQ(wrapper.GetLastNotification()->data, "{\"id\":\"x\"}");
    // GetLastNotification was called twice above, yet the journal has one entry, so reading it
    // again does not record it again.
    EXPECT_EQ(opened.GetSubsystem<PlatformSystem>().deviceJournal().entries().size(), 1u) << "opened, once";
}

// A broken pending file must not stop the engine from starting: the list begins empty and the log
// names the file.
TEST_F(NotificationStandIn, AnUnreadablePendingFileIsLoggedAndDropped) {
    WriteText(folder.path() / LocalNotifications::kPendingFile, "{not json");
    Engine second{DataIn(folder)};
    EXPECT_TRUE(second.GetSubsystem<PlatformSystem>().notifications().pending().empty());
    EXPECT_TRUE(log.Contains("LocalNotifications.json"));
}

using ConsentStandIn = PlatformTest;

TEST_F(ConsentStandIn, AConsentDialogClosesLaterWithTheScriptedToggleStored) {
    auto& kit = platform.consentKit();
    // Scripts the answer the dialog will give for this toggle. Nothing is stored yet, so the state
    // still reads NotAsked until the dialog closes.
    kit.settings().toggles["AdsPersonalization"] = false;
    EXPECT_EQ(kit.GetConsentState("AdsPersonalization"), ConsentState::NotAsked);
    ConsentDialog dialog;
    dialog.AddToggle({"AdsPersonalization", "Ads", "text", true}).AddPrivacyPolicy("https://a.example/p");
    auto shown = kit.ShowConsentDialog(dialog);
    EXPECT_TRUE(kit.IsDialogVisible());
    EXPECT_FALSE(shown->isClosed) << "never inside the call";
    // A second request while a dialog is open gets a handle that is closed from the start, and the
    // first dialog stays up.
    EXPECT_TRUE(kit.ShowConsentDialog(dialog)->isClosed) << "one dialog at a time";
    Frame();
    EXPECT_TRUE(shown->isClosed);
    EXPECT_FALSE(kit.IsDialogVisible());
    // The scripted false has become a stored No, and the journal entry below carries the same
    // answer under the toggle's name.
    EXPECT_EQ(kit.GetConsentState("AdsPersonalization"), ConsentState::No);
    const auto& closed = platform.deviceJournal().entries().back();
    EXPECT_EQ(closed.name, "dialog closed");
    EXPECT_EQ(closed.parameters["answer"]["AdsPersonalization"], false);
}

TEST_F(ConsentStandIn, TermsDialogCallsBackOnCloseAndLinksAreJournaled) {
    auto& kit = platform.consentKit();
    // Without automatic closing the dialog outlasts the three frames below and waits for an
    // explicit Close.
    kit.settings().autoClose = false;
    int closed = 0;
    kit.ShowTermsOfServiceDialog("https://t.example", "https://p.example", [&] { ++closed; });
    Frame(3);
    EXPECT_TRUE(kit.IsDialogVisible());
    EXPECT_TRUE(kit.Close());
    // With nothing open, Close returns false and does not run the callback again, which keeps the
    // count at one.
    EXPECT_FALSE(kit.Close());
    EXPECT_EQ(closed, 1);
    kit.OpenUrl("https://p.example");
    platform.urlOpener().OpenURL("mailto:help@x.example?body=device");
    // Links opened through the consent kit and through the URL opener end up in the same journal
    // under the same name.
    EXPECT_EQ(JournalNames(platform),
              (std::vector<std::string>{"dialog shown", "dialog closed", "page opened", "page opened"}));
    EXPECT_EQ(platform.deviceJournal().entries()[0].parameters["links"][1], "https://p.example");
    // A mail link is cut down to its scheme, because its body may hold facts about the device.
    EXPECT_EQ(platform.deviceJournal().entries().back().parameters["url"], "mailto:") << "no device details";
}

using ReviewStandIn = PlatformTest;

TEST_F(ReviewStandIn, RequestAnswersLaterWithErrorOrInfo) {
    auto& review = platform.storeReview();
    // Stays empty until the callback runs, which lets the test tell "not answered yet" from
    // "answered with an error".
    std::optional<ReviewRequestResult> answer;
    review.RequestReviewFlow([&](const ReviewRequestResult& r) { answer = r; });
    EXPECT_FALSE(answer);
    Frame();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error, ReviewErrorCode::NoError);
    ASSERT_TRUE(answer->info);
    // Launching needs the info object from a successful request, so the request must be answered
    // first.
    review.LaunchReviewFlow(*answer->info);

    review.settings().requestError = -1;
    // Cleared so that the earlier success cannot be mistaken for the second answer.
    answer.reset();
    review.RequestReviewFlow([&](const ReviewRequestResult& r) { answer = r; });
    Frame();
    EXPECT_EQ(answer->error, ReviewErrorCode::ApiNotAvailable);
    // A failed request carries no info, so there is nothing to launch. The request itself is still
    // journaled, as the last name below shows.
    EXPECT_FALSE(answer->info);
    EXPECT_EQ(JournalNames(platform),
              (std::vector<std::string>{"review requested", "review launched", "review requested"}));
}

TEST_F(ReviewStandIn, SettingsFileScriptsTheThreeStandIns) {
    // One toggle is a boolean and "bad" is a number. The number is dropped and logged with its
    // full path, which leaves one toggle.
    WriteText(folder.path() / "platform.json", R"({"storeReview": {"requestError": -2, "answerDelayFrames": 3},
        "consentKit": {"gdprApplies": false, "toggles": {"AdsPersonalization": false, "bad": 1}},
        "localNotifications": {"initializes": false}})");
    Engine scripted{DataIn(folder)};
    auto& p = scripted.GetSubsystem<PlatformSystem>();
    EXPECT_EQ(p.storeReview().settings().requestError, -2);
    EXPECT_EQ(p.storeReview().settings().answerDelayFrames, 3);
    EXPECT_FALSE(p.consentKit().IsGdprApplicable());
    EXPECT_EQ(p.consentKit().settings().toggles.size(), 1u);
    EXPECT_TRUE(log.Contains("consentKit.toggles.bad"));
    // The scripted "initializes": false makes this call leave the service uninitialised, which
    // lets a game's failure path be tried.
    p.notifications().Initialize({});
    EXPECT_FALSE(p.notifications().Initialized());
}

}  // namespace
}  // namespace engine::testing
