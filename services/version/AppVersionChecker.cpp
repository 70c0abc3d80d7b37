/*
 * Compares the installed version with the remote list and leads to an update popup, a
 * congratulation or nothing. Start's routine fills semanticVersions and CheckVersion reduces it to
 * the newest entry and one update type. ShowUpdatePopup prepares texts and picture and hands over
 * to ShowPopup, at once or after the download. A saved flag links runs: ShowUpdatePopup sets it,
 * and ShowCongrats reads and clears it.
 */
#include "services/version/AppVersionChecker.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/net/TextureRequest.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/UrlOpener.h"
#include "engine/routines/Waits.h"
#include "engine/storage/SaveSystem.h"
#include "framework/core/extensions/StringExtensions.h"
#include "game/state/analytics/AnalyticsManager.h"
#include "game/state/managers/InputManager.h"
#include "game/state/remote/RemoteConfigData.h"

namespace ZorvStudio::Utilities::AppVersionChecker {

namespace {

using Game::Scripts::Managers::EventOutcome;

// Gives null for an index outside the list as well as for an unset popup, so callers need just one
// test.
Popup* At(const std::vector<engine::Ref<Popup>>& popups, int index) {
    if (index < 0 || index >= static_cast<int>(popups.size())) return nullptr;
    return popups[static_cast<size_t>(index)].Get();
}

void SetJoystick(bool on) {
    if (auto* input = Game::Scripts::Managers::InputManager::Existing()) {
        input->SetJoystickImageColor(on);
        input->SetJoystickActive(on);
    }
}

}  // namespace

bool AppVersionChecker::IsNewer(const std::string& a, const std::string& b) {
    const std::vector<int> left = StringExtensions::ToVersionIntegerList(a);
    const std::vector<int> right = StringExtensions::ToVersionIntegerList(b);
    for (size_t i = 0; i < right.size(); ++i) {
        if (i >= left.size())
            throw std::out_of_range("version " + a + " has fewer components than " + b + " and cannot be compared");
        if (left[i] != right[i]) return left[i] > right[i];
    }
    return false;
}

void AppVersionChecker::Start() { StartCoroutine(StartRoutine()); }

void AppVersionChecker::OnEnable() {
    // Each handle is kept with its popup, so OnDisable detaches from exactly the popups attached
    // here, even if updatePopups has changed by then.
    for (const auto& ref : updatePopups)
        if (Popup* popup = ref.Get())
            _hideHandles.emplace_back(ref, popup->onDidHide.Attach(this, &AppVersionChecker::OnUpdatePopupHidden));
}

void AppVersionChecker::OnDisable() {
    for (auto& [ref, handle] : _hideHandles)
        if (Popup* popup = ref.Get()) popup->onDidHide.Detach(handle);
    _hideHandles.clear();
}

engine::Routine AppVersionChecker::StartRoutine() {
    co_await engine::WaitForSeconds(kStartDelay);
    // Emptied first, so entries from an earlier fill cannot survive next to the current list.
    semanticVersions = {};
    for (const auto& [version, group] : RemoteConfigs::RemoteConfigData::Configs().appVersions)
        semanticVersions.Set(version, group);
    CheckVersion();
}

void AppVersionChecker::CheckVersion() {
    const std::string installed = engine::PlatformSystem::Current().app().version();
    UpdateType type = UpdateType::None;
    std::string newest = installed;
    std::optional<std::pair<std::string, AppVersionGroup>> newestVersion;
    try {
        // Two results come from one pass: the newest entry, and the strictest need among all
        // entries newer than the installed version. With 1.0.0 installed, 1.1.0 Hard and 1.2.0
        // Soft, the message comes from 1.2.0 but the update is Hard, since the player is also
        // behind 1.1.0.
        for (const auto& [version, group] : semanticVersions) {
            if (IsNewer(version, newest)) {
                newest = version;
                newestVersion = std::make_pair(version, group);
            }
            if (IsNewer(version, installed)) {
                // Hard stays once found, and Soft is not lowered to Hidden, whichever order the
                // entries come in.
                const bool keep =
                    type == UpdateType::Hard || (type == UpdateType::Soft && group.updateType == UpdateType::Hidden);
                if (!keep) type = group.updateType;
            }
        }
    } catch (const std::out_of_range& error) {
        engine::Log::Error(
            engine::StrCat("AppVersionChecker: ", error.what(),
                           "; give every listed version as many components as the app's version. No popup is shown."));
        return;
    }
    // Stored only after the whole list was compared, so a failed check leaves the previous type
    // and version as they were.
    _currentUpdateType = type;
    _newestVersion = newestVersion;
    if (!_newestVersion) {
        ShowCongrats();
        return;
    }
    switch (_currentUpdateType) {
        case UpdateType::None:
            ShowCongrats();
            return;
        case UpdateType::Soft:
            ShowUpdatePopup(softUpdateObjects);
            return;
        case UpdateType::Hard:
            ShowUpdatePopup(hardUpdateObjects);
            return;
        // The saved flag is left alone, so a congratulation still owed waits for a check that
        // finds nothing newer.
        case UpdateType::Hidden:
            return;
    }
    // Reached only by a value outside the enum.
    throw std::out_of_range("AppVersionChecker: update type " + std::to_string(static_cast<int>(_currentUpdateType)) +
                            " does not exist");
}

// Requires _newestVersion to be set, which CheckVersion makes sure of before calling. The flag is
// saved before the popup opens, so it is already set while a picture is loading.
void AppVersionChecker::ShowUpdatePopup(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    engine::SaveSystem::Store().Save(VersionShowKey, true);
    const auto& configs = RemoteConfigs::RemoteConfigData::Configs();
    const AppVersionGroup& group = _newestVersion->second;
    std::string title;
    std::string description;
    // The message decides texts and popup together: index 0 takes the default title and
    // description, index 1 the custom title with the group's own message.
    if (group.message.empty()) {
        _popupIndex = 0;
        title = configs.appVersionDefaultTitle;
        description = configs.appVersionDefaultDescription;
    } else {
        _popupIndex = 1;
        title = configs.appVersionCustomTitle;
        description = group.message;
    }
    if (Popup* popup = At(updatePopups, _popupIndex)) popup->SetTitleAndDescription(title, description);
    if (group.imageUrl.empty()) {
        SetUrlImageActive(false);
        ShowPopup(objects);
        return;
    }
    engine::Ref<AppVersionChecker> self(this);
    // The popup waits for the answer, and a failed download only hides the picture. The callback
    // owns a copy of the object list, because the parameter is a reference that may no longer be
    // valid by then.
    engine::TextureRequest::Get(group.imageUrl, [self, objects](const engine::TextureResult& result) {
        AppVersionChecker* checker = self.Get();
        if (!checker) return;
        if (result.texture) {
            if (engine::Image* image = checker->urlImage.Get()) {
                // Interface images draw as their colour: the picture shows as its average colour.
                image->SetSprite(engine::Sprite(checker->_newestVersion->second.imageUrl));
                image->SetColor(result.texture->averageColor);
            }
            checker->SetUrlImageActive(true);
        } else {
            checker->SetUrlImageActive(false);
        }
        checker->ShowPopup(objects);
    });
}

void AppVersionChecker::SetUrlImageActive(bool active) {
    if (engine::Image* image = urlImage.Get()) image->gameObject()->SetActive(active);
}

void AppVersionChecker::ShowPopup(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    // Turned off while the popup is up; CloseButtonClick turns it on again.
    SetJoystick(false);
    for (const auto& ref : objects)
        if (engine::GameObject* go = ref.Get()) go->SetActive(true);
    if (Popup* popup = At(updatePopups, _popupIndex)) popup->Show();
    _isUpdatePopupOpen = true;
    SendEvent(EventOutcome::Show);
}

void AppVersionChecker::ShowCongrats() {
    engine::SaveStore& store = engine::SaveSystem::Store();
    // The default of false means that a player who was never shown an update popup gets no
    // congratulation.
    if (!store.Load(VersionShowKey, false)) return;
    if (Popup* popup = At(congratsPopups, _popupIndex)) popup->Show();
    SendEvent(EventOutcome::Complete);
    // Cleared even when no popup is set at that index, so the event is sent once per shown update.
    store.Save(VersionShowKey, false);
}

void AppVersionChecker::OnUpdateButtonClicked() {
    engine::PlatformSystem::Current().urlOpener().OpenURL(AndroidUri);
    // No outcome is given, which sets a press of the update button apart from Show, Skip and
    // Complete.
    SendEvent(std::nullopt);
}

// Restores the joystick and reports the skip; it does not hide the popup itself.
void AppVersionChecker::CloseButtonClick() {
    SetJoystick(true);
    SendEvent(EventOutcome::Skip);
}

void AppVersionChecker::CloseCongratsPopup() {
    if (Popup* popup = At(congratsPopups, _popupIndex)) popup->Hide();
}

void AppVersionChecker::SendEvent(std::optional<EventOutcome> outcome) {
    // Without an analytics manager the event is dropped, and the popups work the same.
    if (auto* analytics = Game::Scripts::Managers::AnalyticsManager::Instance())
        analytics->SendEvent(Game::Scripts::Managers::RoomType::Factory, ItemID, "offer",
                             ArcadeIdleSystem::CostType::Other, std::nullopt, outcome);
}

}  // namespace ZorvStudio::Utilities::AppVersionChecker
