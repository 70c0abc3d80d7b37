/*
 * Drives the remote config and messaging services frame by frame. A request returns before its
 * answer is known and the answer comes in a later frame, so the tests make a request, run frames
 * and then look at the result. Outcomes are scripted through the service's settings. Fetched
 * values pass two stages: a fetch brings them in, and an activation makes them readable. The clock
 * is set by hand because cache ages and the end of throttling are measured against it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/platform/IsoTime.h"
#include "engine/platform/MessagingService.h"
#include "engine/platform/RemoteConfigService.h"
#include "tests/engine/platform/PlatformFixture.h"

using namespace engine;
using namespace engine::testing;
using namespace std::chrono_literals;

namespace {

struct RemoteConfigTest : PlatformTest {
    RemoteConfigService& remote = platform.remoteConfig();
    const SystemTime start = SystemTime(std::chrono::seconds(1714564800));  // 2024-05-01T12:00:00Z

    RemoteConfigTest() { Clock::SetUtcNow(start); }

    std::string Text(const char* key) { return remote.GetValue(key).stringValue; }
    // An empty result means that no answer came, which differs from false, the answer when there
    // was nothing new to activate. The callback writes to a local variable, so the answer has to
    // arrive within the one frame run here; a longer answer delay would not fit this helper.
    std::optional<bool> Activate() {
        std::optional<bool> activated;
        remote.ActivateAsync([&](const TaskResult<bool>& r) { activated = r.result; });
        Frame();
        return activated;
    }
    void Fetch(std::chrono::seconds cacheAge) {
        remote.FetchAsync(cacheAge);
        Frame();
    }
};

TEST_F(RemoteConfigTest, DefaultsTakeTextAsItIsAndEverythingElseAsCompactJson) {
    // The space in [1, 2] is gone when the value is read back, because anything but text is dumped
    // again in compact form.
    remote.SetDefaultsAsync(Json::parse(R"({"s":"plain text","n":5,"f":1.5,"b":true,"o":{"a":[1, 2]},"z":null})"));
    auto values = remote.allValues();
    ASSERT_EQ(values.size(), 6u);
    EXPECT_EQ(values["s"].stringValue, "plain text");
    EXPECT_EQ(values["n"].stringValue, "5");
    EXPECT_EQ(values["f"].stringValue, "1.5");
    EXPECT_EQ(values["b"].stringValue, "true");
    EXPECT_EQ(values["o"].stringValue, R"({"a":[1,2]})");
    EXPECT_EQ(values["z"].stringValue, "null");
    EXPECT_EQ(values["s"].source, ConfigValueSource::Default);
    // A key with neither a default nor a remote value still answers, with empty text; the Static
    // source tells it from a key that was set to "".
    EXPECT_EQ(remote.GetValue("missing").source, ConfigValueSource::Static);
    EXPECT_EQ(remote.GetValue("missing").stringValue, "");

    std::optional<TaskState> answer;
    // Defaults must be an object. An array is refused through the callback, as a faulted task in a
    // later frame, and with one warning in the log.
    remote.SetDefaultsAsync(Json::array({1, 2}), [&](const TaskResult<>& r) { answer = r.state; });
    Frame();
    EXPECT_EQ(answer, TaskState::Faulted);
    EXPECT_EQ(Text("s"), "plain text") << "refused defaults leave the old ones";
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
}

TEST_F(RemoteConfigTest, EveryRequestAnswersOnALaterFrameNeverInsideTheCall) {
    for (int delay : {1, 3}) {
        remote.settings().answerDelayFrames = delay;
        std::vector<std::string> answered;
        remote.CheckAndFixDependenciesAsync([&](const TaskResult<DependencyStatus>& r) {
            EXPECT_EQ(r.result, DependencyStatus::Available);
            answered.push_back("dependencies");
        });
        remote.SetDefaultsAsync(Json::object(), [&](const TaskResult<>&) { answered.push_back("defaults"); });
        remote.FetchAsync(0s, [&](const TaskResult<>&) { answered.push_back("fetch"); });
        remote.ActivateAsync([&](const TaskResult<bool>&) { answered.push_back("activate"); });
        EXPECT_TRUE(answered.empty());
        // With a delay of 1 this asks for no frames, with 3 it runs two. In both cases the answers
        // are due in the frame after that, in the order of the requests.
        Frame(delay - 1);
        EXPECT_TRUE(answered.empty()) << "delay " << delay;
        Frame();
        EXPECT_EQ(answered, (std::vector<std::string>{"dependencies", "defaults", "fetch", "activate"}));
    }
}

TEST_F(RemoteConfigTest, EachOutcomeIsAnsweredAsScripted) {
    // The task state says how the request itself ended; the outcome says what the fetch brought
    // and is read from info(). The two are scripted separately.
    struct Case {
        TaskState task;
        FetchOutcome outcome;
        LastFetchStatus status;
        FetchFailureReason reason;
        bool valuesArrive;
    };
    // A completed task does not mean that values arrived: failed, throttled and pending fetches
    // complete as well. Invalid is the reason wherever no failure is reported, so for Success and
    // Pending.
    const Case cases[] = {
        {TaskState::Completed, FetchOutcome::Success, LastFetchStatus::Success, FetchFailureReason::Invalid, true},
        {TaskState::Completed, FetchOutcome::Failure, LastFetchStatus::Failure, FetchFailureReason::Error, false},
        {TaskState::Completed, FetchOutcome::Throttled, LastFetchStatus::Failure, FetchFailureReason::Throttled, false},
        {TaskState::Completed, FetchOutcome::Pending, LastFetchStatus::Pending, FetchFailureReason::Invalid, false},
        {TaskState::Cancelled, FetchOutcome::Failure, LastFetchStatus::Failure, FetchFailureReason::Error, false},
        {TaskState::Faulted, FetchOutcome::Failure, LastFetchStatus::Failure, FetchFailureReason::Error, false},
    };
    for (const Case& c : cases) {
        // A new engine per case keeps the fetch status and values of one case out of the next.
        Engine fresh;
        Clock::SetUtcNow(start);
        auto& service = fresh.GetSubsystem<PlatformSystem>().remoteConfig();
        service.settings().fetchTaskState = c.task;
        service.settings().fetchOutcome = c.outcome;
        service.settings().remoteValues = {{"key", "remote"}};
        service.settings().throttleSeconds = 90;
        std::optional<TaskResult<>> answer;
        service.FetchAsync(0s, [&](const TaskResult<>& r) { answer = r; });
        // This step answers the fetch; the activation is requested after it and answered by the
        // next step.
        fresh.Step(kFrame);
        service.ActivateAsync();
        fresh.Step(kFrame);

        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.task) << " x " << static_cast<int>(c.outcome));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->state, c.task);
        // Error text comes with a faulted task and with no other; a cancelled one has none.
        EXPECT_EQ(answer->isFaulted(), !answer->error.empty());
        EXPECT_EQ(service.info().lastFetchStatus, c.status);
        EXPECT_EQ(service.info().lastFetchFailureReason, c.reason);
        EXPECT_EQ(service.GetValue("key").stringValue, c.valuesArrive ? "remote" : "");
        // The fetch time moves only when values arrive. Otherwise it stays at the epoch, even
        // though the request was answered.
        EXPECT_EQ(FormatIso8601(service.info().fetchTime),
                  c.valuesArrive ? "2024-05-01T12:00:00Z" : "1970-01-01T00:00:00Z");
        if (c.outcome == FetchOutcome::Throttled) {
            // 12:00:00 plus the 90 seconds of throttling set above gives 12:01:30.
            EXPECT_EQ(FormatIso8601(service.info().throttledEndTime), "2024-05-01T12:01:30Z");
        }
    }
}

TEST_F(RemoteConfigTest, FetchedValuesGoLiveOnlyWhenActivateAnswers) {
    // "a" has both a default and a remote value, "b" only a default and "c" only a remote one, so
    // the checks cover replacing, falling back and adding.
    remote.SetDefaultsAsync({{"a", "1"}, {"b", "default"}});
    remote.settings().remoteValues = {{"a", 2}, {"c", "new"}};
    Fetch(0s);
    EXPECT_EQ(Text("a"), "1");

    std::optional<bool> activated;
    remote.ActivateAsync([&](const TaskResult<bool>& r) { activated = r.result; });
    EXPECT_EQ(Text("a"), "1") << "not inside the call";
    Frame();
    EXPECT_EQ(activated, true);
    auto values = remote.allValues();
    EXPECT_EQ(values["a"].stringValue, "2");
    EXPECT_EQ(values["a"].source, ConfigValueSource::Remote);
    EXPECT_EQ(values["b"].source, ConfigValueSource::Default);
    EXPECT_EQ(values["c"].stringValue, "new");
    EXPECT_EQ(Activate(), false) << "nothing new to activate";
}

TEST_F(RemoteConfigTest, AFetchYoungerThanTheCacheAgeIsServedFromTheCache) {
    remote.settings().remoteValues = {{"a", "first"}};
    Fetch(0s);
    Activate();
    remote.settings().remoteValues = {{"a", "second"}};
    Clock::Advance(10s);

    Fetch(60s);  // the first fetch is 10 s old: served from the cache
    EXPECT_EQ(Activate(), false);
    EXPECT_EQ(Text("a"), "first");
    // A fetch served from the cache leaves the fetch time alone, so the age keeps counting from
    // the last real fetch.
    EXPECT_EQ(FormatIso8601(remote.info().fetchTime), "2024-05-01T12:00:00Z");

    Fetch(5s);  // older than 5 s: fetched again
    EXPECT_EQ(Activate(), true);
    EXPECT_EQ(Text("a"), "second");
    EXPECT_EQ(FormatIso8601(remote.info().fetchTime), "2024-05-01T12:00:10Z");

    // The call record holds what was asked for, so the fetch served from the cache is listed too.
    std::vector<int64_t> ages;
    for (const auto& call : remote.calls().Named("Fetch")) ages.push_back(call.parameters["cacheAgeSeconds"]);
    EXPECT_EQ(ages, (std::vector<int64_t>{0, 60, 5}));
}

TEST_F(RemoteConfigTest, MessagingTokenReachesLateListenersAndMessagesComeAtTheNextPump) {
    MessagingService& messaging = platform.messaging();
    messaging.ApplySettings({"token-from-settings"});
    std::vector<std::string> heard;
    // Attached after the token is already known, yet it still hears it, in the next frame and not
    // inside this call.
    messaging.AttachTokenReceived([&](const std::string& token) { heard.push_back("a:" + token); });
    EXPECT_TRUE(heard.empty());
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"a:token-from-settings"}));

    EventHandle b = messaging.AttachTokenReceived([&](const std::string& token) { heard.push_back("b:" + token); });
    messaging.DetachTokenReceived(b);
    messaging.AttachMessageReceived([&](const RemoteMessage& m) { heard.push_back("message from " + m.from); });
    messaging.DeliverToken("renewed");
    messaging.DeliverMessage({"sender-1", "id", Json::object(), "", ""});
    Frame();
    // The detached listener hears nothing, although it was attached for a moment while a token was
    // known. The first listener does not get the old token again, and deliveries arrive in the
    // order they were made.
    EXPECT_EQ(heard, (std::vector<std::string>{"a:token-from-settings", "a:renewed", "message from sender-1"}));
    EXPECT_EQ(messaging.token(), "renewed");
}

}  // namespace
