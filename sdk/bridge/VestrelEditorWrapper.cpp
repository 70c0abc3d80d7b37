/*
 * Stands in for the native side in the editor by turning calls into text. Requests and dialogs go
 * through Debug, which builds the text with DebugEditor, remembers it and logs it. Nothing is sent
 * or shown, and no result message follows a request.
 */
#include "sdk/bridge/VestrelEditorWrapper.h"

#include "sdk/state/VestrelLogger.h"

namespace Vestrel {

// Each text gets a line break before it, so {"ShowAlert", "Hi", "Bye"} gives four lines, the mode
// message first. An empty text still takes up a line.
std::string VestrelEditorWrapper::DebugEditor(std::initializer_list<std::string> texts) {
    std::string text = EditorModeMessage;
    for (const auto& t : texts) text += "\n" + t;
    return text;
}

void VestrelEditorWrapper::Debug(std::initializer_list<std::string> texts) {
    // Remembered before logging; each call overwrites the text of the one before.
    _lastDebugText = DebugEditor(texts);
    VestrelLogger::Log(_lastDebugText);
}

void VestrelEditorWrapper::Initialize() { VestrelLogger::Log("Vestrel initialized on Vestrel Editor Mode."); }

std::string VestrelEditorWrapper::TestBridge(const std::string& arg) {
    // Answers the text to the caller and remembers it, but unlike Debug does not log it.
    _lastDebugText = DebugEditor({"TestBridge", arg});
    return _lastDebugText;
}

// The request's body and signature stay out of the debug text.
void VestrelEditorWrapper::NativeRequest(const std::string& method, const std::string& url, const std::string&,
                                         const std::string&, const std::string&, int) {
    Debug({"NativeRequest", method, url});
}

void VestrelEditorWrapper::ShowAlert(const std::string& title, const std::string& message) {
    Debug({"ShowAlert", title, message});
}

void VestrelEditorWrapper::ShowForceUpdate(const std::string& title, const std::string& message) {
    Debug({"ShowForceUpdate", title, message});
}

void VestrelEditorWrapper::ShowNetworkOfflineView(const std::string& content, const std::string& buttonTitle) {
    Debug({"ShowNetworkOfflineView", content, buttonTitle});
}

void VestrelEditorWrapper::ShowBlockedPopupView(const std::string& title, const std::string& content,
                                                const std::string& warningContent, const std::string& buttonTitle) {
    Debug({"ShowBlockedPopupView", title, content, warningContent, buttonTitle});
}

// The popup type and the policy, terms and data request texts are left out of the debug text.
void VestrelEditorWrapper::ShowPopupView(PopupType, const std::string& title, const std::string& content,
                                         const std::string& buttonTitle, const std::string&, const std::string&,
                                         const std::string&, const std::string&, const std::string&,
                                         const std::string&) {
    Debug({"ShowPopupView", title, content, buttonTitle});
}

}  // namespace Vestrel
