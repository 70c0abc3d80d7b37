/*
 * Follows events from the moment they are accepted until they arrive, fail, are retried or are
 * saved for the next run. New events wait in the core's queue and failed ones in its failed queue;
 * once the core is ready, a frame sends from both through the bridge. SaveQueue moves both to one
 * file, and creating a new engine reads that file back as failures, which is how the tests play a
 * restart. Retries depend on a clock that is advanced by hand and apart from the frames, so a test
 * about waiting has to move it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <set>
#include "engine/core/Strings.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/AndroidObject.h"
#include "engine/platform/EventJournal.h"
#include "sdk/api/VestrelAPI.h"
#include "sdk/bridge/VestrelAndroidWrapper.h"
#include "sdk/data/EventPayload.h"
#include "sdk/data/SessionUtils.h"
#include "sdk/state/SdkState.h"
#include "sdk/state/VestrelSettings.h"
#include "tests/sdk/WireFixture.h"

using namespace Vestrel;
using namespace Vestrel::testing;
using engine::testing::LoopbackHttpServer;

namespace {

struct QueueTest : WireTest {
    // Sets the flags directly instead of running Initialize, so no start-up requests mix with the
    // ones a test counts.
    void Ready(bool collection = true) {
        core->isReady = true;
        core->appSettings.isEventCollectionEnabled = collection;
    }
    // Builds a request as if it had failed with a 500. tryCount and lastTry together decide
    // whether it's due at kNow.
    Request Failed(const std::string& name, int tryCount, int64_t lastTry) {
        Request r =
            Request::New(RequestType::Events, std::make_shared<EventPayload>(name, -1, "", 0, std::nullopt), "POST");
        r.tryCount = tryCount;
        r.lastTryTs = lastTry;
        r.statusCode = 500;
        return r;
    }
    // Lists event names in the order they were handed to the bridge, whether or not the server has
    // answered. Other bridge calls are skipped. The body is parsed twice because its data member
    // is itself JSON text.
    std::vector<std::string> NativeSends() {
        std::vector<std::string> names;
        for (const auto& call : engine::PlatformSystem::Current().bridge().calls().Named("Call")) {
            if (call.parameters["method"] != "nativeRequest") continue;
            auto body = engine::Json::parse(call.parameters["args"][2].get<std::string>());
            names.push_back(engine::Json::parse(body["data"].get<std::string>())["eventName"]);
        }
        return names;
    }
};

TEST_F(QueueTest, GateRefusesWithoutCollectionButLetsAppOpenThrough) {
    Ready(false);
    // Refused at the door: the event never enters the queue, so turning collection on later
    // doesn't send it.
    core->SendCustomEvent("level_start", -1, "", 0, std::nullopt);
    EXPECT_TRUE(log.Contains("Event collection was disabled from app settings."));
    EXPECT_TRUE(core->queue().empty());
    core->SendCustomEvent("app_open", -1, "", 0, std::nullopt);
    EXPECT_EQ(core->queue().size(), 1u);
    // Without a secret nothing can be signed, so even app_open is refused and the queue keeps its
    // one entry.
    VestrelSettings::Current().appSecret.clear();
    core->SendCustomEvent("app_open", -1, "", 0, std::nullopt);
    EXPECT_TRUE(log.Contains("App id or app secret is not filled, make sure you enter keys to Vestrel settings."));
    EXPECT_EQ(core->queue().size(), 1u);
}

TEST_F(QueueTest, LateFrameSendsDueFailuresLastFirstThenTheQueue) {
    core->SendCustomEvent("app_open", -1, "", 0, std::nullopt);
    Frame(3);
    // Events sent before the core is ready are kept in the queue and go out later, as app_open
    // does below.
    EXPECT_TRUE(NativeSends().empty());  // not ready
    Ready();
    // With tryCount 0 the wait is 1000 ms, so "old" at 5000 is due and "young" at 500 is not. With
    // tryCount 1 it is 2000 ms, so "older" at 9000 is due.
    core->failedQueue() = {Failed("old", 0, kNow - 5000), Failed("young", 0, kNow - 500),
                           Failed("older", 1, kNow - 9000)};
    core->SendCustomEvent("q1", -1, "", 0, std::nullopt);
    core->SendCustomEvent("q2", -1, "", 0, std::nullopt);
    Frame();
    // The failed queue is walked from its end, so "older" leaves before "old". The new events
    // follow in the order they were added.
    EXPECT_EQ(NativeSends(), (std::vector<std::string>{"older", "old", "app_open", "q1", "q2"}));
    // Only "young" is left, still waiting for its time.
    ASSERT_EQ(core->failedQueue().size(), 1u);
    EXPECT_TRUE(core->queue().empty());
}

TEST_F(QueueTest, RestoredEventsPassOnlyWhileCollectionIsOn) {
    Ready(false);
    Request restored = Failed("x", 0, kNow - 5000);
    // Cleared so the request has only its stored fields, without the members that a newly made one
    // carries.
    restored.EventName.reset();
    restored.Data.reset();
    core->CallApi(restored);
    EXPECT_TRUE(NativeSends().empty());
    core->appSettings.isEventCollectionEnabled = true;
    // The same request goes through once collection is on, so the refusal before it left the
    // request usable.
    core->CallApi(restored);
    EXPECT_EQ(NativeSends().size(), 1u);
}

TEST_F(QueueTest, BatchRoundsTakeTheLastTenThreeSecondsApart) {
    core->appSettings.isEventCollectionEnabled = true;  // not ready: the late frame stays out of it
    // Twelve entries, f0 to f11, exceed one round of ten. The first round takes f11 down to f2.
    for (int i = 0; i < 12; ++i) core->failedQueue().push_back(Failed(engine::StrCat("f", i), 0, kNow - 5000));
    core->ProcessQueue(true, true);
    core->ProcessQueue(true, true);  // no second routine while one runs
    EXPECT_EQ(log.Count("BatchPost start new batch"), 1);
    EXPECT_EQ(NativeSends().size(), 10u);
    EXPECT_EQ(NativeSends().front(), "f11");
    EXPECT_TRUE(log.Contains("BatchPost request: " + server.url("/v2/events")));
    EXPECT_TRUE(log.Contains("BatchPost batch count: 11"));
    EXPECT_TRUE(log.Contains("BatchPost wait 3:"));
    // The flag reads the other way round from what one might expect: false while the routine is
    // running, true once another may start.
    EXPECT_FALSE(core->isProcessFailedBatch());
    // Stops just short of the three-second pause, where nothing more may be sent.
    Frame(int(2.9f / kFrame));
    EXPECT_EQ(NativeSends().size(), 10u);
    core->failedQueue().clear();  // the reports of the ten are not in yet; keep the rest out of it
    core->failedQueue().push_back(Failed("f0", 0, kNow - 5000));
    core->failedQueue().push_back(Failed("f1", 0, kNow - 5000));
    // Now 3.1 seconds have passed since the first round, so the second one sends the two that were
    // left: 10 + 2 = 12.
    Frame(int(0.2f / kFrame));
    EXPECT_EQ(NativeSends().size(), 12u);
    // After the next pause the queue is empty and the routine ends, which sets the flag again.
    Frame(int(3.1f / kFrame));
    EXPECT_TRUE(core->isProcessFailedBatch());

    // With the breaker on, processing empties the failed queue without sending, so the count stays
    // at 12 and the event is gone.
    core->SetCircuitBreaker(true);
    core->failedQueue().push_back(Failed("dropped", 0, kNow - 5000));
    core->ProcessQueue(true, true);
    EXPECT_TRUE(core->failedQueue().empty());
    EXPECT_EQ(NativeSends().size(), 12u);
}

TEST_F(QueueTest, QueueFileSavesRebuildsAndKeepsItsBytes) {
    // Saving with nothing queued still writes a file, with an empty list.
    core->SaveQueue();
    EXPECT_EQ(ReadText(SdkFile("VestrelDataQueue.json")), R"({"queue":[]})");
    core->failedQueue().push_back(Failed("a", 3, kNow));
    core->EnqueueRequest(Failed("b", 0, 0));
    core->SaveQueue();
    // Saving moves the requests out of memory. If they stayed, a later rebuild would bring them in
    // twice.
    EXPECT_TRUE(core->failedQueue().empty());
    EXPECT_TRUE(core->queue().empty());
    std::string saved = ReadText(SdkFile("VestrelDataQueue.json"));
    auto file = engine::Json::parse(saved);
    ASSERT_EQ(file["queue"].size(), 2u);
    // Failed requests are written ahead of queued ones, so "a" with its 3 tries comes first.
    EXPECT_EQ(file["queue"][0]["tryCount"], 3);
    EXPECT_EQ(file["queue"][0]["type"], 3);

    core->failedQueue().push_back(Failed("existing", 1, kNow));
    core->RebuildQueue();
    // The two read from the file join the one already in memory; a rebuild doesn't replace what is
    // there.
    ASSERT_EQ(core->failedQueue().size(), 3u);
    EXPECT_EQ(core->failedQueue()[1].tryCount, 0);
    EXPECT_EQ(core->failedQueue()[1].url, server.url("/v2/events"));
    // Reading leaves the file as it was, so the saved events survive if the run ends before the
    // next save.
    EXPECT_EQ(ReadText(SdkFile("VestrelDataQueue.json")), saved);

    WriteText(SdkFile("VestrelDataQueue.json"), "{torn");
    NewEngine();
    EXPECT_TRUE(core->failedQueue().empty());
    // A torn file must not leave processing switched off, or the run would send nothing.
    EXPECT_TRUE(core->isProcessQueue());
    std::filesystem::remove(SdkFile("VestrelDataQueue.json"));
    NewEngine();
    EXPECT_TRUE(log.Contains("File not exist VestrelDataQueue yet."));
    EXPECT_TRUE(core->isProcessQueue());
}

TEST_F(QueueTest, FailuresAreRetriedUntilEachEventArrivesOnce) {
    Ready();
    // The first send of each event fails; the sends after these three get the server's default
    // answer.
    for (int i = 0; i < 3; ++i) server.Push(LoopbackHttpServer::Status(500));
    for (const char* name : {"e1", "e2", "e3"}) core->SendCustomEvent(name, -1, "", 0, std::nullopt);
    // The bound of eight rounds keeps a lost event from looping for ever; the count is checked
    // afterwards.
    for (int round = 0; round < 8 && server.requestCount() < 6; ++round) {
        FrameUntil([&] { return engine::HttpClient::Current().inFlight() == 0 && server.requestCount() % 3 == 0; },
                   100);
        // Lets the failure reports reach the failed queue before the clock moves.
        Frame(2);
        // After one try the wait is 2000 ms, so 2500 makes all three due again.
        Advance(std::chrono::milliseconds(2500));
    }
    FrameUntil([&] { return server.requestCount() >= 6 && engine::HttpClient::Current().inFlight() == 0; });
    ASSERT_EQ(server.requestCount(), 6u);
    std::map<std::string, int> successes;
    // Requests 0 to 2 were the failed sends, so 3 to 5 are the retries. Counting by name shows an
    // event sent twice, which a plain set would hide.
    for (size_t i = 3; i < 6; ++i) {
        auto body = engine::Json::parse(Body(i));
        EXPECT_EQ(body["isFail"], true);
        successes[PayloadOf(i)["eventName"]]++;
    }
    EXPECT_EQ(successes, (std::map<std::string, int>{{"e1", 1}, {"e2", 1}, {"e3", 1}}));
    EXPECT_TRUE(core->failedQueue().empty());
}

TEST_F(QueueTest, SavedFailuresGoOutOnceInTheNextRun) {
    core->failedQueue().push_back(Failed("saved1", 2, kNow));
    core->failedQueue().push_back(Failed("saved2", 4, kNow));
    core->SaveQueue();
    NewEngine();
    Ready();
    // Tries of 2 and 4 would mean waits of 4 and 16 seconds, yet both must go out after two: the
    // old waits don't hold events back in a new run.
    Advance(std::chrono::seconds(2));
    FrameUntil([&] { return server.requestCount() >= 2 && engine::HttpClient::Current().inFlight() == 0; });
    Frame(5);
    // Exactly two requests with two different names means each was sent once. The extra frames
    // before this give a repeat the chance to show up.
    ASSERT_EQ(server.requestCount(), 2u);
    std::set<std::string> names = {PayloadOf(0)["eventName"], PayloadOf(1)["eventName"]};
    EXPECT_EQ(names, (std::set<std::string>{"saved1", "saved2"}));
}

TEST_F(QueueTest, AKilledSaveLeavesTheOldOrTheNewFileWhole) {
    core->failedQueue().push_back(Failed("old", 0, kNow));
    core->SaveQueue();
    const std::string oldBytes = ReadText(SdkFile("VestrelDataQueue.json"));
    for (bool killBeforeRename : {true, false}) {
        // The child gets its own copy of the engine and can be killed in the middle of a save,
        // while the parent goes on to read the file it left.
        pid_t child = fork();
        if (child == 0) {
            // The writer's thread is not in the forked child: write here.
            SdkState::Current().writeInBackground = false;
            // Runs when the new bytes are written but not yet under the final name. Dying here
            // must leave the old file untouched; returning true lets the rename go ahead.
            SdkState::Current().beforeRename = [killBeforeRename] {
                if (killBeforeRename) raise(SIGKILL);
                return true;
            };
            core->failedQueue().push_back(Failed("new", 0, kNow));
            core->SaveQueue();
            // Ends the child after a completed save, and keeps it from returning into the test
            // runner as a second process.
            raise(SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // Shows that the child died by a signal and didn't exit in some other way.
        ASSERT_TRUE(WIFSIGNALED(status));
        NewEngine();
        ASSERT_FALSE(core->failedQueue().empty());
        std::string bytes = ReadText(SdkFile("VestrelDataQueue.json"));
        EXPECT_NO_THROW(engine::Json::parse(bytes));
        std::string name = engine::Json::parse(core->failedQueue().back().data)["eventName"];
        // In the second round the child's copy already holds "old", restored by the engine made in
        // the first, so "new" is saved after it and is the last one read.
        EXPECT_EQ(name, killBeforeRename ? "old" : "new");
        if (killBeforeRename) {
            EXPECT_EQ(bytes, oldBytes);
        }
    }
}

TEST_F(QueueTest, JournalLinesAndABoundedCallRecord) {
    Ready();
    core->SendCustomEvent("journal_me", -1, "", 0, std::nullopt);
    Frame();
    // Called directly with a made-up report, so the journal gets its failure line without waiting
    // for the server.
    core->OnFailedRequest(Request::FailureReport("POST", server.url("/v2/events"), R"({"data":"{}"})", 1, 500, false));
    auto& journal = SdkState::Current().Journal();
    ASSERT_EQ(journal.entries().size(), 2u);
    EXPECT_EQ(journal.entries()[0].name, "send");
    EXPECT_EQ(journal.entries()[0].parameters["eventName"], "journal_me");
    EXPECT_EQ(journal.entries()[1].name, "failure");
    EXPECT_EQ(journal.entries()[1].parameters["status"], 500);
    std::string lines = ReadText(folder.path() / "reports" / "vestrel.jsonl");
    // The journal is a plain file on disk, so neither the secret nor the signature header may
    // appear in it.
    EXPECT_EQ(lines.find(kSecret), std::string::npos);
    EXPECT_EQ(lines.find("Authorization"), std::string::npos);

    EXPECT_FALSE(SecretLogged());

    // 10,000 sends keep at most the last thousand calls and journal lines in memory.
    engine::LogCapture quiet;
    VestrelLogger::SetLevel(VestrelLogLevel::Suppress);
    auto controller = std::make_shared<engine::FakeAndroidObject>();
    controller->Returns("nativeRequest", engine::BridgeValue{});
    auto cls = std::make_shared<engine::FakeAndroidObject>();
    // The wrapper gets its controller from the class's create, so the class has to be registered
    // before Initialize is called.
    cls->Returns("create", engine::BridgeValue{std::static_pointer_cast<engine::AndroidObject>(controller)});
    engine::PlatformSystem::Current().bridge().RegisterClass(VestrelAndroidWrapper::JavaObjectName, cls);
    VestrelAndroidWrapper wrapper;
    wrapper.Initialize();
    Request request = Failed("many", 0, kNow);
    // Built once outside the loop; the ten thousand calls differ only in the try count.
    std::string body = VestrelAPI::BodyOf(request);
    for (int i = 0; i < 10000; ++i) {
        JournalRequest("send", request);
        wrapper.NativeRequest(request.method, request.url, body, "app-1", "sig", i);
    }
    EXPECT_LE(engine::PlatformSystem::Current().bridge().calls().all().size(), engine::CallRecord::kMaxCalls);
    // The journal has had far more lines than it keeps, so it must be exactly full: the limit
    // drops old entries and doesn't empty the list.
    EXPECT_EQ(journal.entries().size(), engine::EventJournal::kMaxEntries);
}

}  // namespace
