#pragma once
// What the SDK's payloads, requests and handlers read of its core: the ids, the device facts and
// the dialogs they open. The core comes above them all and derives from this, so they reach it
// without including it.
#include <cstdint>
#include <string>

#include "sdk/data/AppSettings.h"
#include "sdk/data/ComplianceGroup.h"
#include "sdk/data/UaData.h"
#include "sdk/state/AuthorizationStatus.h"

namespace Vestrel {

class VestrelCoreFacts {
public:
    virtual ~VestrelCoreFacts() = default;

    // The core, found or made on first use; null without an engine or while the app quits.
    static VestrelCoreFacts* Current();

    // The SDK user id: the server's, else the stored one, else (once ready) the client id.
    virtual std::string VestrelId() = 0;
    // The install's own id, created (a first open) when the id file holds none.
    virtual std::string ClientId() = 0;
    // Only offline: the native offline view, the session id to "OfflineSession.dat", game time frozen.
    virtual void ShowNetworkOfflineView() = 0;
    virtual void ShowCompliancePopup(const BaseComplianceData& entry) = 0;

    std::string idfa;
    std::string idfv;
    std::string gpsAdId;
    std::string appVersion;
    std::string buildNumber;
    bool isFirstOpen = false;
    int64_t firstInstallTime = 0;
    AuthorizationStatus consentStatus = AuthorizationStatus::NotDetermined;
    bool isReady = false;
    AppSettings appSettings = AppSettings::Default();
    UaData ua;
};

}  // namespace Vestrel
