#pragma once
// What the start-up screens and menus call in the layers above them (the tester access, the
// consent flow, the shop's elite claim). The higher layer implements these and links them in ShellSeams.
namespace Game::Scripts {

enum class TesterStatus { None = 0, Permitted = 1, NotPermitted = 2 };

class ITesterAccess {
public:
    virtual ~ITesterAccess() = default;
    virtual TesterStatus Status() const = 0;
    virtual bool IsPremiumUser() const = 0;
    virtual void ShowPinUI() = 0;
};

class IConsentSettings {
public:
    virtual ~IConsentSettings() = default;
    // 0: the terms of service, 1: the data-protection consent.
    virtual void OnSettingsClick(int index) = 0;
};

// The periodic elite claim inside the shop, told each time the shop opens.
class IEliteClaimPanel {
public:
    virtual ~IEliteClaimPanel() = default;
    virtual void OnShow() {}
};

}  // namespace Game::Scripts
