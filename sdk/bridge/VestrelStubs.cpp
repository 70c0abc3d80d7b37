/*
 * Holds the bridge answers for running without a device: the shared ones, the editor's debug texts
 * and the web's warnings. In the editor, calls flow through DebugEditor into one remembered text
 * and then to the log. On the web, requests and dialogs are dropped with a warning, and the
 * install time is the one real piece of work: Initialize writes it once and GetFirstInstallTime
 * reads it back.
 */
#include "sdk/bridge/VestrelStubs.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Strings.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PlatformSystem.h"
#include "sdk/core/VestrelManifest.h"
#include "sdk/diagnostics/DiagnosticUtils.h"
#include "sdk/files/FileUtils.h"
#include "sdk/utils/Utils.h"
#include "sdk/utils/VestrelLogger.h"

namespace Vestrel {
namespace {

// Shared by the web calls that do nothing, so each of them leaves a trace in the log.
void NoOpt() { VestrelLogger::LogWarning("No-Opt on WebGL"); }

}  // namespace

std::string VestrelStubBase::GetSdkVersion() { return VestrelManifest::SdkVersion; }
std::string VestrelStubBase::GetAppVersion() { return engine::PlatformSystem::Current().app().version(); }
std::string VestrelStubBase::GetLocale() {
    // The platform's language is turned into an ISO code, the same way the desktop controller does
    // it.
    return Utils::GetISOCodeBy(engine::PlatformSystem::Current().device().systemLanguage());
}
void VestrelStubBase::RequestPermissionForAppTracking() {
    VestrelLogger::LogWarning("App Tracking Transparency is only supported for iOS platform.", "ATT");
}
int VestrelStubBase::GetMemoryUsage() { return DiagnosticUtils::Instance().MemoryUsage; }
int VestrelStubBase::GetMemoryUsagePercentage() { return DiagnosticUtils::Instance().MemoryUsagePercentage; }

// The mode message comes first and each text starts a new line, so {"TestBridge", "a"} gives three
// lines.
std::string VestrelEditorWrapper::DebugEditor(std::initializer_list<std::string> texts) {
    std::string text = EditorModeMessage;
    for (const auto& t : texts) text += "\n" + t;
    return text;
}

// Keeps the text as well as logging it, so the latest call can be looked up afterwards.
void VestrelEditorWrapper::Debug(std::initializer_list<std::string> texts) {
    _lastDebugText = DebugEditor(texts);
    VestrelLogger::Log(_lastDebugText);
}

void VestrelEditorWrapper::Initialize() { VestrelLogger::Log("Vestrel initialized on Vestrel Editor Mode."); }

// Sets the remembered text directly, without a log line, because the caller gets the text back.
std::string VestrelEditorWrapper::TestBridge(const std::string& arg) {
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

// Of the ten arguments only the title, content and button title appear in the text.
void VestrelEditorWrapper::ShowPopupView(PopupType, const std::string& title, const std::string& content,
                                         const std::string& buttonTitle, const std::string&, const std::string&,
                                         const std::string&, const std::string&, const std::string&,
                                         const std::string&) {
    Debug({"ShowPopupView", title, content, buttonTitle});
}

void VestrelWebGLWrapper::Initialize() {
    VestrelLogger::Log("WebGL plugin initialized.");
    // Written only when the file is absent, so later starts keep the first time. Without this step
    // GetFirstInstallTime has nothing to read and answers 0.
    if (!FileUtils::IsFileExists(FileType::FirstInstallTime))
        FileUtils::SaveText(FileType::FirstInstallTime, std::to_string(Utils::TimestampMilliseconds()));
}

// The argument is not echoed: an empty answer is what tells the caller that there is no bridge.
std::string VestrelWebGLWrapper::TestBridge(const std::string&) {
    NoOpt();
    return {};
}
// The request is dropped: no message of success or failure is sent for it from here.
void VestrelWebGLWrapper::NativeRequest(const std::string&, const std::string&, const std::string&,
                                        const std::string&, const std::string&, int) {
    NoOpt();
}
void VestrelWebGLWrapper::ShowAlert(const std::string&, const std::string&) { NoOpt(); }
void VestrelWebGLWrapper::ShowForceUpdate(const std::string&, const std::string&) { NoOpt(); }
void VestrelWebGLWrapper::ShowNetworkOfflineView(const std::string&, const std::string&) { NoOpt(); }
void VestrelWebGLWrapper::ShowBlockedPopupView(const std::string&, const std::string&, const std::string&,
                                               const std::string&) {
    NoOpt();
}
void VestrelWebGLWrapper::ShowPopupView(PopupType, const std::string&, const std::string&, const std::string&,
                                        const std::string&, const std::string&, const std::string&,
                                        const std::string&, const std::string&, const std::string&) {
    NoOpt();
}

// Reads what Initialize stored. Each way of failing ends in 0, so callers get no exception from a
// damaged file.
int64_t VestrelWebGLWrapper::GetFirstInstallTime() {
    try {
        auto text = FileUtils::ReadText(FileType::FirstInstallTime);
        // No text to read is treated as no known time and is not logged as an error.
        if (!text) return 0;
        size_t used = 0;
        int64_t value = std::stoll(*text, &used);
        // stoll accepts leading digits and ignores the rest, so the count of characters used is
        // compared with the length: "1700000000000" uses 13 of 13 and passes, "17x" uses 2 of 3
        // and is refused.
        if (used != text->size()) throw std::invalid_argument("FirstInstallTime.dat is not a number");
        return value;
    } catch (const std::exception& e) {
        VestrelLogger::LogException(e);
        return 0;
    }
}

}  // namespace Vestrel
