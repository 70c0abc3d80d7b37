#pragma once
// Offers newer app versions: shortly after start it compares remote configuration's version list
// ("app_version_group") with the installed version and shows the soft or hard update popup (the
// newest version's message and optional downloaded picture; its button opens the store page), or
// nothing for a hidden update. With no newer version, but an update popup shown in an earlier run,
// it shows a one-time congratulation.
//
// A listed version shorter than the one it is compared with, and equal on all its own components
// (1.2 against 1.2.3), cannot be compared: the check logs one error and shows nothing.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/ui/Image.h"
#include "framework/ui/Popup.h"
#include "game/state/analytics/EventOutcome.h"
#include "game/state/remote/AppVersionGroup.h"
#include "game/state/remote/RemoteConfigTables.h"

namespace ZorvStudio::Utilities::AppVersionChecker {

using RemoteConfigs::AppVersionGroup;
using RemoteConfigs::UpdateType;

class AppVersionChecker : public engine::MonoBehaviour {
public:
    static constexpr const char* ItemID = "update";
    static constexpr const char* AndroidUri = "market://details?id=com.zorvstudio.zentrio";
    static constexpr const char* VersionShowKey = "is_version_showed";
    static constexpr float kStartDelay = 0.25f;

    std::vector<engine::Ref<Popup>> updatePopups;    // 0: default, 1: custom
    std::vector<engine::Ref<Popup>> congratsPopups;  // same indexing
    std::vector<engine::Ref<engine::GameObject>> softUpdateObjects;
    std::vector<engine::Ref<engine::GameObject>> hardUpdateObjects;
    engine::Ref<engine::Image> urlImage;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnUpdateButtonClicked();
    void CloseButtonClick();
    void CloseCongratsPopup();

    // a is newer than b at the first differing component, over b's components; throws
    // std::out_of_range when a runs out first while still equal.
    static bool IsNewer(const std::string& a, const std::string& b);
    // Runs the check on `semanticVersions` against the installed version (the start routine's step).
    void CheckVersion();

    UpdateType currentUpdateType() const { return _currentUpdateType; }
    int popupIndex() const { return _popupIndex; }
    const std::optional<std::pair<std::string, AppVersionGroup>>& newestVersion() const { return _newestVersion; }
    RemoteConfigs::AppVersionTable semanticVersions;

private:
    engine::Routine StartRoutine();
    void ShowUpdatePopup(const std::vector<engine::Ref<engine::GameObject>>& objects);
    void ShowPopup(const std::vector<engine::Ref<engine::GameObject>>& objects);
    void ShowCongrats();
    void SetUrlImageActive(bool active);
    void OnUpdatePopupHidden() { _isUpdatePopupOpen = false; }
    static void SendEvent(std::optional<Game::Scripts::Managers::EventOutcome> outcome);

    UpdateType _currentUpdateType = UpdateType::None;
    int _popupIndex = 0;
    std::optional<std::pair<std::string, AppVersionGroup>> _newestVersion;
    bool _isUpdatePopupOpen = false;
    std::vector<std::pair<engine::Ref<Popup>, engine::EventHandle>> _hideHandles;
};

}  // namespace ZorvStudio::Utilities::AppVersionChecker
