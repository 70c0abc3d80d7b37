/*
 * Pins the JSON that the SDK exchanges with its back-end, mostly by comparing whole strings, so
 * key order, number format and escaping count as much as the values. Payloads are built on the
 * wire fixture, whose fixed clock, account, device facts and ids make the text reproducible. From
 * there the checks move outward to the request envelope and then to the open response, first as
 * written and finally as read. The reading test needs no engine and runs without the fixture.
 */
#include <gtest/gtest.h>

#include "sdk/api/VestrelAPI.h"
#include "sdk/data/EventPayload.h"
#include "sdk/data/OpenResponse.h"
#include "sdk/data/Request.h"
#include "sdk/data/UserPayload.h"
#include "tests/sdk/WireFixture.h"

using namespace Vestrel;
using namespace Vestrel::testing;

namespace {

using WireJsonTest = WireTest;

// The shared start of a payload, left without its closing brace so that a test can append its own
// keys. The values follow from the fixture: the 180 minute offset gives 03:00:00 and processor
// ARMv8 gives ARM64. realTimeSinceStartup reflects the single step taken in NewEngine, so a
// payload built after further frames would no longer match.
constexpr const char* kBase =
    R"({"platform":"android","sandbox":false,"idfa":"","idfv":"","gpsAdId":"","vestrelId":"v-1","clientId":"c-1",)"
    R"("bundleId":"com.zorvstudio.arcadeidle","appVersion":"1.2.3","appBuildNumber":"","sdkVersion":"0.0.2",)"
    R"("engineVersion":"ZorvEngine 1.0.0","deviceLang":"EN","deviceModel":"Pixel","deviceCpuArch":"ARM64",)"
    R"("deviceOsVersion":"Android 14","deviceTimeZoneOffset":"03:00:00","firstInstallTime":0,)"
    R"("realTimeSinceStartup":0.016666668,"isFirstOpen":false)";

TEST_F(WireJsonTest, EventPayloadHasTheBaseKeysThenItsOwn) {
    // The timestamp is kNow times 1000, in microseconds. The parameter values travel as JSON text
    // inside a JSON string, hence the escaped quotes.
    EventPayload payload("level_up", 3, "", 0, Params::New().Set("gold", 1000));
    std::string expected = std::string(kBase) +
                           R"(,"activityKind":"event","eventName":"level_up","eventTimestamp":1700000000000000,)"
                           R"("level":3,"levelName":"","levelTime":0,)"
                           R"("parameters":{"values":"{\"gold\":1000}","customData":""}})";
    EXPECT_EQ(payload.ToJson(), expected);
    // Without parameters the object is still written, with two empty strings, so a reader finds
    // the same keys either way. The activity kind goes out in snake case.
    EventPayload bare(ActivityKind::AttUpdate, "x", -1, "", 0, std::nullopt);
    EXPECT_NE(bare.ToJson().find(R"("activityKind":"att_update")"), std::string::npos);
    EXPECT_NE(bare.ToJson().find(R"("parameters":{"values":"","customData":""})"), std::string::npos);
}

TEST_F(WireJsonTest, ValuesWrittenAsTheWireWantsThem) {
    // The float 0.1f has to appear as 0.1, not with the extra digits it gains when widened to
    // double, and an empty ParamValue becomes null.
    Params params = Params::New().Set("f", 0.1f).Set("d", 0.25).Set("b", true).Set("t", "x").Set("n", ParamValue{});
    params.Set("f", 0.1f);  // a replaced key keeps its place
    // ToJson is called for its side effect: it fills the values field that the next check reads.
    params.ToJson();
    EXPECT_EQ(params.values, R"({"f":0.1,"d":0.25,"b":true,"t":"x","n":null})");

    EXPECT_EQ(BasePayload::TimeZoneOffsetText(180), "03:00:00");
    // Negative offsets carry a sign before the padded hours, while positive ones have no plus. The
    // next case splits 330 minutes into 5 hours and 30 minutes.
    EXPECT_EQ(BasePayload::TimeZoneOffsetText(-300), "-05:00:00");
    EXPECT_EQ(BasePayload::TimeZoneOffsetText(330), "05:30:00");

    UserPayload user = UserPayload::New();
    // costAmount is set on purpose to show that it stays out of the output even when it has a
    // value.
    user.ua.costAmount = 1.5;
    std::string json = user.ToJson();
    EXPECT_NE(json.find(R"("consentStatus":"NotDetermined","ua":{"adId":"","network":"","adGroup":"","campaign":"",)"
                        R"("creative":"","clickLabel":"","trackerName":"","trackerToken":"","costType":"",)"
                        R"("costCurrency":"","fbInstallReferrer":""}})"),
              std::string::npos)
        << json;
    EXPECT_EQ(json.find("costAmount"), std::string::npos);
}

