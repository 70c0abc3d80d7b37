#pragma once
// The scene component that owns the SDK's state: the bridge, the ids and the native-message
// handlers (its object is named "Vestrel", the address of the native part's messages).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/NativeMessages.h"
#include "sdk/bridge/VestrelPlugin.h"
#include "sdk/core/KeptSingleton.h"
#include "sdk/data/AuthorizationStatus.h"
#include "sdk/files/IdDatabase.h"

namespace Vestrel {

class VestrelCore final : public KeptSingleton<VestrelCore>, public engine::NativeMessageReceiver {
public:
    static constexpr std::string_view kObjectName = "VestrelCore";
    static constexpr const char* kFullTypeName = "Vestrel::VestrelCore";
    static constexpr const char* kMessageObjectName = "Vestrel";

    void Awake() override;

    // The bridge, created on first use as the Android bridge.
    VestrelPlugin& plugin();

    // ---- identity ----
    // The SDK user id: the server's, else the stored one, else (once ready) the client id.
    std::string VestrelId();
    // The install's own id, created (a first open) when the id file holds none.
    std::string ClientId();
    void LoadIdDatabaseIfNeeded();
    void UseClientIdForVestrelId();
    void UpdateVestrelId(const std::string& newId, bool updateFile);
    void UpdateClientId(const std::string& newId, bool updateFile);
    void SaveIdDatabase();

    // ---- native messages (the object "Vestrel") ----
    bool ReceiveNativeMessage(std::string_view handler, const std::string& text) override;
    void OnSetConsentResult(const std::string& status);
    void OnSendUIConsentStatus(const std::string& status);
    void OnUserConsentAction(const std::string& userAction);
    void OnFailedRequest(const std::string& reqJson);
    void OnInstallReferrer(const std::string& referralDataJson);

    // ---- state ----
    std::string idfa;
    std::string idfv;
    std::string gpsAdId;
    std::string appVersion;
    std::string buildNumber;
    bool isFirstOpen = false;
    int64_t firstInstallTime = 0;
    AuthorizationStatus consentStatus = AuthorizationStatus::NotDetermined;
    bool isReady = false;

    bool useClientIdForBackend() const { return _useClientIdForBackend; }
    const IdDatabase& idDatabase() const { return *_idDatabase; }

private:
    std::unique_ptr<VestrelPlugin> _vestrelPlugin;
    std::string _vestrelId;
    std::string _clientId;
    std::optional<IdDatabase> _idDatabase;
    bool _isIdDatabaseLoaded = false;
    bool _useClientIdForBackend = false;
};

}  // namespace Vestrel
