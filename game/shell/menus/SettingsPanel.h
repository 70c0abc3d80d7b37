#pragma once
// The settings: the sound, music and haptics switches, the version line, and the contact and
// privacy links, shown in a popup. It deactivates only once its popup has finished hiding.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/WeakInterface.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "framework/ui/Panel.h"
#include "framework/ui/Popup.h"
#include "framework/ui/SwitchToggle.h"

namespace Game::Scripts {

class SettingsPanel;

class ISettingsPanel {
public:
    virtual ~ISettingsPanel() = default;
    virtual void SettingsPanelCloseButtonTapped(SettingsPanel& panel) = 0;
};

class SettingsPanel : public ZorvStudio::Panel {
public:
    engine::Ref<ZorvStudio::SwitchToggle> audioToggle, musicToggle, vibrationToggle;
    engine::Ref<engine::TextMeshProUGUI> versionText;
    engine::Ref<engine::GameObject> gdprButton;
    engine::Ref<ZorvStudio::Popup> popup;
    engine::WeakInterface<ISettingsPanel> listener;

    void Awake() override { ReadToggles(); }
    void Start() override;
    void Display() override;
    void Hide() override {}

    void CloseButtonTapped();
    void OnToggleSwitch(ZorvStudio::SwitchToggle* toggle);
    void ContactUsClick();
    void PrivacyTermsClick(int index);

private:
    void ReadToggles();
    void OnPopupDidHide();
};

}  // namespace Game::Scripts