TEST_F(WireJsonTest, EnvelopeRequestAndOpenResponse) {
    Request request =
        Request::New(RequestType::Events, std::make_shared<EventPayload>("e", -1, "", 0, std::nullopt), "POST");
    request.sessionId = 77;
    request.data = R"({"a":"b"})";
    // The data is already JSON text and is embedded as a string, so its quotes are escaped once
    // more. A GET request, tried next, has an empty body whatever data it holds.
    EXPECT_EQ(VestrelAPI::BodyOf(request),
              R"({"isOffline":false,"isFail":false,"sessionId":77,"data":"{\"a\":\"b\"}"})");
    request.method = "GET";
    EXPECT_EQ(VestrelAPI::BodyOf(request), "");
    request.method = "POST";
    EXPECT_EQ(request.ToString(), R"({"type":3,"method":"POST","url":")" + server.url("/v2/events") +
                                      R"(","tryCount":0,"statusCode":0,"isOffline":false,"isFail":false,)"
                                      R"("lastTryTs":0,"sessionId":77,"data":"{\"a\":\"b\"}"})");

    // A default response has empty optionals, yet they are written as full objects with default
    // fields instead of null or being left out. The same entry text therefore appears four times
    // under compliance.
    engine::Json open = OpenResponse{};
    std::string entry = R"({"isRequired":false,"title":"","content":"","privacyPolicyText":"","privacyPolicyUrl":"",)"
                        R"("termsOfServiceText":"","termsOfServiceUrl":"","textActionButton":""})";
    EXPECT_EQ(
        open.dump(),
        R"({"vestrelId":"","token":"","settings":{"isEventCollectionEnabled":false,"isPushNotificationEnabled":true,)"
        R"("isHeatmapEnabled":false,"isDiagnosticsEnabled":false,"isCrashLogEnabled":false,)"
        R"("isLowMemoryLogEnabled":false,"isConsentEnabled":true,"isRequestLogicEnabled":true,)"
        R"("isReachabilityCheckEnabled":true,"isMemoryUsageEnabled":false,"focusInterval":300.0,)"
        R"("appUpdate":{"updateType":"","appVersion":"","title":"","message":"","imageUrl":""}},)"
        R"("compliance":{"tos":)" +
            entry + R"(,"ccpa":)" + entry + R"(,"gdpr":)" + entry + R"(,"blocked":)" + entry + "}}");
}

// Reading does not mirror writing: an absent appUpdate or tos stays an empty optional here, and
// absent flags keep their defaults, such as true for isRequestLogicEnabled.
TEST(WireReaderTest, UnknownKeysIgnoredMissingKeptWrongTypesRefused) {
    auto open = engine::Json::parse(R"({"vestrelId":"s","extra":{"a":1}})").get<OpenResponse>();
    EXPECT_EQ(open.vestrelId, "s");
    EXPECT_FALSE(open.settings.isEventCollectionEnabled);
    EXPECT_TRUE(open.settings.isRequestLogicEnabled);
    EXPECT_FALSE(open.settings.appUpdate.has_value());
    EXPECT_FALSE(open.compliance.tos.has_value());

    // Letter case is ignored, and unknown or empty text falls back to Optional, so an update type
    // the client doesn't know can't fail the whole response.
    struct Case {
        const char* text;
        UpdateType type;
    } cases[] = {{"HARD", UpdateType::Hard},
                 {"soft", UpdateType::Soft},
                 {"weird", UpdateType::Optional},
                 {"", UpdateType::Optional}};
    for (const auto& c : cases) {
        auto read = engine::Json::parse(std::string(R"({"settings":{"appUpdate":{"updateType":")") + c.text + R"("}}})")
                        .get<OpenResponse>();
        ASSERT_TRUE(read.settings.appUpdate.has_value());
        EXPECT_EQ(read.settings.appUpdate->UpdateType, c.type) << c.text;
    }
    // A present key of the wrong JSON type throws, even for a single flag deep in settings; only
    // absence is tolerated.
    EXPECT_ANY_THROW(engine::Json::parse(R"({"vestrelId":5})").get<OpenResponse>());
    EXPECT_ANY_THROW(engine::Json::parse(R"({"settings":{"isEventCollectionEnabled":"yes"}})").get<OpenResponse>());
}

}  // namespace
