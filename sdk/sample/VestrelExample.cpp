/*
 * Start binds the six rows to one click handler, shows the consent status and advertising id, and
 * logs the app's ids and versions. From then on OnClick finds which row was clicked and calls the
 * SDK function for it; the bridge's answer and the tracking status go to Log. Log keeps each line
 * in _logLines and, when logContent is set, also adds a text object placed by the line's index.
 */
#include "sdk/sample/VestrelExample.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "game/state/analytics/AnalyticsDictionary.h"
#include "sdk/Vestrel.h"

namespace Vestrel {

void VestrelExample::Start() {
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
    // A row may outlive the screen; the handle tells it so.
    engine::Ref<VestrelExample> self(this);
    for (const engine::Ref<Row>& ref : {bridgeRow, consentRow, advertisingIdRow, alertRow, forceUpdateRow, privacyRow})
        if (Row* row = ref.Get())
            row->Bind([self](Row& clicked) {
                if (VestrelExample* example = self.Get()) example->OnClick(clicked);
            });
    if (RowLabel* status = consentStatusLabel.Get()) status->SetText(GetConsentStatus());
    if (RowLabel* id = advertisingIdLabel.Get()) id->SetText(GetAdvertisementId());
    // These seven lines take indexes 0 to 6 when nothing was logged before, so the first answer to
    // a click becomes LogRow7.
    Log("* Bundle ID: " + BundleId());
    Log("* SDK Version: " + GetSdkVersion());
    Log("* App Version: " + GetAppVersion());
    Log("* App Build Number: " + GetAppBuildNumber());
    Log("* IDFV: " + IDFV());
    Log("* ClientId: " + ClientId());
    Log("* VestrelId: " + VestrelId());
}

void VestrelExample::OnClick(Row& row) {
    Event("click", -1, Params::New().Set("msg", row.LabelText()));
    // Rows are told apart by address, not by label text, so labels can change freely. A row that
    // matches none has only sent its click event.
    if (&row == bridgeRow.Get()) {
        Log(TestBridge(row.InputText()));
        SendSampleEvents();
    } else if (&row == consentRow.Get()) {
        if (RowLabel* status = consentStatusLabel.Get()) status->SetText(GetConsentStatus());
    } else if (&row == advertisingIdRow.Get()) {
        // The answer may come after this screen is gone, so the callback holds a handle and not a
        // bare this.
        engine::Ref<VestrelExample> self(this);
        RequestPermissionForAppTracking([self](const std::string& status) {
            if (VestrelExample* example = self.Get()) example->Log("att status: " + status);
        });
    } else if (&row == alertRow.Get()) {
        ShowAlert("Alert", "This is a native alert dialog!");
    } else if (&row == forceUpdateRow.Get()) {
        ShowForceUpdate("Update Available", "You must update the game!");
    } else if (&row == privacyRow.Get()) {
        ShowTermsOfServicePopup(true);
    }
}

void VestrelExample::SendSampleEvents() {
    Event("user_clicked_something", -1);
    Event("custom_reward", -1, Params::New().Set("gold", 1000));
    Game::Scripts::Managers::AnalyticsDictionary rewards;
    rewards.emplace_back("gold", 1000);
    rewards.emplace_back("gem", 10);
    Event("custom_reward_dictionary", -1, ParamsFrom(rewards));
    Transaction("gem", -1, "skin_unlock", -5, 95);
    Event("custom_reward_more_parameters", -1,
          Params::New().Set("gold", 1000).Set("gem", 10).Set("source", "daily_chest").Set("is_doubled", true));
    Event("dictionary", -1, Params::New().Set("level", 3).Set("score", 1250.5));
    // One bridge click reports a single outcome, success or failure, never both.
    if (engine::Random::Range(0, 2) == 0)
        LevelSucceeded(1, "sample_level");
    else
        LevelFailed(1, "sample_level");
}

void VestrelExample::Log(const std::string& text) {
    engine::Transform* parent = logContent.Get();
    if (parent) {
        // The count before this line is added gives both its name and its place: with the default
        // height of 44, the third line is LogRow2 at y = -88.
        const int index = static_cast<int>(_logLines.size());
        engine::GameObject* go =
            engine::GameObject::CreateWith<engine::RectTransform>("LogRow" + std::to_string(index), parent);
        go->SetLayer(parent->gameObject()->layer());
        // The cast holds because the object was created with a RectTransform as its transform.
        auto* rect = static_cast<engine::RectTransform*>(go->transform());
        // Both anchors lie on the parent's top edge, from left to right, so a width delta of 0
        // means the parent's full width. The top pivot makes the y position below the row's upper
        // edge.
        rect->SetAnchorMin({0.0f, 1.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetPivot({0.5f, 1.0f});
        rect->SetSizeDelta({0.0f, logRowHeight});
        rect->SetAnchoredPosition({0.0f, -logRowHeight * static_cast<float>(index)});
        auto* label = go->AddComponent<engine::TextMeshProUGUI>();
        label->SetFontSize(logFontSize);
        label->SetAlignment(engine::TextAlignmentOptions::Left);
        label->SetText(text);
    }
    // Added even without a parent, so a line that was not shown still takes up an index.
    _logLines.push_back(text);
}

}  // namespace Vestrel
