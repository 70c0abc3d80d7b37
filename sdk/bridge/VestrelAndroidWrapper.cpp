/*
 * Carries SDK calls by method name over the engine's bridge to the controller object that
 * Initialize creates and keeps. Until Initialize has succeeded, text calls answer an empty string,
 * void calls do nothing and number calls answer a fixed fallback. NativeRequest differs: without a
 * controller it sends the failure message itself, so the request is still accounted for. The names
 * and the argument order are a contract with the receiving side, which on the desktop is
 * VestrelDesktopController::Call.
 */
#include "sdk/bridge/VestrelAndroidWrapper.h"

#include "engine/platform/AndroidBridge.h"
#include "engine/platform/NativeMessages.h"
#include "engine/platform/PlatformSystem.h"
#include "sdk/data/Request.h"
#include "sdk/state/VestrelLogger.h"
#include "sdk/state/VestrelManifest.h"
#include "sdk/utils/EnumExtensions.h"

namespace Vestrel {
namespace {

engine::AndroidBridge& Bridge() { return engine::PlatformSystem::Current().bridge(); }

// Takes either integer width, since the answering side chooses it: the desktop part sends memory
// figures as int32 and the install time as int64. A failed call, or a value of another type such
// as text, gives the fallback.
template <typename T>
T NumberOr(const engine::BridgeResult& result, T fallback) {
    if (!result.ok()) return fallback;
    if (const auto* v = std::get_if<int32_t>(&result.value)) return static_cast<T>(*v);
    if (const auto* v = std::get_if<int64_t>(&result.value)) return static_cast<T>(*v);
    return fallback;
}

}  // namespace

void VestrelAndroidWrapper::Initialize() {
    // The static "create" gets the current activity and must answer an object; that object
    // receives the later calls.
    auto made = Bridge().CallStatic(JavaObjectName, "create", {Bridge().currentActivity()});
    if (!made.ok() || !made.object()) {
        // A call can succeed and still bring no object, and then there is no error text to log,
        // hence the fixed one. Returning here leaves the controller member as it was.
        VestrelLogger::LogError(made.ok() ? "The native controller was not created." : made.error);
        return;
    }
    _vestrelController = made.object();
    VestrelLogger::Log("Android native plugin initialized.");
}

std::string VestrelAndroidWrapper::CallText(const char* method, engine::BridgeArgs args) {
    // An empty answer can therefore mean a missing controller as well as an empty text from the
    // native side.
    if (!_vestrelController) return {};
    return Bridge().Call(engine::BridgeValue{_vestrelController}, method, args).text();
}

void VestrelAndroidWrapper::CallVoid(const char* method, engine::BridgeArgs args) {
    if (!_vestrelController) return;
    Bridge().Call(engine::BridgeValue{_vestrelController}, method, args);
}

std::string VestrelAndroidWrapper::TestBridge(const std::string& arg) { return CallText("testBridge", {arg}); }
std::string VestrelAndroidWrapper::GetSdkVersion() { return VestrelManifest::SdkVersion; }
std::string VestrelAndroidWrapper::GetAppVersion() { return CallText("getAppVersion"); }
std::string VestrelAndroidWrapper::GetAppBuildNumber() { return CallText("getAppBuildNumber"); }
std::string VestrelAndroidWrapper::GetLocale() { return CallText("getLocale"); }

// There is no consent call of its own here: the status is derived from the advertising id. Without
// a controller the id is empty, so the answer is "NotDetermined".
std::string VestrelAndroidWrapper::GetConsentStatus() {
    return GetAdvertisementId().empty() ? "NotDetermined" : "Authorized";
}

std::string VestrelAndroidWrapper::GetAdvertisementId() { return CallText("getGaId"); }

void VestrelAndroidWrapper::RequestPermissionForAppTracking() {
    VestrelLogger::LogWarning("App Tracking Transparency is only supported for iOS platform.", "ATT");
}

void VestrelAndroidWrapper::NativeRequest(const std::string& method, const std::string& url, const std::string& body,
                                          const std::string& appId, const std::string& authToken, int tryCount) {
    if (!_vestrelController) {
        // Handed back as failed rather than lost: it waits in the failed list and the queue file.
        if (!_noControllerLogged) {
            // Logged once per wrapper, because every request made without a controller comes
            // through here.
            _noControllerLogged = true;
            VestrelLogger::LogError("No native controller: requests are handed back as failed.");
        }
        // Status 0 with the network error flag set says that no HTTP answer was received. The try
        // count goes back unchanged.
        engine::NativeMessages::Send("Vestrel", "OnFailedRequest",
                                     Request::FailureReport(method, url, body, tryCount, 0, true));
        return;
    }
    // The receiver reads these by position, 0 to 5. The cast fixes the count's type as int32,
    // which the desktop part asks for by exact type; another type would be read there as 0.
    CallVoid("nativeRequest", {method, url, body, appId, authToken, static_cast<int32_t>(tryCount)});
}

void VestrelAndroidWrapper::ShowAlert(const std::string& title, const std::string& message) {
    CallVoid("showAlert", {title, message});
}

void VestrelAndroidWrapper::ShowForceUpdate(const std::string& title, const std::string& message) {
    CallVoid("showForceUpdate", {title, message});
}

// The native part runs on our main thread, so the interface-thread hop is a direct call.
void VestrelAndroidWrapper::ShowNetworkOfflineView(const std::string& content, const std::string& buttonTitle) {
    CallVoid("showNetworkOfflineView", {content, buttonTitle});
}

void VestrelAndroidWrapper::ShowBlockedPopupView(const std::string& title, const std::string& content,
                                                 const std::string& warningContent, const std::string& buttonTitle) {
    CallVoid("showBlockedPopupView", {title, content, warningContent, buttonTitle});
}

void VestrelAndroidWrapper::ShowPopupView(PopupType popupType, const std::string& title, const std::string& content,
                                          const std::string& buttonTitle, const std::string& privacyPolicyText,
                                          const std::string& privacyPolicyUrl, const std::string& termsOfServiceText,
                                          const std::string& termsOfServiceUrl, const std::string& dataRequestText,
                                          const std::string& dataRequestUrl) {
    // The popup type crosses the bridge as upper-case text in first place, and the nine texts
    // follow in the order of the parameters.
    CallVoid("showPopupView",
             {ToUpperString(popupType), title, content, buttonTitle, privacyPolicyText, privacyPolicyUrl,
              termsOfServiceText, termsOfServiceUrl, dataRequestText, dataRequestUrl});
}

int VestrelAndroidWrapper::GetMemoryUsage() {
    // The fallback is 1, not 0, both here and when the call fails, and the percentage below does
    // the same.
    if (!_vestrelController) return 1;
    return NumberOr(Bridge().Call(engine::BridgeValue{_vestrelController}, "getMemoryUsage"), 1);
}

int VestrelAndroidWrapper::GetMemoryUsagePercentage() {
    if (!_vestrelController) return 1;
    return NumberOr(Bridge().Call(engine::BridgeValue{_vestrelController}, "getMemoryUsagePercentage"), 1);
}

int64_t VestrelAndroidWrapper::GetFirstInstallTime() {
    if (!_vestrelController) return 0;
    // The type is spelled out because a plain 0 would make T an int, and a millisecond time such
    // as 1700000000000 does not fit in 32 bits.
    return NumberOr<int64_t>(Bridge().Call(engine::BridgeValue{_vestrelController}, "getFirstInstallTime"), 0);
}

}  // namespace Vestrel
