/*
 * Keeps two separate answers about the device: whether its advertising id is listed, and whether a
 * correct code was typed. SetPremiumUsers must come before CheckIdfa, whose answer reaches OnIdfa
 * and settles the first; OnPinChange settles the second. Both announce the code status through the
 * shell seam. The saved switches depend on the first answer alone, so a correct code does not make
 * them act.
 */
#include "services/testers/RemoteDebugger.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/AttributionService.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/storage/SaveSystem.h"
#include "framework/core/app/ApplicationUtils.h"
#include "game/shell/ShellSeams.h"
#include "game/state/managers/AccountSettings.h"
#include "game/state/remote/RemoteConfigData.h"
#include "services/testers/TesterCode.h"

namespace ZorvStudio::RemoteConfigs {

namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

// Cuts white space at both ends, so " 12 " becomes "12". The unsigned char parameter matters
// because std::isspace is undefined for negative values. For blank text the two searches cross,
// first at the end and last at the beginning, and the comparison turns that into an empty string.
std::string Trimmed(const std::string& value) {
    auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    auto first = std::find_if_not(value.begin(), value.end(), space);
    auto last = std::find_if_not(value.rbegin(), value.rend(), space).base();
    return first < last ? std::string(first, last) : std::string();
}

}  // namespace

void RemoteDebugger::RegisterInstance() {
    Singleton::RegisterInstance();
    // A duplicate that did not become the instance must not put itself into the seams in place of
    // the real one.
    if (Instance() != this) return;
    if (auto* seams = RemoteConfigSeams::Current()) seams->testerPanel = this;
    if (auto* seams = Game::Scripts::ShellSeams::Current()) seams->testerAccess.Set(this);
}

void RemoteDebugger::OnDestroy() { _clearLater.Stop(); }

void RemoteDebugger::Init() {
    // A second run would load the switches over newer ones and hide a PIN view that is already
    // open.
    if (_initialized) return;
    _initialized = true;
    engine::SaveStore& store = engine::SaveSystem::Store();
    // DataKey serves as both the key and the file name.
    if (store.KeyExists(DataKey, DataKey)) _persistData = store.Load(DataKey, DataKey, RemoteDebuggerPersistData{});
    pinUI.Init();
    SetContentActive(false);
}

// ---------------------------------------------------------------- the tester list

void RemoteDebugger::SetPremiumUsers(std::map<std::string, std::string> users) { _premiumUsers = std::move(users); }

void RemoteDebugger::CheckIdfa() {
    // Without a list no id could match, so the platform is not asked for one.
    if (_premiumUsers.empty()) return;
    engine::Ref<RemoteDebugger> self(this);
    engine::PlatformSystem::Current().attribution().RequestAdvertisingId([self](const std::string& id) {
        if (RemoteDebugger* debugger = self.Get()) debugger->OnIdfa(id);
    });
}

void RemoteDebugger::OnIdfa(const std::string& advertisingId) {
    _idfa = advertisingId;
    // Only the list's values are ids; its keys are names.
    _isPremiumUser = !_idfa.empty() && std::any_of(_premiumUsers.begin(), _premiumUsers.end(),
                                                   [this](const auto& entry) { return entry.second == _idfa; });
    // The status itself has not changed here; raising it tells listeners that the id check is
    // finished and IsPremiumUser can be read.
    RaiseCallbackFinish(_status);
    // The remote values were read before this answer; a tester who excludes them gets the defaults now.
    RemoteConfigData::ReadAgainForTester();
}

void RemoteDebugger::RaiseCallbackFinish(RemoteDebuggerStatus status) {
    if (auto* seams = Game::Scripts::ShellSeams::Current()) seams->onDebuggerCallbackFinish.Raise(status);
}

// ---------------------------------------------------------------- the switches

void RemoteDebugger::SetIsAnalyticsDisabled(bool value) {
    _persistData.isAnalyticsDisabled = value;
    Changed();
}

