/*
 * Gives the web a plugin whose requests and dialogs only log a warning through NoOpt. The one
 * thing it keeps is the first-install time: Initialize writes it to a file on the first start and
 * GetFirstInstallTime reads it back, so Initialize has to run before the time is asked for.
 */
#include "sdk/bridge/VestrelWebGLWrapper.h"

#include <exception>
#include <stdexcept>

#include "sdk/files/FileUtils.h"
#include "sdk/state/VestrelLogger.h"
#include "sdk/utils/Utils.h"

namespace Vestrel {

namespace {

void NoOpt() { VestrelLogger::LogWarning("No-Opt on WebGL"); }

}  // namespace

void VestrelWebGLWrapper::Initialize() {
    VestrelLogger::Log("WebGL plugin initialized.");
    // An existing file is left alone; otherwise each start would move the install time forward.
    if (!FileUtils::IsFileExists(FileType::FirstInstallTime))
        FileUtils::SaveText(FileType::FirstInstallTime, std::to_string(Utils::TimestampMilliseconds()));
}

std::string VestrelWebGLWrapper::TestBridge(const std::string&) {
    NoOpt();
    return {};
}
void VestrelWebGLWrapper::NativeRequest(const std::string&, const std::string&, const std::string&, const std::string&,
                                        const std::string&, int) {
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
                                        const std::string&, const std::string&, const std::string&, const std::string&,
                                        const std::string&, const std::string&) {
    NoOpt();
}

int64_t VestrelWebGLWrapper::GetFirstInstallTime() {
    try {
        auto text = FileUtils::ReadText(FileType::FirstInstallTime);
        if (!text) return 0;
        size_t used = 0;
        int64_t value = std::stoll(*text, &used);
        // stoll stops at the first character that does not belong to the number, so used must
        // equal the length: "123abc" gives used 3 against a size of 6 and throws. The catch below
        // turns this, an empty text and an overflow into a logged 0.
        if (used != text->size()) throw std::invalid_argument("FirstInstallTime.dat is not a number");
        return value;
    } catch (const std::exception& e) {
        VestrelLogger::LogException(e);
        return 0;
    }
}

}  // namespace Vestrel
