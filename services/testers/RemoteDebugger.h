#pragma once
// The tester state of this device: whether its advertising id is on the remote tester list, the
// code check of the PIN view, and the three switches a tester can turn on (advertisements,
// analytics and remote values off). One per engine; the first scene places it.
//
// It is the remote configuration's tester panel, the analytics and ads managers' tester switches
// and the menus' tester access. Neither the typed code nor the expected one is ever logged.
#include <map>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/core/app/Executer.h"
#include "framework/core/events/Singleton.h"
#include "game/shell/ITesterAccess.h"
#include "game/shell/TesterStatus.h"
#include "game/state/managers/ITesterSwitches.h"
#include "game/state/remote/RemoteConfigSeams.h"
#include "services/testers/PinUI.h"
#include "services/testers/RemoteDebuggerPersistData.h"

namespace ZorvStudio::RemoteConfigs {

using RemoteDebuggerStatus = Game::Scripts::TesterStatus;

class RemoteDebugger : public Singleton<RemoteDebugger>,
                       public IRemoteDebugger,
                       public Game::Scripts::Managers::ITesterSwitches,
                       public Game::Scripts::ITesterAccess {
public:
    static constexpr std::string_view kObjectName = "RemoteDebugger";
    static constexpr const char* DataKey = "RemoteDebugger";
    static constexpr float kWrongCodeClearDelay = 0.5f;

    engine::Ref<engine::GameObject> content;  // the PIN view's root
    PinUI pinUI;

    void RegisterInstance() override;
    void OnDestroy() override;

    // Loads the switches (errors logged, defaults stay), readies the PIN view, hides it. Once.
    void Init() override;

    // ---- the tester list
    void SetPremiumUsers(std::map<std::string, std::string> users) override;
    // With a list, asks for the advertising id; its answer decides IsPremiumUser.
    void CheckIdfa() override;
    bool IsPremiumUser() const override { return _isPremiumUser; }
    RemoteDebuggerStatus Status() const override { return _status; }

    // ---- the switches: each reads true only on a tester device with its saved flag set
    bool IsAnalyticsDisabled() const override { return _isPremiumUser && _persistData.isAnalyticsDisabled; }
    bool IsAdsDisabled() const override { return _isPremiumUser && _persistData.isAdsDisabled; }
    bool IsRemoteConfigExcluded() const { return _isPremiumUser && _persistData.isRemoteConfigExcluded; }
    bool isRemoteConfigExcluded() const override { return _persistData.isRemoteConfigExcluded; }
    // Each stores the flag, raises onSettingsChange and saves; the exclusion then quits, so the
    // next start reads configuration by it.
    void SetIsAnalyticsDisabled(bool value);
    void SetIsAdsDisabled(bool value);
    void SetIsRemoteConfigExcluded(bool value);
    engine::Event<>& onSettingsChange() override { return _onSettingsChange; }
    const RemoteDebuggerPersistData& persistData() const { return _persistData; }

    // ---- the PIN view
    void ShowPinUI() override;
    void SetContentActive(bool active);
    // Bound to the input field's change event.
    void OnPinChange(const std::string& value);
    // The tester flags, one per line, for the developer panel's log.
    std::string GetLogSting() const;

private:
    void OnIdfa(const std::string& advertisingId);
    void Changed();
    void Save() const;
    bool CodeMatches(const std::string& pin);
    static void RaiseCallbackFinish(RemoteDebuggerStatus status);

    std::string _idfa;
    std::map<std::string, std::string> _premiumUsers;
    RemoteDebuggerPersistData _persistData;
    bool _isPremiumUser = false;
    RemoteDebuggerStatus _status = RemoteDebuggerStatus::None;
    bool _initialized = false;
    bool _noSecretLogged = false;
    Executer _clearLater;
    engine::Event<> _onSettingsChange;
};

}  // namespace ZorvStudio::RemoteConfigs
