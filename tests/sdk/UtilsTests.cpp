/*
 * Exercises the SDK's version comparison, text helpers, clock and reachability wrappers, logger
 * and callback registry through their public calls. Pure text and number conversions run as plain
 * tests, while the cases that touch the clock, connectivity, time scale or log run on the SDK
 * fixture, whose captured log they read. Logger level and registered listeners are reached through
 * static calls, so steps within a test build on what earlier steps left there. The callback test
 * also leans on the logger, because the text logged on add, remove and invoke is part of what it
 * checks.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/platform/Reachability.h"
#include "sdk/data/PopupType.h"
#include "sdk/state/VestrelCallbacks.h"
#include "sdk/state/VestrelLogger.h"
#include "sdk/state/VestrelManifest.h"
#include "sdk/utils/EnumExtensions.h"
#include "sdk/utils/Utils.h"
#include "sdk/utils/VersionCheckUtils.h"
#include "tests/sdk/SdkFixture.h"

using namespace Vestrel;
using namespace Vestrel::testing;
using engine::LogLevel;

namespace {

using UtilsTest = SdkTest;

// Parts compare as numbers, so 1.2.10 beats 1.2.9 although it sorts lower as text. A missing part
// counts as zero, which makes 1.0 equal 1.0.0 yet puts 1.2 below 1.2.1. An unreadable part such as
// the x in 1.x ties with 0, and an empty version ties with 2 instead of losing to it.
TEST(VersionTest, CompareVersions) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {{"1.0", "1.0.0", 0},    {"1.0_internal", "1.1", -1}, {"1.x", "1.0", 0}, {"", "2", 0},
                 {"1.2.10", "1.2.9", 1}, {"1.2", "1.2.1", -1},        {" 2 ", "1e1", -1}};
    VersionCheckUtils versions;
    for (const auto& c : cases) EXPECT_EQ(versions.CompareVersions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ(versions.EngineVersion(), "ZorvEngine 1.0.0");
}

TEST(TextTest, SnakeCaseAndEnumNames) {
    struct Case {
        const char* text;
        const char* snake;
    } cases[] = {{"AttUpdate", "att_update"}, {"ABCDef", "abc_def"}, {"A", "a"}, {"AdImpression", "ad_impression"}};
    // A run of capitals stays one word until the capital that begins the next word, so ABCDef
    // splits before the D and gives abc_def rather than a_b_c_def.
    for (const auto& c : cases) EXPECT_EQ(ToSnakeCase(c.text), c.snake);
    // The flag decides whether letter case is ignored: the lowercase text finds Denied only when
    // it is true. Text that matches no name yields NotDetermined instead of throwing, so a caller
    // can't tell a failed match from a real NotDetermined.
    EXPECT_EQ(ToEnum<AuthorizationStatus>("denied", true), AuthorizationStatus::Denied);
    EXPECT_EQ(ToEnum<AuthorizationStatus>("denied", false), AuthorizationStatus::NotDetermined);
    EXPECT_EQ(ToEnum<AuthorizationStatus>("whatever", true), AuthorizationStatus::NotDetermined);
    EXPECT_EQ(ToUpperString(PopupType::Content), "CONTENT");
}

TEST(TextTest, LanguageCodesArchitecturesAndEscapes) {
    struct Code {
        int language;
        const char* code;
    } codes[] = {{17, "IW"}, {3, "BY"},  {39, "VI"},  {10, "EN"}, {40, "EN"},
                 {42, "EN"}, {43, "EN"}, {100, "EN"}, {-1, "EN"}};
    // Numbers as far off as -1 and 100 yield EN rather than an error, so callers need no range
    // check of their own.
    for (const auto& c : codes) EXPECT_EQ(Utils::GetISOCodeBy(c.language), c.code) << c.language;
    EXPECT_EQ(Utils::DeviceCpuArch("n/a"), "unsupported_identifier");
    EXPECT_EQ(Utils::DeviceCpuArch("ARMv8"), "ARM64");
    // Lowercase arm inside a longer name is enough for ARM64, so the match neither depends on
    // letter case nor needs the whole text.
    EXPECT_EQ(Utils::DeviceCpuArch("qualcomm arm"), "ARM64");
    EXPECT_EQ(Utils::DeviceCpuArch("Intel(R) Core(TM) i7"), "x86_64");
    // A space becomes %20 and a literal plus becomes %2B, so a form decoder can't turn the plus
    // into a space. The two UTF-8 bytes of the accented letter are escaped one by one.
    EXPECT_EQ(Utils::ReplaceEscapeCharsForUrl("a b+c\xC3\xA9"), "a%20b%2Bc%C3%A9");
    // The result is the HMAC-SHA256 of the first argument under the second, written as 64
    // lowercase hex digits; a plain SHA-256 of the text would not match.
    EXPECT_EQ(Utils::GenerateHash("The quick brown fox jumps over the lazy dog", "key"),
              "f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8");
}

TEST_F(UtilsTest, TimeStampsConnectivityAndPausing) {
    // The 999 ms tail exposes rounding: seconds must truncate to 1700000001, not round up to
    // 1700000002. The microsecond value is the millisecond value times 1000.
    engine::Clock::SetUtcNow(engine::SystemTime(std::chrono::milliseconds(1700000001999)));
    EXPECT_EQ(Utils::TimestampSeconds(), 1700000001);
    EXPECT_EQ(Utils::TimestampMilliseconds(), 1700000001999);
    EXPECT_EQ(Utils::TimestampMicroseconds(), 1700000001999000);
    EXPECT_EQ(Utils::ToSeconds(1999), 1);
    auto& reach = engine::PlatformSystem::Current().reachability();
    for (auto value : {engine::NetworkReachability::ViaCarrier, engine::NetworkReachability::ViaLocalArea}) {
        reach.SetInternetReachability(value);
        EXPECT_TRUE(Utils::IsInternetConnected());
    }
    reach.SetInternetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(Utils::IsInternetConnected());
    Utils::PauseGame();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Utils::ResumeGame();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(UtilsTest, LoggerTagsSuppressesAndRefusesUnknownLevels) {
    VestrelLogger::Log("sessionId: 5", "Session");
    EXPECT_EQ(log.entries().back().message, "[VestrelSDK]<Session> sessionId: 5");
    VestrelLogger::LogWarning("careful");
    EXPECT_EQ(log.entries().back().message, "[VestrelSDK] careful");
    EXPECT_EQ(log.entries().back().level, LogLevel::Warning);

    // Suppress silences the four ordinary calls, exceptions included, but LogAlways still writes
    // and keeps the level it was given.
    VestrelLogger::SetLevel(VestrelLogLevel::Suppress);
    log.Clear();
    VestrelLogger::Log("a");
    VestrelLogger::LogWarning("b");
    VestrelLogger::LogError("c");
    VestrelLogger::LogException(std::runtime_error("d"));
    EXPECT_TRUE(log.entries().empty());
    VestrelLogger::LogAlways("always", VestrelLogType::Error);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].message, "[VestrelSDK] always");
    EXPECT_EQ(log.entries()[0].level, LogLevel::Error);

    // SetLevel accepts the undefined value 7 without complaint; the failure surfaces at the next
    // levelled call. LogAlways still works because it does not depend on the level.
    VestrelLogger::SetLevel(static_cast<VestrelLogLevel>(7));
    EXPECT_THROW(VestrelLogger::Log("x"), std::out_of_range);
    EXPECT_THROW(VestrelLogger::LogWarning("x"), std::out_of_range);
    EXPECT_THROW(VestrelLogger::LogError("x"), std::out_of_range);
    EXPECT_THROW(VestrelLogger::LogException(std::runtime_error("x")), std::out_of_range);
    EXPECT_NO_THROW(VestrelLogger::LogAlways("still"));
}

TEST_F(UtilsTest, CallbacksLogAddRemoveAndInvoke) {
    int calls = 0;
    ListenerId id = VestrelCallbacks::Add(CallbackType::OnSDKInitialized, [&](const CallbackArgument&) { ++calls; });
    EXPECT_TRUE(log.Contains("[VestrelSDK] Listener has been added to callback: OnSDKInitialized"));
    // Removing an unknown id logs the same message as a real removal and leaves the registered
    // listener in place, which the next invoke proves by raising the count to 1.
    VestrelCallbacks::Remove(CallbackType::OnSDKInitialized, id + 100);  // never added
    EXPECT_TRUE(log.Contains("[VestrelSDK] Listener has been removed from callback: OnSDKInitialized"));
    VestrelCallbacks::InvokeEvent(CallbackType::OnSDKInitialized);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains("Invoking event: OnSDKInitialized"));
    VestrelCallbacks::Remove(CallbackType::OnSDKInitialized, id);
    VestrelCallbacks::InvokeEvent(CallbackType::OnSDKInitialized);
    EXPECT_EQ(calls, 1);

    // Without listeners nothing is logged.
    log.Clear();
    VestrelCallbacks::InvokeEvent(CallbackType::OnConsentResulted, AuthorizationStatus::Denied);
    EXPECT_TRUE(log.entries().empty());

    // Starts at a value other than the one sent, so the check below passes only if the listener
    // ran and the variant held the status.
    AuthorizationStatus got = AuthorizationStatus::NotDetermined;
    VestrelCallbacks::Add(CallbackType::OnConsentResulted,
                          [&](const CallbackArgument& a) { got = std::get<AuthorizationStatus>(a); });
    VestrelCallbacks::InvokeEvent(CallbackType::OnConsentResulted, AuthorizationStatus::Denied);
    EXPECT_EQ(got, AuthorizationStatus::Denied);
    EXPECT_TRUE(log.Contains("Invoking event: OnConsentResulted. Param: Denied"));
    VestrelCallbacks::Add(CallbackType::OnGDPRStateChanged, [](const CallbackArgument&) {});
    // A bool argument is logged as True with a capital, and the enum above by its name, so log
    // searches must use those spellings.
    VestrelCallbacks::InvokeEvent(CallbackType::OnGDPRStateChanged, true);
    EXPECT_TRUE(log.Contains("Invoking event: OnGDPRStateChanged. Param: True"));

    // The message is inspected as well as the type, hence a try block: the exception has to name
    // the eventType argument.
    try {
        VestrelCallbacks::InvokeEvent(static_cast<CallbackType>(9));
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("eventType"), std::string::npos);
    }
    // An exception thrown by a listener is not swallowed; it reaches whoever invoked the event.
    VestrelCallbacks::Add(CallbackType::OnSessionEnded, [](const CallbackArgument&) { throw std::runtime_error("x"); });
    EXPECT_THROW(VestrelCallbacks::InvokeEvent(CallbackType::OnSessionEnded), std::runtime_error);
}

}  // namespace
