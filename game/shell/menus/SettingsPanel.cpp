/*
 * Loads the saved switches into the toggles, writes each change back at once, and passes the close
 * tap to the listener. Start ties the popup's end of hiding to OnPopupDidHide, which deactivates
 * the object, since Hide itself does nothing.
 */
#include "game/shell/menus/SettingsPanel.h"

#include "engine/platform/AppInfo.h"
#include "engine/platform/PlatformSystem.h"
#include "framework/core/app/ApplicationUtils.h"
#include "framework/core/app/URLHandler.h"
#include "game/shell/ShellSeams.h"
#include "game/state/analytics/AnalyticsManager.h"
#include "game/state/managers/FeedbackManager.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/saved/PersistManager.h"

namespace Game::Scripts {

namespace {
void PlayClick() {
    if (auto* feedback = Managers::FeedbackManager::Instance()) feedback->PlaySound();
}
void SendAnalytics(const std::string& key) {
    if (auto* analytics = Managers::AnalyticsManager::Instance()) analytics->SendEvent(key, nullptr, true);
}
}  // namespace

// Runs at Awake and again at each Display, so the toggles follow settings changed elsewhere.
// Without a persist manager they keep their present state.
void SettingsPanel::ReadToggles() {
    Managers::PersistManager* prefs = Managers::PersistManager::Instance();
    if (!prefs) return;
    if (auto* t = audioToggle.Get()) t->SetIsOn(prefs->soundsEnabled());
    if (auto* t = musicToggle.Get()) t->SetIsOn(prefs->musicEnabled());
    if (auto* t = vibrationToggle.Get()) t->SetIsOn(prefs->hapticsEnabled());
}

void SettingsPanel::Start() {
    Panel::Start();
    if (auto* text = versionText.Get())
        text->SetText("Version " + ZorvStudio::ApplicationUtils::GetAppBundledVersion());
    if (ZorvStudio::Popup* p = popup.Get()) p->onDidHide.Attach(this, &SettingsPanel::OnPopupDidHide);
}

// The toggles are read before anything is shown, so no stale state is seen; the panel comes before
// the popup.
void SettingsPanel::Display() {
    ReadToggles();
    Panel::Display();
    if (ZorvStudio::Popup* p = popup.Get()) p->Show();
}

void SettingsPanel::OnPopupDidHide() { gameObject()->SetActive(false); }

// The listener decides what closing means; in MenuManager that restores the time scale and the
// HUD's settings button.
void SettingsPanel::CloseButtonTapped() {
    if (ISettingsPanel* l = listener.Get()) l->SettingsPanelCloseButtonTapped(*this);
    PlayClick();
}

// One handler serves three toggles and tells them apart by pointer. An unknown or null toggle
// saves nothing, but the click still sounds.
void SettingsPanel::OnToggleSwitch(ZorvStudio::SwitchToggle* toggle) {
    Managers::PersistManager* prefs = Managers::PersistManager::Instance();
    if (prefs && toggle) {
        if (toggle == audioToggle.Get())
            prefs->SetSoundsEnabled(toggle->IsOn());
        else if (toggle == musicToggle.Get())
            prefs->SetMusicEnabled(toggle->IsOn());
        else if (toggle == vibrationToggle.Get())
            prefs->SetHapticsEnabled(toggle->IsOn());
    }
    PlayClick();
}

void SettingsPanel::ContactUsClick() {
    SendAnalytics("contact_us_clicked");
    ZorvStudio::URLHandler::SendEmail(ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().contactUsMail,
                                      engine::PlatformSystem::Current().app().productName(),
                                      ZorvStudio::ApplicationUtils::GetAppBulkInfo());
}

void SettingsPanel::PrivacyTermsClick(int index) {
    SendAnalytics("privacy_terms_clicked");
    ShellSeams::OnSettingsClick(index);
}

}  // namespace Game::Scripts
