/*
 * Exercises the bridge to Android classes on a machine that has none, first with nothing
 * registered and then with fake objects. Calls go by class or object and method name, and give a
 * result holding either a value or an error text. The bridge logs the calls whether or not they
 * succeed, so tests can check the arguments as JSON.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AndroidBridge.h"
#include "tests/engine/platform/PlatformFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

using BridgeTest = PlatformTest;

TEST_F(BridgeTest, OnLinuxNoClassIsFoundAndEveryCallIsRecorded) {
    AndroidBridge& bridge = platform.bridge();
    EXPECT_FALSE(bridge.HasClass("com.example.ads.AdSettings"));
    // The argument list holds one item, an empty string list, which is why the log below shows an
    // array inside an array.
    BridgeResult result =
        bridge.CallStatic("com.example.ads.AdSettings", "setDataProcessingOptions", {std::vector<std::string>{}});
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("com.example.ads.AdSettings"), std::string::npos);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(result.value));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(bridge.currentActivity()));
    // The failed call left an empty value, and calling a method on that fails too instead of
    // crashing.
    EXPECT_FALSE(bridge.Call(result.value, "anything").ok());

    // HasClass is logged as "FindClass", while reading the current activity leaves no entry.
    EXPECT_EQ(bridge.calls().names(), (std::vector<std::string>{"FindClass", "CallStatic", "Call"}));
    EXPECT_EQ(bridge.calls().Last("CallStatic")->parameters, Json({{"class", "com.example.ads.AdSettings"},
                                                                   {"method", "setDataProcessingOptions"},
                                                                   {"args", Json::array({Json::array()})}}));
}

TEST_F(BridgeTest, AFakeClassAnswersStaticMethodsAndTheObjectsItReturns) {
    AndroidBridge& bridge = platform.bridge();
    auto activity = std::make_shared<FakeAndroidObject>();
    auto utils = std::make_shared<FakeAndroidObject>();
    utils->Returns("getBundleVersion", std::string("57"));
    std::vector<BridgeValue> createArgs;
    auto cls = std::make_shared<FakeAndroidObject>();
    // Copies the arguments out so the test can check that the very same activity object reached
    // the fake.
    cls->OnCall("create", [&](const BridgeArgs& args) {
        createArgs = args;
        return BridgeValue{utils};
    });
    bridge.RegisterClass("com.example.sdk.ApplicationUtils", cls);
    bridge.SetCurrentActivity(activity);

    EXPECT_TRUE(bridge.HasClass("com.example.sdk.ApplicationUtils"));
    BridgeResult made = bridge.CallStatic("com.example.sdk.ApplicationUtils", "create", {bridge.currentActivity()});
    ASSERT_TRUE(made.ok());
    ASSERT_EQ(createArgs.size(), 1u);
    EXPECT_EQ(std::get<std::shared_ptr<AndroidObject>>(createArgs[0]), activity);
    EXPECT_EQ(bridge.Call(made.value, "getBundleVersion").text(), "57");

    // The class is registered but has no answer for this method, so the error names the method.
    BridgeResult missing = bridge.CallStatic("com.example.sdk.ApplicationUtils", "destroy");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("destroy"), std::string::npos);
    // An object has no JSON form, so the log holds a placeholder in its place.
    EXPECT_EQ(bridge.calls().Named("CallStatic")[0].parameters["args"], Json::array({"<object>"}));
}

}  // namespace
