#pragma once

namespace Game::Scripts {

// The consent flow, opened from the settings panel.
class IConsentSettings {
public:
    virtual ~IConsentSettings() = default;
    // 0: the terms of service, 1: the data-protection consent.
    virtual void OnSettingsClick(int index) = 0;
};

}  // namespace Game::Scripts
