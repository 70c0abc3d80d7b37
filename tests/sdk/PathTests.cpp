/*
 * Sends requests to a loopback server along the SDK's two ways out and checks both the bytes sent
 * and what comes back. RequestWithResponse goes out directly and ends in one of two callbacks,
 * while Request goes through the platform bridge and its failures return to the core's failed
 * queue. Work advances only as frames are stepped, so a test pushes the server's answer, starts
 * the coroutine and then runs frames until the exchange is over. The remaining tests cover what
 * the core does with results: switching the circuit breaker, capping the failed queue and spacing
 * the retries.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/AndroidBridge.h"
#include "engine/platform/EventJournal.h"
#include "engine/platform/Hmac.h"
#include "engine/platform/Reachability.h"
#include "sdk/api/VestrelAPI.h"
#include "sdk/data/EventPayload.h"
#include "sdk/data/SessionUtils.h"
#include "sdk/state/SdkState.h"
#include "tests/sdk/WireFixture.h"

using namespace Vestrel;
using namespace Vestrel::testing;
using engine::testing::LoopbackHttpServer;

namespace {

using PathTest = WireTest;

// Collects what the two callbacks deliver. They hold it by reference, so it must outlive the
// request.
struct Outcome {
    std::optional<Response<HealthResponse>> response;
    std::optional<std::string> error;
    bool done() const { return response || error; }
};

Request HealthRequest() { return Request::New(RequestType::Health, std::make_shared<BasePayload>(), "GET"); }

TEST_F(PathTest, DirectPathSignsTheBodyAndSendsThreeHeaders) {
    server.Push(LoopbackHttpServer::Status(200, R"({"retryPeriod":10})"));
    auto payload = std::make_shared<EventPayload>("open", -1, "", 0, std::nullopt);
    Request request = Request::New(RequestType::UserOpen, payload, "POST");
    // A value other than the default, so the last check can show that the direct path leaves the
    // caller's count alone.
    request.tryCount = 4;
    Outcome outcome;
    core->StartCoroutine(core->api().RequestWithResponse<HealthResponse>(
        request, [&](const Response<HealthResponse>& r) { outcome.response = r; },
        [&](const std::string& e) { outcome.error = e; }));
    ASSERT_TRUE(FrameUntil([&] { return outcome.done(); }));
    ASSERT_TRUE(outcome.response);
    EXPECT_EQ(outcome.response->responseCode, 200);
    EXPECT_EQ(outcome.response->data->retryPeriod, 10);
    std::string raw = server.requests().at(0);
    std::string body = LoopbackHttpServer::BodyOf(raw);
    size_t type = raw.find("Content-Type: application/json\r\n");
    // The signature is the hex HMAC of the exact body bytes received, so any change to the body
    // after signing would break the match.
    size_t auth = raw.find("Authorization: " + engine::Hmac::Sha256Hex(kSecret, body) + "\r\n");
    size_t app = raw.find("App-Id: app-1\r\n");
    // Checked before the order, because npos is the largest size_t and "type < auth" would hold
    // for a missing header too.
    ASSERT_NE(auth, std::string::npos);
    EXPECT_LT(type, auth);
    EXPECT_LT(auth, app);
    // rfind with position 0 can only match at the start, which makes this a prefix test on the
    // request line.
    EXPECT_EQ(raw.rfind("POST /v2/user/open HTTP/1.1", 0), 0u);
    // The payload travels as a JSON string inside the envelope, not as a nested object, so it's
    // compared as text.
    EXPECT_EQ(engine::Json::parse(body)["data"].get<std::string>(), payload->ToJson());
    EXPECT_EQ(request.tryCount, 4);
}

TEST_F(PathTest, HealthGetIsSignedOverNothingAndNoContentHasNoData) {
    server.Push(LoopbackHttpServer::Status(204));
    Outcome outcome;
    core->StartCoroutine(core->api().RequestWithResponse<HealthResponse>(
        HealthRequest(), [&](const Response<HealthResponse>& r) { outcome.response = r; },
        [&](const std::string& e) { outcome.error = e; }));
    ASSERT_TRUE(FrameUntil([&] { return outcome.done(); }));
    ASSERT_TRUE(outcome.response);
    EXPECT_EQ(outcome.response->responseCode, 204);
    // A 204 still counts as a success and reaches the response callback; only its data stays
    // unset.
    EXPECT_FALSE(outcome.response->data);
    std::string raw = server.requests().at(0);
    EXPECT_EQ(raw.rfind("GET /v2/user/health HTTP/1.1", 0), 0u);
    EXPECT_NE(raw.find("Authorization: " + engine::Hmac::Sha256Hex(kSecret, "")), std::string::npos);
    EXPECT_EQ(LoopbackHttpServer::BodyOf(raw), "");
}

TEST_F(PathTest, FailuresReachOnErrorWithTheLogLine) {
    // The answers are used in the order they are pushed, so the runs below must keep the same
    // order: failed, late, malformed.
    server.Push(LoopbackHttpServer::Status(500));
    server.Push(LoopbackHttpServer::Held(200));
    server.Push(LoopbackHttpServer::Status(200, "{broken"));
    // The callbacks refer to the local outcome, so the request has to be finished by the time this
    // returns.
    auto run = [&](bool waitSockets) {
        Outcome outcome;
        core->StartCoroutine(core->api().RequestWithResponse<HealthResponse>(
            HealthRequest(), [&](const Response<HealthResponse>& r) { outcome.response = r; },
            [&](const std::string& e) { outcome.error = e; }));
        if (waitSockets) {
            FrameUntil([&] { return outcome.done(); });
        } else {
            // The held answer doesn't arrive, so there is nothing to wait for on the socket.
            // Stepping 31 seconds' worth of frames carries the request past its time limit.
            Frame(int(31 / kFrame));
        }
        return outcome;
    };
    Outcome failed = run(true);
    ASSERT_TRUE(failed.error);
    EXPECT_EQ(*failed.error, "Request Error");
    // The status line and the URL go to the log only; the callback gets just the short text.
    EXPECT_TRUE(log.Contains("Request Error: HTTP/1.1 500\nUrl: " + server.url("/v2/user/health")));

    Outcome late = run(false);
    ASSERT_TRUE(late.error);
    EXPECT_EQ(*late.error, "Request Error");
    // Lets the held answer go before the next request needs the server.
    server.Release();

    Outcome malformed = run(true);
    ASSERT_TRUE(malformed.error);
    // The 200 arrived, so this error comes from reading the body and carries a different text from
    // a failed request.
    EXPECT_NE(*malformed.error, "Request Error");

    server.Down();
    // The earlier failures logged the same words, so they have to be cleared for this check to
    // mean anything.
    log.Clear();
    Outcome down = run(true);
    ASSERT_TRUE(down.error);
    EXPECT_TRUE(log.Contains("Request Error: "));
}

TEST_F(PathTest, HealthAnswersDriveTheBreaker) {
    struct Case {
        LoopbackHttpServer::Answer answer;
        bool before;
        bool after;
    } cases[] = {{LoopbackHttpServer::Status(204), false, true},
                 {LoopbackHttpServer::Status(200, R"({"retryPeriod":60})"), true, false},
                 {LoopbackHttpServer::Status(500), true, true},
                 {LoopbackHttpServer::Status(500), false, false}};
    for (auto& c : cases) {
        core->SetCircuitBreaker(c.before);
        // Nothing is in flight before the request starts either, so the wait also needs the
        // request count to have grown.
        size_t seen = server.requestCount();
        server.Push(c.answer);
        core->CheckApiHealth();
        ASSERT_TRUE(
            FrameUntil([&] { return server.requestCount() > seen && engine::HttpClient::Current().inFlight() == 0; }));
        // Gives the coroutine frames to act on the answer once the socket is done.
        Frame(2);
        EXPECT_EQ(core->isCircuitBreakerEnabled(), c.after) << c.answer.status;
    }
    // The 60 came with the second row; the two failures after it must not reset it.
    EXPECT_EQ(core->healthResponse().retryPeriod, 60);
}

TEST_F(PathTest, NativePathCountsTriesAndSendsTheEnvelope) {
    Request request =
        Request::New(RequestType::Events, std::make_shared<EventPayload>("e", -1, "", 0, std::nullopt), "POST");
    // Makes this a resend of a request that has failed before, which the envelope reports as
    // isFail.
    request.statusCode = 500;
    request.tryCount = 2;
    core->StartCoroutine(core->api().Request(request));
    EXPECT_TRUE(log.Contains("Request url: " + server.url("/v2/events")));
    EXPECT_TRUE(log.Contains("Request payload: {\"isOffline\":false,\"isFail\":true,"));
    auto call = engine::PlatformSystem::Current().bridge().calls().Last("Call");
    ASSERT_TRUE(call);
    EXPECT_EQ(call->parameters["method"], "nativeRequest");
    // The count goes up before the call is made: 2 tries so far, so 3 is handed over.
    EXPECT_EQ(call->parameters["args"][5], 3);
    ASSERT_TRUE(FrameUntil([&] { return server.requestCount() == 1; }));
    std::string raw = server.requests()[0];
    EXPECT_NE(raw.find("Authorization: " + engine::Hmac::Sha256Hex(kSecret, Body(0))), std::string::npos);
    EXPECT_LT(raw.find("Content-Type: application/json"), raw.find("App-Id: app-1"));
    auto envelope = engine::Json::parse(Body(0));
    EXPECT_EQ(envelope["isFail"], true);
    // The envelope carries the current session's id.
    EXPECT_EQ(envelope["sessionId"], SessionUtils::Instance().SessionId());
}

TEST_F(PathTest, NativePathWaitsForConnectivity) {
    auto& reach = engine::PlatformSystem::Current().reachability();
    reach.SetInternetReachability(engine::NetworkReachability::NotReachable);
    core->StartCoroutine(core->api().Request(
        Request::New(RequestType::Events, std::make_shared<EventPayload>("e", -1, "", 0, std::nullopt), "POST")));
    // The coroutine stays parked over these frames; the request is neither sent nor dropped.
    Frame(5);
    EXPECT_EQ(engine::PlatformSystem::Current().bridge().calls().Count("Call"), 1u);  // the offline view only
    reach.SetInternetReachability(engine::NetworkReachability::ViaLocalArea);
    // The same coroutine goes on by itself once the network is back, with no second call to
    // Request.
    Frame(2);
    EXPECT_EQ(engine::PlatformSystem::Current().bridge().calls().Last("Call")->parameters["method"], "nativeRequest");
}

TEST_F(PathTest, FailedSendsComeBackAFrameLaterAndSuccessesDoNot) {
    struct Case {
        LoopbackHttpServer::Answer answer;
        bool reported;
        int status;
        bool offline;
    } cases[] = {{LoopbackHttpServer::Status(200), false, 0, false},
                 {LoopbackHttpServer::Status(500), true, 500, false},
                 {LoopbackHttpServer::CloseWithoutAnswer(), true, 0, true}};
    for (auto& c : cases) {
        core->failedQueue().clear();
        server.Push(c.answer);
        size_t seen = server.requestCount();
        core->StartCoroutine(core->api().Request(
            Request::New(RequestType::Events, std::make_shared<EventPayload>("e", -1, "", 0, std::nullopt), "POST")));
        ASSERT_TRUE(
            FrameUntil([&] { return server.requestCount() > seen && engine::HttpClient::Current().inFlight() == 0; }));
        // The report is handed over on a later frame, so code that looks at the queue straight
        // after the call finishes sees nothing yet.
        EXPECT_TRUE(core->failedQueue().empty());  // not in the frame that finished the call
        Frame();
        ASSERT_EQ(core->failedQueue().size(), c.reported ? 1u : 0u) << c.status;
        if (!c.reported) continue;
        const Request& failed = core->failedQueue()[0];
        EXPECT_EQ(failed.method, "POST");
        EXPECT_EQ(failed.url, server.url("/v2/events"));
        EXPECT_EQ(failed.type, RequestType::Events);
        // A new request starts at 0 and the one send raised it to 1; that number later sets the
        // wait before the retry.
        EXPECT_EQ(failed.tryCount, 1);
        EXPECT_EQ(failed.statusCode, c.status);
        EXPECT_EQ(failed.isOffline, c.offline);
        // Stepping frames doesn't move the test's clock, so the stamp is exactly kNow.
        EXPECT_EQ(failed.lastTryTs, kNow);
        // The envelope has been taken off again. If it were kept, a resend would wrap an envelope
        // inside another.
        EXPECT_EQ(engine::Json::parse(failed.data)["eventName"], "e");  // the bare payload again
    }
}

TEST_F(PathTest, FailureReportsAreCappedAndUnreadableOnesIgnored) {
    std::string report = Request::FailureReport("POST", server.url("/v2/events"), R"({"data":"{}"})", 1, 500, false);
    // One below the limit: the first report fills the queue to 250 and the second is dropped with
    // a log line.
    core->failedQueue().assign(249, Request{});
    core->OnFailedRequest(report);
    EXPECT_EQ(core->failedQueue().size(), 250u);
    core->OnFailedRequest(report);
    EXPECT_EQ(core->failedQueue().size(), 250u);
    EXPECT_TRUE(log.Contains("Failed Queue size $250"));
    core->OnFailedRequest("{nope");
    EXPECT_EQ(core->failedQueue().size(), 250u);
}

// The wait is 2 to the power of tryCount, in seconds, with tryCount taken modulo 6, and it must be
// strictly exceeded. For tryCount 5 that is 32000 ms, so 32000 isn't due and 32001 is. For
// tryCount 6 it wraps to 1000 ms, so 1500 is already due.
TEST(DueTest, WaitsDoubleAndWrapAfterSix) {
    struct Case {
        int tryCount;
        int64_t since;
        bool due;
    } cases[] = {{0, 1000, false},  {0, 1001, true},  {6, 1500, true},
                 {5, 32000, false}, {5, 32001, true}, {3, 8001, true}};
    for (const auto& c : cases) {
        Request r;
        r.tryCount = c.tryCount;
        // The time is in milliseconds; the check passes this stamp plus the row's elapsed time as
        // the present.
        r.lastTryTs = 10000;
        EXPECT_EQ(VestrelCore::IsDue(r, 10000 + c.since), c.due) << c.tryCount << " " << c.since;
    }
}

}  // namespace
