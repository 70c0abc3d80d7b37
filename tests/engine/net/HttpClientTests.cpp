/*
 * Runs the HTTP client against a server on the loopback address and checks what requests look like
 * on the wire and how answers, failures, timeouts and quitting reach the caller. Tests queue the
 * server's answers first, then send, then step the engine, because results arrive through a
 * callback while frames run. The settings test builds its own engine, since its data path must be
 * known at construction.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include <fstream>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/PlatformSystem.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using namespace engine::testing;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Members are built in this order: the client reference points into the engine, so it is valid
// only while the engine lives.
struct HttpClientTest : ::testing::Test {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    HttpClient& client = engine->GetSubsystem<HttpClient>();
    LoopbackHttpServer server;

    // Frames until the result came, letting the sockets move between frames.
    std::optional<HttpResult> SendAndWait(HttpRequest request, int maxFrames = 600) {
        // An empty return means that no callback came within maxFrames. The default 600 frames are
        // 10 seconds of engine time, well short of the request timeout, so a held answer would end
        // the wait as empty and not as a timeout error.
        std::optional<HttpResult> result;
        client.Send(std::move(request), [&](const HttpResult& r) { result = r; });
        for (int i = 0; i < maxFrames && !result; ++i) {
            client.WaitForActivity(20);
            engine->Step(kFrame);
        }
        return result;
    }
};

TEST_F(HttpClientTest, PostsHeadersInOrderAndBodyExactly) {
    server.Push(LoopbackHttpServer::Status(201, "made"));
    auto result = SendAndWait(
        {"POST", server.url("/events"), {{"Content-Type", "application/json"}, {"App-Id", "a"}}, "{\"x\":1}"});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 201);
    EXPECT_EQ(result->body, "made");
    EXPECT_FALSE(result->isNetworkError);
    EXPECT_FALSE(result->isHttpError);
    std::string raw = server.requests().at(0);
    // A find of the last match limited to position 0 is a "starts with" check.
    EXPECT_EQ(raw.rfind("POST /events HTTP/1.1\r\n", 0), 0u);
    EXPECT_LT(raw.find("Content-Type: application/json\r\n"), raw.find("App-Id: a\r\n"));
    EXPECT_EQ(raw.find("Expect:"), std::string::npos);
    EXPECT_EQ(LoopbackHttpServer::BodyOf(raw), "{\"x\":1}");
}

TEST_F(HttpClientTest, ErrorsAreToldApart) {
    server.Push(LoopbackHttpServer::Status(500, "boom"));
    auto failed = SendAndWait({"GET", server.url("/a"), {}, ""});
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 500);
    EXPECT_TRUE(failed->isHttpError);
    EXPECT_FALSE(failed->isNetworkError);

    // With no status line received, the failure counts as a network error and the status stays 0.
    server.Push(LoopbackHttpServer::CloseWithoutAnswer());
    auto closed = SendAndWait({"PUT", server.url("/b"), {}, "x"});
    ASSERT_TRUE(closed);
    EXPECT_TRUE(closed->isNetworkError);
    EXPECT_EQ(closed->status, 0);

    // An unsupported scheme is reported through the same callback as other failures, so the caller
    // needs no second error path.
    auto refused = SendAndWait({"GET", "ftp://127.0.0.1/x", {}, ""});
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->isNetworkError);

    server.Down();
    auto down = SendAndWait({"GET", server.url("/c"), {}, ""});
    ASSERT_TRUE(down);
    EXPECT_TRUE(down->isNetworkError);
    EXPECT_FALSE(down->error.empty());
}

TEST_F(HttpClientTest, AHeldAnswerTimesOutOnEngineTime) {
    server.Push(LoopbackHttpServer::Held(200, "late"));
    std::optional<HttpResult> result;
    int calls = 0;
    client.Send({"GET", server.url("/slow"), {}, ""}, [&](const HttpResult& r) {
        result = r;
        ++calls;
    });
    // This is about 1770 frames, or 29.5 s of engine time, and the next 60 frames reach 30.5 s.
    // The timeout must fall between the two, however little real time the loop takes.
    engine->Run(int(29.5f / kFrame), kFrame);
    EXPECT_FALSE(result);
    engine->Run(60, kFrame);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->isNetworkError);
    EXPECT_NE(result->error.find("timeout"), std::string::npos);
    // The answer is let go only after the timeout was reported; the call is finished by then, so
    // the callback must not run a second time.
    server.Release();
    engine->Run(10, kFrame);
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, RedirectsAreNotFollowed) {
    server.Push(LoopbackHttpServer::Status(302));
    auto result = SendAndWait({"GET", server.url("/moved"), {}, ""});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 302);
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST(HttpSettingsTest, LimitsComeFromThePlatformFile) {
    TempFolder folder;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // engine is built.
    std::ofstream(folder.path() / "platform.json") << R"({"net": {"timeoutSeconds": 5, "maxResponseBytes": 2048}})";
    EngineSettings settings;
    settings.persistentDataPath = folder.path().string();
    Engine engine(settings);
    PlatformSystem::Current();
    EXPECT_EQ(HttpClient::Current().settings().timeoutSeconds, 5.0f);
    EXPECT_EQ(HttpClient::Current().settings().maxResponseBytes, 2048u);
}

// The limit is inclusive: 100 bytes are kept and 101 are dropped. Dropping the body is not a
// network error, and a 500 still counts as an HTTP error.
TEST_F(HttpClientTest, AnOverlongAnswerKeepsItsStatusAndDropsItsBody) {
    client.settings().maxResponseBytes = 100;
    struct Case {
        int status;
        size_t length;
        bool kept;
    } cases[] = {{200, 1000, false}, {201, 101, false}, {500, 5000, false}, {200, 100, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        LogCapture log;
        server.Push(LoopbackHttpServer::Status(c.status, std::string(c.length, 'x')));
        auto result = SendAndWait({"POST", server.url("/big"), {}, "{}"});
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->isNetworkError);
        EXPECT_EQ(result->status, c.status);
        EXPECT_EQ(result->isHttpError, c.status >= 400);
        EXPECT_EQ(result->body, c.kept ? std::string(c.length, 'x') : std::string());
        EXPECT_EQ(log.Count("is longer than 100 bytes; its body is dropped", LogLevel::Warning), c.kept ? 0 : 1);
    }
}

TEST_F(HttpClientTest, AQuitGivesCallsInFlightTheirGraceThenAbortsTheRest) {
    client.settings().quitGraceSeconds = 0.3f;
    server.Push(LoopbackHttpServer::Status(200, "late"));
    server.Push(LoopbackHttpServer::Held(200));
    std::optional<HttpResult> answered;
    bool heldCalled = false;
    client.Send({"POST", server.url("/answered"), {}, "{}"}, [&](const HttpResult& r) { answered = r; });
    // Stepping between the two sends lets the first request go out ahead, so that it meets the
    // first queued answer and the second meets the held one.
    engine->Step(kFrame);
    client.Send({"GET", server.url("/held"), {}, ""}, [&](const HttpResult&) { heldCalled = true; });
    LogCapture log;
    // Destroying the engine is the quit. The client reference must not be used after this line,
    // while the locals that the callbacks write to outlive it.
    engine.reset();
    // Released only now, so the held answer cannot arrive within the grace period.
    server.Release();
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->status, 200);
    EXPECT_EQ(answered->body, "late");
    EXPECT_FALSE(heldCalled);
    EXPECT_TRUE(log.Contains("1 call(s) still unanswered at quit are dropped"));
}

}  // namespace
