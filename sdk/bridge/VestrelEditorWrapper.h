/*
 * Declares the stub that answers bridge calls with text instead of device work. It adds the
 * request, dialog and test calls to the shared answers of VestrelStubBase, and keeps the latest
 * text so that it can be read after the call.
 */
#pragma once
// The editor stub: builds a debug text for each call.
#include <initializer_list>
#include <string>

#include "sdk/bridge/VestrelStubBase.h"

namespace Vestrel {

class VestrelEditorWrapper final : public VestrelStubBase {
public:
    // The first line of every text that DebugEditor builds.
    static constexpr const char* EditorModeMessage = "Vestrel Editor Mode";

    // "Vestrel Editor Mode" and the texts, one a line.
    static std::string DebugEditor(std::initializer_list<std::string> texts);

    void Initialize() override;
    std::string TestBridge(const std::string& arg) override;
    // Takes the full argument list of the interface, but only the method and the address reach the
    // debug text.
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
    // No install time is kept here, so the answer is a plain 0, the same value the other
    // implementations give when they have none.
    int64_t GetFirstInstallTime() override { return 0; }

    // The last debug text built (tests).
    const std::string& lastDebugText() const { return _lastDebugText; }

private:
    void Debug(std::initializer_list<std::string> texts);
    // Empty until the first call that builds a text; Initialize logs a message but does not set
    // it.
    std::string _lastDebugText;
};

}  // namespace Vestrel
