/*
 * Runs the plugin operations against the implementations of VestrelPlugin and checks what comes
 * back and what crosses the bridge. AllOperations() turns the plugin interface into a list of
 * named calls with text answers, which is run on the Android wrapper once with no controller class
 * and once with a scripted fake. Further tests drive the editor and web stubs directly, and the
 * desktop controller through the same Android wrapper. The controller class has to be registered
 * before wrapper.Initialize(), because that is where the wrapper looks it up. The bridge's call
 * record is the shared evidence, so its counts are read before and after an operation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/AndroidObject.h"
#include "engine/platform/PlatformSystem.h"
#include "sdk/bridge/VestrelAndroidWrapper.h"
#include "sdk/bridge/VestrelDesktopController.h"
#include "sdk/bridge/VestrelEditorWrapper.h"
#include "sdk/bridge/VestrelWebGLWrapper.h"
#include "tests/sdk/SdkFixture.h"

using namespace Vestrel;
using namespace Vestrel::testing;
using engine::BridgeArgs;
using engine::BridgeValue;

namespace {

// googletest builds a new fixture for each test, so the wrapper starts without a controller. The
// SdkTest base is constructed before these members, which lets the bridge reference bind to the
// platform system that is current by then.
struct BridgeTest : SdkTest {
    engine::AndroidBridge& bridge = engine::PlatformSystem::Current().bridge();
    VestrelAndroidWrapper wrapper;

    // Counts records named "Call", the ones made on a controller object. The static "create" call
    // is recorded under "CallStatic", so initialising the wrapper does not disturb the number.
    size_t InstanceCalls() const { return bridge.calls().Count("Call"); }
};

// Each operation's answer rendered as text, so one table covers all of them.
struct Operation {
    const char* name;
    // Runs the operation with fixed arguments. The table in the controller test repeats those
    // arguments, so a change here needs the same change there.
    std::function<std::string(VestrelPlugin&)> run;
};

// The order of this list matters: the controller test pairs it by index with its own table.
// Operations without a result are wrapped by none(), which runs them and answers "-", a text that
// cannot be confused with an empty answer.
std::vector<Operation> AllOperations() {
    auto none = [](std::function<void(VestrelPlugin&)> f) {
        return [f](VestrelPlugin& p) {
            f(p);
            return std::string("-");
        };
    };
    return {
        {"TestBridge", [](VestrelPlugin& p) { return p.TestBridge("hi"); }},
        {"GetSdkVersion", [](VestrelPlugin& p) { return p.GetSdkVersion(); }},
        {"GetAppVersion", [](VestrelPlugin& p) { return p.GetAppVersion(); }},
        {"GetAppBuildNumber", [](VestrelPlugin& p) { return p.GetAppBuildNumber(); }},
        {"GetLocale", [](VestrelPlugin& p) { return p.GetLocale(); }},
        {"GetConsentStatus", [](VestrelPlugin& p) { return p.GetConsentStatus(); }},
        {"GetAdvertisementId", [](VestrelPlugin& p) { return p.GetAdvertisementId(); }},
        {"RequestPermissionForAppTracking", none([](VestrelPlugin& p) { p.RequestPermissionForAppTracking(); })},
        {"NativeRequest", none([](VestrelPlugin& p) { p.NativeRequest("POST", "u", "b", "id", "sig", 3); })},
        {"ShowAlert", none([](VestrelPlugin& p) { p.ShowAlert("t", "m"); })},
        {"ShowForceUpdate", none([](VestrelPlugin& p) { p.ShowForceUpdate("t", "m"); })},
        {"ShowNetworkOfflineView", none([](VestrelPlugin& p) { p.ShowNetworkOfflineView("c", "b"); })},
        {"ShowBlockedPopupView", none([](VestrelPlugin& p) { p.ShowBlockedPopupView("t", "c", "w", "b"); })},
        {"ShowPopupView", none([](VestrelPlugin& p) {
             // Nine different digits make a swapped or dropped text show up in the recorded
             // arguments.
             p.ShowPopupView(PopupType::Content, "1", "2", "3", "4", "5", "6", "7", "8", "9");
         })},
        {"GetMemoryUsage", [](VestrelPlugin& p) { return std::to_string(p.GetMemoryUsage()); }},
        {"GetMemoryUsagePercentage", [](VestrelPlugin& p) { return std::to_string(p.GetMemoryUsagePercentage()); }},
        {"GetFirstInstallTime", [](VestrelPlugin& p) { return std::to_string(p.GetFirstInstallTime()); }},
    };
}

// No class is registered here, so Initialize() logs the Java exception and goes on without a
// controller. Each answer must then be a fixed fallback, such as "1" for both memory figures and
// "0" for the install time, and nothing may throw.
TEST_F(BridgeTest, WithoutAControllerEveryOperationFallsBack) {
    wrapper.Initialize();
    EXPECT_TRUE(log.Contains("ClassNotFoundException: com.zorvstudio.vestrelsdk.VestrelController"));
    EXPECT_FALSE(wrapper.hasController());
    // Holds just the operations that return something. Those answering "-" are run too, but are
    // judged by the call count and the log after the loop.
    std::map<std::string, std::string> expected = {
        {"TestBridge", ""},           {"GetSdkVersion", "0.0.2"}, {"GetAppVersion", ""},
        {"GetAppBuildNumber", ""},    {"GetLocale", ""},          {"GetConsentStatus", "NotDetermined"},
        {"GetAdvertisementId", ""},   {"GetMemoryUsage", "1"},    {"GetMemoryUsagePercentage", "1"},
        {"GetFirstInstallTime", "0"},
    };
    for (const auto& op : AllOperations()) {
        std::string got = op.run(wrapper);
        if (expected.count(op.name)) {
            EXPECT_EQ(got, expected[op.name]) << op.name;
        }
    }
    EXPECT_EQ(InstanceCalls(), 0u);  // no request or dialog reaches anything
    EXPECT_TRUE(log.Contains("[VestrelSDK]<ATT> App Tracking Transparency is only supported for iOS platform."));
}

// Scripts a value for the Java methods in use, then checks three things per operation: the answer,
// that exactly one instance call was made or none at all, and the method name and arguments of
// that call.
TEST_F(BridgeTest, WithAControllerEachOperationMakesItsNamedCall) {
    auto controller = std::make_shared<engine::FakeAndroidObject>();
    auto cls = std::make_shared<engine::FakeAndroidObject>();
    // The cast to the base pointer type makes the value hold an engine::AndroidObject, the type
    // under which the bridge handles objects, and not a pointer to the fake.
    cls->Returns("create", BridgeValue{std::static_pointer_cast<engine::AndroidObject>(controller)});
    controller->Returns("testBridge", std::string("echo"))
        .Returns("getAppVersion", std::string("1.2.3"))
        .Returns("getAppBuildNumber", std::string("45"))
        .Returns("getLocale", std::string("TR"))
        .Returns("getGaId", std::string("gaid-1"))
        .Returns("getMemoryUsage", int32_t{300})
        .Returns("getMemoryUsagePercentage", int32_t{12})
        .Returns("getFirstInstallTime", int64_t{1690000000000});
    // Methods without a result are scripted with an empty value, so the fake knows them as well.
    for (const char* m : {"nativeRequest", "showAlert", "showForceUpdate", "showNetworkOfflineView",
                          "showBlockedPopupView", "showPopupView"})
        controller->Returns(m, BridgeValue{});
    bridge.RegisterClass(VestrelAndroidWrapper::JavaObjectName, cls);
    wrapper.Initialize();
    EXPECT_TRUE(log.Contains("Android native plugin initialized."));

    struct Expect {
        const char* op;
        const char* answer;
        const char* method;  // nullptr: no native call
        engine::Json args;
    };
    // Rows follow the order of AllOperations(). The consent row expects getGaId: the status is
    // worked out from the advertising id and has no Java method of its own.
    std::vector<Expect> table = {
        {"TestBridge", "echo", "testBridge", {"hi"}},
        {"GetSdkVersion", "0.0.2", nullptr, {}},
        {"GetAppVersion", "1.2.3", "getAppVersion", engine::Json::array()},
        {"GetAppBuildNumber", "45", "getAppBuildNumber", engine::Json::array()},
        {"GetLocale", "TR", "getLocale", engine::Json::array()},
        {"GetConsentStatus", "Authorized", "getGaId", engine::Json::array()},
        {"GetAdvertisementId", "gaid-1", "getGaId", engine::Json::array()},
        {"RequestPermissionForAppTracking", "-", nullptr, {}},
        {"NativeRequest", "-", "nativeRequest", {"POST", "u", "b", "id", "sig", 3}},
        {"ShowAlert", "-", "showAlert", {"t", "m"}},
        {"ShowForceUpdate", "-", "showForceUpdate", {"t", "m"}},
        {"ShowNetworkOfflineView", "-", "showNetworkOfflineView", {"c", "b"}},
        {"ShowBlockedPopupView", "-", "showBlockedPopupView", {"t", "c", "w", "b"}},
        {"ShowPopupView", "-", "showPopupView", {"CONTENT", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"GetMemoryUsage", "300", "getMemoryUsage", engine::Json::array()},
        {"GetMemoryUsagePercentage", "12", "getMemoryUsagePercentage", engine::Json::array()},
        {"GetFirstInstallTime", "1690000000000", "getFirstInstallTime", engine::Json::array()},
    };
    auto ops = AllOperations();
    // Fatal on purpose, since the loop indexes both lists with one counter and would read past the
    // shorter one.
    ASSERT_EQ(ops.size(), table.size());
    for (size_t i = 0; i < ops.size(); ++i) {
        // Taken anew for each row, so the check is about this operation alone and not about the
        // running total.
        size_t before = InstanceCalls();
        EXPECT_EQ(ops[i].run(wrapper), table[i].answer) << table[i].op;
        if (!table[i].method) {
            EXPECT_EQ(InstanceCalls(), before) << table[i].op;
            continue;
        }
        // Stops the test if the call is absent, because the lines below would otherwise look at
        // the call of an earlier row.
        ASSERT_EQ(InstanceCalls(), before + 1) << table[i].op;
        auto call = bridge.calls().Last("Call");
        EXPECT_EQ(call->parameters["method"], table[i].method);
        EXPECT_EQ(call->parameters["args"], table[i].args) << table[i].op;
    }
    // The try count crosses as a 32-bit integer.
    controller->OnCall("nativeRequest", [](const BridgeArgs& args) {
        EXPECT_TRUE(std::holds_alternative<int32_t>(args.at(5)));
        return BridgeValue{};
    });
    wrapper.NativeRequest("GET", "u", "", "id", "sig", 2);

    // An empty advertising id counts as no consent given yet, while "gaid-1" in the table gave
    // "Authorized".
    controller->Returns("getGaId", std::string());
    EXPECT_EQ(wrapper.GetConsentStatus(), "NotDetermined");
}

// The editor stub joins its mode title, the operation name and the arguments with line breaks.
// TestBridge returns that text, whereas ShowAlert returns nothing and leaves it in
// lastDebugText().
TEST_F(BridgeTest, EditorStubBuildsDebugTexts) {
    VestrelEditorWrapper editor;
    editor.Initialize();
    EXPECT_TRUE(log.Contains("Vestrel initialized on Vestrel Editor Mode."));
    EXPECT_EQ(editor.TestBridge("arg"), "Vestrel Editor Mode\nTestBridge\narg");
    editor.ShowAlert("T", "M");
    EXPECT_EQ(editor.lastDebugText(), "Vestrel Editor Mode\nShowAlert\nT\nM");
    EXPECT_EQ(editor.GetAppBuildNumber(), "0");
    EXPECT_EQ(editor.GetLocale(), "EN");
    EXPECT_EQ(editor.GetConsentStatus(), "NotDetermined");
    EXPECT_EQ(editor.GetFirstInstallTime(), 0);
}

// The first Initialize() stores the current time in a file and later ones must leave it alone.
// Reading goes back to the file each time, which is why damaging it afterwards changes the answer.
TEST_F(BridgeTest, WebStubWritesTheInstallTimeOnce) {
    engine::Clock::SetUtcNow(engine::SystemTime(std::chrono::milliseconds(1700000000000)));
    VestrelWebGLWrapper web;
    web.Initialize();
    EXPECT_EQ(ReadText(SdkFile("FirstInstallTime.dat")), "1700000000000");
    // Ten seconds make a second write visible: the file would then hold 1700000010000.
    engine::Clock::Advance(std::chrono::seconds(10));
    web.Initialize();
    EXPECT_EQ(web.GetFirstInstallTime(), 1700000000000);
    web.ShowAlert("a", "b");
    EXPECT_TRUE(log.Contains("No-Opt on WebGL"));
    // Text that is not a number yields 0 and an error in the log, not an exception.
    WriteText(SdkFile("FirstInstallTime.dat"), "garbage");
    EXPECT_EQ(web.GetFirstInstallTime(), 0);
    EXPECT_GE(log.CountLevel(engine::LogLevel::Error), 1);
}

// Follows the whole path from a platform settings file through the desktop controller to the
// wrapper's answers. The settings name no build number, so that one comes back as "0", and the
// language value 37 comes back as "TR".
TEST_F(BridgeTest, DesktopControllerAnswersFromThePlatform) {
    WriteText(folder.path() / "p.json",
              R"({"app": {"version": "2.4.0"}, "device": {"systemLanguage": 37},
                  "attribution": {"advertisingId": "ad-42"}})");
    ASSERT_TRUE(engine::PlatformSystem::Current().LoadSettings(folder.path() / "p.json"));
    engine::Clock::SetUtcNow(engine::SystemTime(std::chrono::milliseconds(1700000000000)));
    // Registering comes before Initialize() so that the wrapper finds a controller. The returned
    // pointer is kept to read the dialogs that were asked for.
    auto desktop = VestrelDesktopController::Register();
    wrapper.Initialize();
    ASSERT_TRUE(wrapper.hasController());
    EXPECT_EQ(wrapper.GetAppVersion(), "2.4.0");
    EXPECT_EQ(wrapper.GetAppBuildNumber(), "0");
    EXPECT_EQ(wrapper.GetLocale(), "TR");
    EXPECT_EQ(wrapper.GetAdvertisementId(), "ad-42");
    EXPECT_EQ(wrapper.GetConsentStatus(), "Authorized");
    // Must be above 1, since 1 is also what the wrapper answers without a controller and would
    // prove nothing.
    EXPECT_GT(wrapper.GetMemoryUsage(), 1);
    int percent = wrapper.GetMemoryUsagePercentage();
    EXPECT_GT(percent, 0);
    EXPECT_LE(percent, 100);
    EXPECT_EQ(wrapper.GetFirstInstallTime(), 1700000000000);
    // An hour passes to show that the install time is remembered and not read from the clock on
    // each request.
    engine::Clock::Advance(std::chrono::hours(1));
    EXPECT_EQ(wrapper.GetFirstInstallTime(), 1700000000000);
    wrapper.ShowForceUpdate("Update", "Now");
    wrapper.ShowPopupView(PopupType::Content, "1", "2", "3", "4", "5", "6", "7", "8", "9");
    ASSERT_EQ(desktop->dialogs().Count("showForceUpdate"), 1u);
    // The dialog record keeps its texts in argument order. For a popup the type's name comes
    // first, ahead of the nine texts.
    EXPECT_EQ(desktop->dialogs().Last("showForceUpdate")->parameters["texts"], engine::Json({"Update", "Now"}));
    EXPECT_EQ(desktop->dialogs().Last("showPopupView")->parameters["texts"][0], "CONTENT");
    EXPECT_TRUE(log.Contains("Native dialog showForceUpdate"));
}

}  // namespace
