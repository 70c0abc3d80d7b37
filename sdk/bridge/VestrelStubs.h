/*
 * Lets code written against VestrelPlugin run where there is no native side. VestrelStubBase gives
 * the answers that are the same in both wrappers, and each wrapper overrides the dialogs, the
 * request call and the install time for itself. The editor wrapper keeps its latest debug text as
 * state and reports a fixed install time; the web wrapper declares no field of its own.
 */
#pragma once
// The bridge without a device: the editor stub builds a debug text for each call, the web stub
// warns that the call does nothing there. Neither sends nor shows anything.
#include <initializer_list>
#include <string>

#include "sdk/bridge/VestrelPlugin.h"

namespace Vestrel {

// Shared answers of the two stubs.
class VestrelStubBase : public VestrelPlugin {
public:
    std::string GetSdkVersion() override;
    std::string GetAppVersion() override;
    std::string GetAppBuildNumber() override { return "0"; }
    std::string GetLocale() override;
    // The core turns this name into an AuthorizationStatus at start-up and asks for tracking
    // permission on NotDetermined if the consent flow is active, so the text has to stay a name
    // that ToEnum knows.
    std::string GetConsentStatus() override { return "NotDetermined"; }
    std::string GetAdvertisementId() override { return {}; }
    void RequestPermissionForAppTracking() override;
    int GetMemoryUsage() override;
    int GetMemoryUsagePercentage() override;
};

class VestrelEditorWrapper final : public VestrelStubBase {
public:
    static constexpr const char* EditorModeMessage = "Vestrel Editor Mode";

    // "Vestrel Editor Mode" and the texts, one a line.
    static std::string DebugEditor(std::initializer_list<std::string> texts);

    void Initialize() override;
    std::string TestBridge(const std::string& arg) override;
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
    // A fixed 0 with no file behind it, unlike the web wrapper, which stores the time of its first
    // start.
    int64_t GetFirstInstallTime() override { return 0; }

    // The last debug text built (tests).
    const std::string& lastDebugText() const { return _lastDebugText; }

private:
    // The texts are copies that live only as long as the call, so no view or pointer into the list
    // may be kept; what has to outlast it belongs in _lastDebugText.
    void Debug(std::initializer_list<std::string> texts);
    // lastDebugText() hands out a reference to this, so a caller that compares the texts of two
    // calls has to copy the first.
    std::string _lastDebugText;
};

class VestrelWebGLWrapper final : public VestrelStubBase {
public:
    void Initialize() override;
    std::string TestBridge(const std::string& arg) override;
    void NativeRequest(const std::string&, const std::string&, const std::string&, const std::string&,
                       const std::string&, int) override;
    void ShowAlert(const std::string&, const std::string&) override;
    void ShowForceUpdate(const std::string&, const std::string&) override;
    void ShowNetworkOfflineView(const std::string&, const std::string&) override;
    void ShowBlockedPopupView(const std::string&, const std::string&, const std::string&, const std::string&) override;
    void ShowPopupView(PopupType, const std::string&, const std::string&, const std::string&, const std::string&,
                       const std::string&, const std::string&, const std::string&, const std::string&,
                       const std::string&) override;
    int64_t GetFirstInstallTime() override;
};

}  // namespace Vestrel
