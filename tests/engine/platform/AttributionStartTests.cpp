/*
 * Checks what the attribution service keeps and records when it is started and given session
 * parameters. A shared helper builds one configuration whose only variable is the flag that
 * permits the Suppress log level. Each test drives the service held by the fixture's platform,
 * then compares its stored state with its call log.
 */
#include <gtest/gtest.h>

#include "engine/platform/AttributionService.h"
#include "tests/engine/platform/PlatformFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

struct AttributionStartTest : PlatformTest {
    AttributionService& attribution = platform.attribution();

    static AttributionConfig Quiet(bool allow) {
        AttributionConfig config;
        config.appToken = "abcdef123456";
        config.environment = AttributionEnvironment::Production;
        config.logLevel = AttributionLogLevel::Suppress;
        config.allowSuppressLogLevel = allow;
        config.sendInBackground = true;
        config.externalDeviceId = "install-7";
        return config;
    }
};

TEST_F(AttributionStartTest, StartRecordsTheConfigurationButNeverTheToken) {
    attribution.Start(Quiet(true));
    ASSERT_TRUE(attribution.isStarted());
    EXPECT_EQ(attribution.appToken(), "abcdef123456");
    // The token can be read through its own accessor only; the stored configuration has it
    // blanked, and the log says just that one was set.
    EXPECT_TRUE(attribution.config().appToken.empty());
    EXPECT_EQ(attribution.config().logLevel, AttributionLogLevel::Suppress);
    auto start = attribution.calls().Last("Start");
    ASSERT_TRUE(start);
    // The dump is compared as text, so the order of the keys counts as well as their values.
    EXPECT_EQ(start->parameters.dump(),
              R"({"environment":"Production","appTokenSet":true,"logLevel":"Suppress","sendInBackground":true,)"
              R"("externalDeviceId":"install-7"})");
    EXPECT_EQ(attribution.calls().all().size(), 1u);
}

TEST_F(AttributionStartTest, SuppressWithoutItsAllowFlagFallsBackToInfo) {
    attribution.Start(Quiet(false));
    EXPECT_EQ(attribution.config().logLevel, AttributionLogLevel::Info);
    EXPECT_EQ(attribution.calls().Last("Start")->parameters["logLevel"], "Info");
}

TEST_F(AttributionStartTest, SessionParametersKeepOrderAndReplaceByKey) {
    attribution.AddSessionCallbackParameter("vestrel_id", "a");
    attribution.AddSessionCallbackParameter("other", "b");
    attribution.AddSessionCallbackParameter("vestrel_id", "c");
    // The new value takes over the old slot: a, b, then c under the first key gives c, b. The call
    // log still counts all three calls.
    EXPECT_EQ(attribution.sessionCallbackParameters(), (AttributionParameters{{"vestrel_id", "c"}, {"other", "b"}}));
    EXPECT_EQ(attribution.calls().Count("AddSessionCallbackParameter"), 3u);
}

}  // namespace
