/*
 * Declares the plugin wrapper for the web on top of the answers VestrelStubBase already gives;
 * most parameters are unnamed because the calls ignore them.
 */
#pragma once
// The web stub: warns that each call does nothing there; keeps the first-install time in its file.
#include <string>

#include "sdk/bridge/VestrelStubBase.h"

namespace Vestrel {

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
    // Reads the file that Initialize writes, so it gives 0 while that file does not exist, and
    // also when the stored text is not a number.
    int64_t GetFirstInstallTime() override;
};

}  // namespace Vestrel
