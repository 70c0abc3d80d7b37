/*
 * Declares the bridge implementation that forwards to a native controller held by shared pointer.
 * Initialize obtains the controller by class name, and the private helpers then pass method names
 * and arguments to it. The public methods depend on that one pointer for their native answers, so
 * Initialize has to run before them.
 */
#pragma once
// The bridge to the SDK's native Android part, the class "com.zorvstudio.vestrelsdk.VestrelController",
// through the engine's AndroidBridge. With no controller (no class, which is Linux's default unless
// the desktop part is registered) every operation answers its fallback.
#include <memory>

#include "engine/platform/AndroidObject.h"
#include "sdk/bridge/VestrelPlugin.h"

namespace Vestrel {

class VestrelAndroidWrapper final : public VestrelPlugin {
public:
    // The desktop part registers itself under this same constant, which is how Initialize finds
    // it. Changing it affects both sides.
    static constexpr const char* JavaObjectName = "com.zorvstudio.vestrelsdk.VestrelController";

    void Initialize() override;
    std::string TestBridge(const std::string& arg) override;
    std::string GetSdkVersion() override;
    std::string GetAppVersion() override;
    std::string GetAppBuildNumber() override;
    std::string GetLocale() override;
    std::string GetConsentStatus() override;
    std::string GetAdvertisementId() override;
    void RequestPermissionForAppTracking() override;
    void NativeRequest(const std::string& method, const std::string& url, const std::string& body,
                       const std::string& appId, const std::string& authToken, int tryCount) override;
    void ShowAlert(const std::string& title, const std::string& message) override;
    void ShowForceUpdate(const std::string& title, const std::string& message) override;
    void ShowNetworkOfflineView(const std::string& content, const std::string& buttonTitle) override;
    void ShowBlockedPopupView(const std::string& title, const std::string& content, const std::string& warningContent,
                              const std::string& buttonTitle) override;
    void ShowPopupView(PopupType popupType, const std::string& title, const std::string& content,
                       const std::string& buttonTitle, const std::string& privacyPolicyText,
                       const std::string& privacyPolicyUrl, const std::string& termsOfServiceText,
                       const std::string& termsOfServiceUrl, const std::string& dataRequestText,
                       const std::string& dataRequestUrl) override;
    int GetMemoryUsage() override;
    int GetMemoryUsagePercentage() override;
    int64_t GetFirstInstallTime() override;

    // False before Initialize and after a first Initialize that failed.
    bool hasController() const { return _vestrelController != nullptr; }

private:
    // These two hold the check for a missing controller for the text and void calls; the number
    // getters make the check themselves, as their fallbacks differ.
    std::string CallText(const char* method, engine::BridgeArgs args = {});
    void CallVoid(const char* method, engine::BridgeArgs args);

    // Shared ownership: on the desktop the object created is the registered controller itself, so
    // its other holders keep using the same one.
    std::shared_ptr<engine::AndroidObject> _vestrelController;
    // Set at the first request made without a controller and not cleared again, so the error is
    // logged once.
    bool _noControllerLogged = false;
};

}  // namespace Vestrel
