/*
 * Checks the identifiers, digests and facts about device and app that the platform layer supplies,
 * and the delivery of native messages to game objects. Generated ids are tested by their format
 * and by the parts that can be predicted, since the rest is random. Device and app values start
 * from defaults and change when a settings file is loaded into the running platform. Messages sent
 * from another thread wait for the next frame before they reach a component.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Hmac.h"
#include "engine/platform/NativeMessages.h"
#include "engine/platform/Ulid.h"
#include "engine/platform/Uuid.h"
#include "tests/engine/platform/PlatformFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

TEST(HmacTest, KnownDigests) {
    EXPECT_EQ(Hmac::Sha256Hex("key", "The quick brown fox jumps over the lazy dog"),
              "f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8");
    EXPECT_EQ(Hmac::Sha256Hex("", ""), "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

using IdentifierTest = PlatformTest;

TEST_F(IdentifierTest, UlidCarriesTheEngineClockInCrockfordDigits) {
    Clock::SetUtcNow(SystemTime(std::chrono::milliseconds(1700000000123)));
    std::string ulid = Ulid::New();
    ASSERT_EQ(ulid.size(), 26u);
    // Crockford's alphabet leaves out I, L, O and U, which explains the gaps in the ranges.
    EXPECT_TRUE(std::regex_match(ulid, std::regex("[0-9A-HJKMNP-TV-Z]{26}"))) << ulid;
    EXPECT_EQ(Ulid::DecodeTime(ulid), 1700000000123);
    // Ten bytes are 80 bits, or sixteen digits of five bits. With every bit set each digit is Z,
    // and a time of 0 fills the first ten digits with 0.
    const uint8_t ones[10] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(Ulid::Make(0, ones), "0000000000ZZZZZZZZZZZZZZZZ");
}

TEST(UlidTest, TwoEnginesWithTheSameSeedAndClockGiveDifferentIds) {
    std::string ids[2];
    for (auto& id : ids) {
        Engine engine;
        Clock::SetUtcNow(SystemTime(std::chrono::milliseconds(1700000000000)));
        id = Ulid::New();
    }
    EXPECT_NE(ids[0], ids[1]);
    // The first ten digits hold the time and match, so the difference must lie in the random part.
    // That part therefore cannot depend on engine state that two fresh engines share.
    EXPECT_EQ(ids[0].substr(0, 10), ids[1].substr(0, 10));
}

TEST(UuidTest, VersionFourInEitherCase) {
    std::string lower = Uuid::New();
    EXPECT_TRUE(
        std::regex_match(lower, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << lower;
    std::string upper = Uuid::New(true);
    EXPECT_TRUE(
        std::regex_match(upper, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")))
        << upper;
    EXPECT_NE(Uuid::New(), Uuid::New());
}

TEST_F(IdentifierTest, DeviceFactsComeFromTheFileWithMachineDefaults) {
    DeviceInfo& device = platform.device();
    EXPECT_FALSE(device.processorType().empty());
    EXPECT_GT(device.systemMemorySize(), 0);
    EXPECT_EQ(device.systemLanguage(), 10);
    WriteText(folder.path() / "other.json",
              R"({"app": {"identifier": "com.example.game"},
                  "device": {"processorType": "ARMv8", "systemMemorySize": 3072, "systemLanguage": 37}})");
    // Loading replaces the values in place: the device reference taken earlier reports the new
    // ones without being fetched again.
    ASSERT_TRUE(platform.LoadSettings(folder.path() / "other.json"));
    EXPECT_EQ(device.processorType(), "ARMv8");
    EXPECT_EQ(device.systemMemorySize(), 3072);
    EXPECT_EQ(device.systemLanguage(), 37);
    EXPECT_EQ(platform.app().identifier(), "com.example.game");
}

struct Receiver : Behaviour, NativeMessageReceiver {
    std::vector<std::string> got;
    bool ReceiveNativeMessage(std::string_view handler, const std::string& text) override {
        // Returning false says that the message was not handled, which ends in the warning checked
        // below.
        if (handler != "OnPing") return false;
        got.push_back(text);
        return true;
    }
};

TEST_F(IdentifierTest, NativeMessagesFromAnotherThreadArriveAtTheNextPump) {
    NativeMessages::Current();
    auto* target = GameObject::Create("Target")->AddComponent<Receiver>();
    std::thread sender([] {
        NativeMessages::Send("Target", "OnPing", "a");
        NativeMessages::Send("Target", "OnMissing", "b");
        NativeMessages::Send("Nobody", "OnPing", "c");
    });
    // Joining first means all three messages have been sent, so the empty list shows that they
    // wait for the pump and not that the thread was slow.
    sender.join();
    EXPECT_TRUE(target->got.empty());
    Frame();
    EXPECT_EQ(target->got, std::vector<std::string>{"a"});
    // A known object without the handler and an unknown object are both logged with the names of
    // object and handler, and neither stops the others.
    EXPECT_EQ(log.Count("\"Target\" with a handler \"OnMissing\"", LogLevel::Warning), 1);
    EXPECT_EQ(log.Count("\"Nobody\" with a handler \"OnPing\"", LogLevel::Warning), 1);
}

}  // namespace

namespace {

TEST_F(IdentifierTest, CrashReportLowMemoryAndTheFullAttributionRecordFromTheFile) {
    WriteText(folder.path() / "more.json",
              R"({"app": {"lastCrashReport": {"timeUnixMs": 1700000000000, "text": "boom"}},
                  "attribution": {"attributionOnStart": {"adid": "a1", "costType": "cpi", "costCurrency": "EUR",
                                                         "costAmount": 0.5, "fbInstallReferrer": "fb"}}})");
    // No report exists by default, so callers must test for one before reading it.
    EXPECT_FALSE(platform.app().lastCrashReport());
    ASSERT_TRUE(platform.LoadSettings(folder.path() / "more.json"));
    ASSERT_TRUE(platform.app().lastCrashReport());
    EXPECT_EQ(platform.app().lastCrashReport()->timeUnixMs, 1700000000000);
    EXPECT_EQ(platform.app().lastCrashReport()->text, "boom");
    const auto& info = *platform.settings().attribution.attributionOnStart;
    EXPECT_EQ(info.adid, "a1");
    EXPECT_EQ(info.costAmount, 0.5);
    EXPECT_EQ(info.fbInstallReferrer, "fb");
    int notices = 0;
    platform.app().onLowMemory.Attach([&] { ++notices; });
    // Runs the attached handlers before it returns; no frame is needed for the count to change.
    platform.app().NotifyLowMemory();
    EXPECT_EQ(notices, 1);
}

}  // namespace