void RemoteDebugger::SetIsAdsDisabled(bool value) {
    _persistData.isAdsDisabled = value;
    Changed();
}

void RemoteDebugger::SetIsRemoteConfigExcluded(bool value) {
    _persistData.isRemoteConfigExcluded = value;
    Changed();
    // On disk before the quit, so the next start reads it.
    engine::SaveSystem::Store().Flush(DataKey);
    ApplicationUtils::QuitApplication();
}

void RemoteDebugger::Changed() {
    // Listeners run before the save and read the new flag from memory, so a failed write does not
    // keep the change from them.
    _onSettingsChange.Raise();
    Save();
}

void RemoteDebugger::Save() const {
    if (!engine::SaveSystem::Store().Save(DataKey, _persistData, DataKey))
        engine::Log::Error("RemoteDebugger: the tester switches were not saved; they hold for this run only.");
}

// ---------------------------------------------------------------- the PIN view

void RemoteDebugger::SetContentActive(bool active) {
    if (engine::GameObject* view = content.Get()) view->SetActive(active);
}

void RemoteDebugger::ShowPinUI() {
    SetContentActive(true);
    pinUI.ShowKeyboard();
}

bool RemoteDebugger::CodeMatches(const std::string& pin) {
    const std::string& secret = Game::Scripts::Managers::AccountSettings::Current().testerCodeSecret;
    // The exchange is reached only with an empty key and returns false just once, so the warning
    // appears once although every complete entry comes through here. Matching still runs and
    // fails, because no key gives no code.
    if (secret.empty() && !std::exchange(_noSecretLogged, true))
        engine::Log::Warning(
            "RemoteDebugger: account.json names no tester code key (\"tester\": {\"codeSecret\"}), "
            "so no tester code is accepted.");
    return TesterCode::Matches(pin, secret, engine::Clock::UtcNow());
}

// Runs on every edit with the field's whole text. One character marks pad 0, four mark pad 3 and
// trigger the check. Shorter entries leave _status at its last verdict.
void RemoteDebugger::OnPinChange(const std::string& value) {
    const std::string pin = Trimmed(value);
    const int length = static_cast<int>(pin.size());
    if (length > 0) {
        pinUI.SetPinAt("*", length - 1);
        if (length == static_cast<int>(TesterCode::kLength))
            _status = CodeMatches(pin) ? RemoteDebuggerStatus::Permitted : RemoteDebuggerStatus::NotPermitted;
    }
    // The length is tested again because _status outlives the entry: after a wrong code, the first
    // character of the next try still finds NotPermitted and must not schedule a clear.
    if (_status == RemoteDebuggerStatus::NotPermitted && length == static_cast<int>(TesterCode::kLength)) {
        engine::Ref<RemoteDebugger> self(this);
        // Drops a clear still pending from an earlier wrong code, which would otherwise cut this
        // one's half second short. The delay lets the last star be seen before the pads empty.
        _clearLater.Stop();
        _clearLater = Executer::RunAfter(kWrongCodeClearDelay, [self] {
            if (RemoteDebugger* debugger = self.Get()) debugger->pinUI.Clear();
        });
    } else if (_status == RemoteDebuggerStatus::Permitted) {
        SetContentActive(false);
        pinUI.HideKeyboard();
    }
    // Raised for partial entries too, so listeners can get the same status several times in a row.
    RaiseCallbackFinish(_status);
}

// Uses the getters that also require a listed device, so a flag that is saved as set prints False
// elsewhere.
std::string RemoteDebugger::GetLogSting() const {
    return engine::StrCat("IsPremiumUser: ", BoolText(_isPremiumUser), "\nIsAdsDisabled: ", BoolText(IsAdsDisabled()),
                          "\nIsRemoteConfigExcluded: ", BoolText(IsRemoteConfigExcluded()),
                          "\nIsAnalyticsDisabled: ", BoolText(IsAnalyticsDisabled()));
}

}  // namespace ZorvStudio::RemoteConfigs
