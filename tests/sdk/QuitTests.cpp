// A request sent but not answered is not delivered: it stays in the queue file until its answer
// comes, and whatever is still unanswered when the game quits goes out once in the next run.
#include <gtest/gtest.h>

#include <algorithm>

#include "sdk/Vestrel.h"
#include "sdk/api/VestrelAPI.h"
#include "sdk/data/QueueData.h"
#include "tests/sdk/WireFixture.h"

using namespace Vestrel;
using namespace Vestrel::testing;
using engine::testing::LoopbackHttpServer;

namespace {

constexpr const char* kOpen = R"({"settings":{"isEventCollectionEnabled":true}})";

struct QuitTest : WireTest {
    int runs = 0;

    QuitTest() { server.SetDefault(LoopbackHttpServer::Status(200, kOpen)); }

    // A new run, ready, with nothing in flight and anything due from the queue file sent.
    void Run() {
        EndRun();
        NewEngine(true, false);
        Advance(std::chrono::minutes(++runs));  // each run's payloads differ, as on a real clock
        Vestrel::Initialize();
        core = VestrelCore::Instance();
        ASSERT_TRUE(FrameUntil([&] { return core->isReady; }));
        Advance(std::chrono::seconds(2));
        Settle();
    }
    void Settle() {
        FrameUntil([&] { return engine::HttpClient::Current().inFlight() == 0 && core->failedQueue().empty(); });
        Frame(2);
    }
    // How many times the server received this payload text.
    size_t Received(const std::string& payload) const {
        size_t n = 0;
        for (size_t i = 0; i < server.requestCount(); ++i)
            if (server.requests()[i].rfind("POST /v2/events", 0) == 0 && PayloadOf(i).dump() == payload) ++n;
        return n;
    }
    // The payload texts the queue file holds.
    std::vector<std::string> InFile() {
        std::vector<std::string> payloads;
        auto file = engine::Json::parse(ReadText(SdkFile("VestrelDataQueue.json")));
        for (const auto& r : file["queue"])
            payloads.push_back(engine::Json::parse(r["data"].get<std::string>()).dump());
        return payloads;
    }
    // The session end sent at the last quit.
    std::string LastSessionEnd() const {
        for (size_t i = server.requestCount(); i-- > 0;)
            if (server.requests()[i].rfind("POST /v2/events", 0) == 0 && PayloadOf(i)["eventName"] == "session_end")
                return PayloadOf(i).dump();
        return {};
    }
};

TEST_F(QuitTest, TheSessionEndArrivesOnceWhateverTheQuitsAnswer) {
    struct Case {
        const char* name;
        LoopbackHttpServer::Answer atQuit;
        size_t sends;  // of that session end, over this quit and the next two runs
    } cases[] = {
        {"held past the grace", LoopbackHttpServer::Held(200), 2},  // first: the server holds only until Release
        {"answered", LoopbackHttpServer::Status(200), 1},
        {"refused", LoopbackHttpServer::Status(500), 2},
        {"cut", LoopbackHttpServer::CloseWithoutAnswer(), 2},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Run();
        engine::HttpClient::Current().settings().quitGraceSeconds = 0.2f;
        server.Push(c.atQuit);
        EndRun();
        server.Release();
        std::string sessionEnd = LastSessionEnd();
        ASSERT_FALSE(sessionEnd.empty());
        auto file = InFile();
        EXPECT_EQ(std::count(file.begin(), file.end(), sessionEnd), c.sends == 1 ? 0 : 1);

        Run();
        EXPECT_EQ(Received(sessionEnd), c.sends);
        file = InFile();
        EXPECT_EQ(std::count(file.begin(), file.end(), sessionEnd), 0);
        Run();
        EXPECT_EQ(Received(sessionEnd), c.sends);
    }
}

TEST_F(QuitTest, AFocusLossKeepsWhatIsInFlightUntilItsAnswer) {
    Run();
    server.Push(LoopbackHttpServer::Held(200));
    core->SendCustomEvent("slow", -1, "", 0, std::nullopt);
    ASSERT_TRUE(FrameUntil([&] { return server.requestCount() > 0 && core->api().inFlight().size() == 1; }));
    std::string slow = engine::Json::parse(core->api().inFlight()[0].data).dump();

    engine->SetApplicationFocus(false);
    auto file = InFile();
    EXPECT_EQ(std::count(file.begin(), file.end(), slow), 1);
    engine->SetApplicationFocus(true);  // the rebuild leaves it to its answer
    EXPECT_TRUE(std::none_of(core->failedQueue().begin(), core->failedQueue().end(),
                             [&](const Request& r) { return engine::Json::parse(r.data).dump() == slow; }));

    server.Release();
    ASSERT_TRUE(FrameUntil([&] { return core->api().inFlight().empty(); }));
    Frame(2);
    file = InFile();
    EXPECT_EQ(std::count(file.begin(), file.end(), slow), 0);
    Run();
    EXPECT_EQ(Received(slow), 1u);
}

}  // namespace
