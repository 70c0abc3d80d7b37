#include "sdk/core/VestrelCore.h"

#include <exception>

#include "engine/core/Strings.h"
#include "engine/platform/Ulid.h"
#include "sdk/bridge/VestrelAndroidWrapper.h"
#include "sdk/core/VestrelSettings.h"
#include "sdk/files/FileUtils.h"
#include "sdk/utils/VestrelLogger.h"

namespace Vestrel {

void VestrelCore::Awake() {
    gameObject()->SetName(kMessageObjectName);
    OnCreated();
    VestrelLogger::SetLevel(VestrelSettings::Current().logLevel);
    engine::NativeMessages::Current();
    plugin().Initialize();
}

VestrelPlugin& VestrelCore::plugin() {
    if (!_vestrelPlugin) _vestrelPlugin = std::make_unique<VestrelAndroidWrapper>();
    return *_vestrelPlugin;
}

// ---- identity ----

void VestrelCore::LoadIdDatabaseIfNeeded() {
    if (_isIdDatabaseLoaded) return;
    try {
        if (!_idDatabase) {
            auto read = FileUtils::ReadFromFile<IdDatabase>(FileType::VestrelId);
            _idDatabase = read ? *read : IdDatabase{};
        }
        VestrelLogger::Log(engine::FormatIndexed("Loaded id database\n{0}", _idDatabase->ToString()));
    } catch (const std::exception& e) {
        VestrelLogger::LogWarning(e.what());
        _idDatabase = IdDatabase{};
    }
    _isIdDatabaseLoaded = true;
}

std::string VestrelCore::ClientId() {
    if (!_clientId.empty()) return _clientId;
    LoadIdDatabaseIfNeeded();
    if (_idDatabase->clientId.empty()) {
        isFirstOpen = true;
        UpdateClientId(engine::Ulid::New(), false);
        SaveIdDatabase();
    } else {
        _clientId = _idDatabase->clientId;
    }
    return _clientId;
}

std::string VestrelCore::VestrelId() {
    if (!_vestrelId.empty()) return _vestrelId;
    LoadIdDatabaseIfNeeded();
    if (!_idDatabase->vestrelId.empty()) {
        _vestrelId = _idDatabase->vestrelId;
    } else if (isReady && (_useClientIdForBackend || _vestrelId.empty())) {
        UseClientIdForVestrelId();
    }
    return _vestrelId;
}

void VestrelCore::UseClientIdForVestrelId() {
    if (_useClientIdForBackend) return;
    _useClientIdForBackend = true;
    UpdateVestrelId(ClientId(), false);
    SaveIdDatabase();
    VestrelLogger::LogAlways("`ClientId` is being used for `VestrelId`", VestrelLogType::Warning);
}

void VestrelCore::UpdateVestrelId(const std::string& newId, bool updateFile) {
    LoadIdDatabaseIfNeeded();
    _vestrelId = newId;
    _idDatabase->vestrelId = newId;
    if (updateFile) SaveIdDatabase();
}

void VestrelCore::UpdateClientId(const std::string& newId, bool updateFile) {
    LoadIdDatabaseIfNeeded();
    _clientId = newId;
    _idDatabase->clientId = newId;
    if (updateFile) SaveIdDatabase();
}

void VestrelCore::SaveIdDatabase() {
    LoadIdDatabaseIfNeeded();
    try {
        FileUtils::SaveToFile(FileType::VestrelId, *_idDatabase);
    } catch (const std::exception& e) {
        VestrelLogger::LogException(e);
    }
}

// ---- native messages ----

bool VestrelCore::ReceiveNativeMessage(std::string_view handler, const std::string& text) {
    using Handler = void (VestrelCore::*)(const std::string&);
    static constexpr struct {
        std::string_view name;
        Handler handler;
    } kHandlers[] = {
        {"OnSetConsentResult", &VestrelCore::OnSetConsentResult},
        {"OnSendUIConsentStatus", &VestrelCore::OnSendUIConsentStatus},
        {"OnUserConsentAction", &VestrelCore::OnUserConsentAction},
        {"OnFailedRequest", &VestrelCore::OnFailedRequest},
        {"OnInstallReferrer", &VestrelCore::OnInstallReferrer},
    };
    for (const auto& entry : kHandlers) {
        if (entry.name != handler) continue;
        (this->*entry.handler)(text);
        return true;
    }
    return false;
}

void VestrelCore::OnSetConsentResult(const std::string& status) {
    VestrelLogger::Log("SetConsentResult called with " + status);
}

void VestrelCore::OnSendUIConsentStatus(const std::string& status) {
    VestrelLogger::Log("OnSendUIConsentStatus called with " + status);
}

void VestrelCore::OnUserConsentAction(const std::string& userAction) {
    VestrelLogger::Log("OnUserConsentAction called with " + userAction);
}

void VestrelCore::OnFailedRequest(const std::string&) { VestrelLogger::Log("OnFailedRequest called"); }

void VestrelCore::OnInstallReferrer(const std::string&) { VestrelLogger::Log("OnInstallReferrer called"); }

}  // namespace Vestrel
