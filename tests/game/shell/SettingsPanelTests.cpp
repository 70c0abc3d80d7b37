/*
 * Calls the tap handlers of the HUD, the menu and the settings panel, then checks the time scale,
 * which objects are active and what was saved. SettingsTest builds a level with its HUD, a
 * settings panel with three switches and a popup, and a tutorial hint, and links them into the
 * menu. The consent and tester doubles are reached through ShellSeams::Current(), so a test can
 * tap first with nothing linked and again after linking.
 */
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/shell/ShellSeams.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/saved/PersistManager.h"
#include "tests/game/shell/HudTestSupport.h"
#include "tests/support/game/FakeEditorPanel.h"

namespace hud_testing {
namespace {

using Game::Scripts::Managers::Level;
using Game::Scripts::Managers::LevelManager;
using Game::Scripts::Managers::PersistManager;

class QuietLevel : public Level {
public:
    // Replaces Level's own start-up with nothing, so a frame leaves the level as the fixture wired
    // it and the tests set its state by hand.
    void Start() override {}
};

class RecordingConsent : public engine::Behaviour, public IConsentSettings {
public:
    std::vector<int> clicks;
    void OnSettingsClick(int index) override { clicks.push_back(index); }
};

class FakeTester : public engine::Behaviour, public ITesterAccess {
public:
    TesterStatus status = TesterStatus::None;
    bool premium = true;
    int pins = 0;
    TesterStatus Status() const override { return status; }
    bool IsPremiumUser() const override { return premium; }
    void ShowPinUI() override { ++pins; }
};

class SettingsTest : public HudTest {
protected:
    PersistManager* prefs = PersistManager::Instance();
    Level* level = nullptr;
    GamePanel* hud = nullptr;
    SettingsPanel* settings = nullptr;
    ZorvStudio::Popup* popup = nullptr;
    ZorvStudio::TutorialPanel* tutorial = nullptr;

    ZorvStudio::SwitchToggle* Switch(const std::string& name, engine::Transform* parent) {
        GameObject* go = GameObject::CreateWith<engine::RectTransform>(name, parent);
        // Switched off while it is put together, so SwitchToggle first wakes with the Toggle
        // beside it and its handle assigned.
        go->SetActive(false);
        go->AddComponent<engine::Toggle>();
        auto* s = go->AddComponent<ZorvStudio::SwitchToggle>();
        GameObject* handle = GameObject::CreateWith<engine::RectTransform>(name + " handle", go->transform());
        handle->AddComponent<engine::Image>();
        s->uiHandleRectTransform = static_cast<engine::RectTransform*>(handle->transform());
        go->SetActive(true);
        return s;
    }

    void SetUp() override {
        auto* levels = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
        levels->SetEnabled(false);
        GameObject* go = GameObject::Create("Level");
        // GamePanel is made as a child of this inactive object, so it wakes together with the
        // level at SetActive(true), when settingsButton and gamePanel are already set.
        go->SetActive(false);
        level = go->AddComponent<QuietLevel>();
        hud = GameObject::CreateWith<engine::RectTransform>("GamePanel", go->transform())->AddComponent<GamePanel>();
        hud->settingsButton = GameObject::CreateWith<engine::RectTransform>("settings button", hud->transform());
        level->gamePanel = hud;
        go->SetActive(true);

        GameObject* panel = GameObject::CreateWith<engine::RectTransform>("SettingsPanel");
        panel->SetActive(false);
        settings = panel->AddComponent<SettingsPanel>();
        settings->audioToggle = Switch("audio", panel->transform());
        settings->musicToggle = Switch("music", panel->transform());
        settings->vibrationToggle = Switch("vibration", panel->transform());
        settings->versionText = GameObject::CreateWith<engine::RectTransform>("version", panel->transform())
                                    ->AddComponent<engine::TextMeshProUGUI>();
        GameObject* box = GameObject::CreateWith<engine::RectTransform>("popup", panel->transform());
        popup = box->AddComponent<ZorvStudio::Popup>();
        popup->popupContent = GameObject::CreateWith<engine::RectTransform>("content", box->transform())
                                  ->GetComponent<engine::RectTransform>();
        settings->popup = popup;
        panel->SetActive(true);
        tutorial =
            GameObject::CreateWith<engine::RectTransform>("TutorialPanel")->AddComponent<ZorvStudio::TutorialPanel>();
        menu->settingsPanel = settings;
        menu->tutorialPanel = tutorial;
        // One frame with the panel active lets its parts start. It is then hidden, so that a tap
        // is what shows it. Loaded is set after OnLevelLoad; it is the state before the start, in
        // which closing the settings brings the hint back.
        Frame();
        panel->SetActive(false);
        menu->OnLevelLoad();
        level->state = Level::State::Loaded;
    }
};

TEST_F(SettingsTest, OpeningPausesAndRereadsTheSwitchesClosingResumesAndBringsTheHintBackBeforeTheStart) {
    // Changed after SetUp has already run the panel for a frame, so opening has to fetch the
    // preference again for the switch to follow.
    prefs->SetHapticsEnabled(false);
    hud->SettingsButtonTapped();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(hud->settingsButton->activeSelf());
    EXPECT_FALSE(tutorial->gameObject()->activeSelf());
    EXPECT_TRUE(settings->gameObject()->activeSelf());
    EXPECT_EQ(popup->state, ZorvStudio::Popup::State::Showing);
    EXPECT_TRUE(settings->audioToggle->IsOn());
    EXPECT_FALSE(settings->vibrationToggle->IsOn());
    // rfind limited to position 0 can match nowhere but at the start, so this is a prefix test;
    // the rest of the text is left open.
    EXPECT_EQ(settings->versionText->text().rfind("Version ", 0), 0u);

    settings->CloseButtonTapped();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(hud->settingsButton->activeSelf());
    EXPECT_TRUE(tutorial->gameObject()->activeSelf());
    EXPECT_TRUE(settings->gameObject()->activeSelf());  // until its popup has hidden
    // CloseButtonTapped resumes play at once but leaves the panel active. The popup is hidden
    // here, and within the forty frames that follow the panel is switched off too.
    popup->Hide();
    Frame(40);
    EXPECT_FALSE(settings->gameObject()->activeSelf());

    // The same round with the level already started. The hint is put away first, so it would be
    // seen coming back; once play has begun, closing must leave it hidden.
    level->state = Level::State::Started;
    tutorial->Hide();
    hud->SettingsButtonTapped();
    settings->CloseButtonTapped();
    EXPECT_FALSE(tutorial->gameObject()->activeSelf());
}

TEST_F(SettingsTest, SwitchesWriteTheirPreferenceAndPrivacyGoesToTheConsentFlow) {
    hud->SettingsButtonTapped();
    struct Case {
        ZorvStudio::SwitchToggle* toggle;
        bool (PersistManager::*read)() const;
    };
    for (const Case& c : std::vector<Case>{{settings->audioToggle.Get(), &PersistManager::soundsEnabled},
                                           {settings->musicToggle.Get(), &PersistManager::musicEnabled},
                                           {settings->vibrationToggle.Get(), &PersistManager::hapticsEnabled}}) {
        const bool before = (prefs->*c.read)();
        // Flips whatever value is stored, so the check does not depend on the defaults. The
        // handler is given the switch itself and has to work out which preference it belongs to.
        c.toggle->SetIsOn(!before);
        settings->OnToggleSwitch(c.toggle);
        EXPECT_EQ((prefs->*c.read)(), !before) << c.toggle->gameObject()->name();
    }

    settings->PrivacyTermsClick(1);  // nothing linked: logged
    EXPECT_TRUE(log.Contains("ShellSeams.consentSettings"));
    auto* consent = GameObject::Create("Consent")->AddComponent<RecordingConsent>();
    ShellSeams::Current()->consentSettings = consent;
    settings->PrivacyTermsClick(0);
    settings->PrivacyTermsClick(1);
    // The click made before linking is not replayed: the recorder holds the two that came after it
    // was linked, with their indices unchanged.
    EXPECT_EQ(consent->clicks, (std::vector<int>{0, 1}));
}

TEST_F(SettingsTest, TheDeveloperButtonFollowsTheTesterStatus) {
    auto* editor =
        GameObject::Create("EditorPanel")->AddComponent<game_testing::FakeEditorPanelOn<ZorvStudio::Panel>>();
    editor->gameObject()->SetActive(false);
    menu->editorPanel = editor;
    hud->EditorButtonTapped();  // nothing linked: None, so the PIN view is asked for (and logged)
    EXPECT_TRUE(log.Contains("RemoteDebugger status is None"));
    EXPECT_TRUE(log.Contains("ShellSeams.testerAccess"));

    auto* tester = GameObject::Create("Tester")->AddComponent<FakeTester>();
    ShellSeams::Current()->testerAccess = tester;
    struct Case {
        TesterStatus status;
        int pins;
        bool open;
    };
    // One tester serves the three rounds, so pins adds up: None raises it to 1, and it stays 1
    // through NotPermitted and Permitted because neither asks for the PIN. Only Permitted opens
    // the panel, and with it time stops.
    for (const Case& c : std::vector<Case>{{TesterStatus::None, 1, false},
                                           {TesterStatus::NotPermitted, 1, false},
                                           {TesterStatus::Permitted, 1, true}}) {
        tester->status = c.status;
        hud->EditorButtonTapped();
        EXPECT_EQ(tester->pins, c.pins);
        EXPECT_EQ(editor->gameObject()->activeSelf(), c.open);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.open ? 0.0f : 1.0f);
    }
    EXPECT_EQ(editor->filled, 1);
    EXPECT_TRUE(log.Contains("RemoteDebugger status is NotPermitted"));
    menu->EditorPanelCloseButtonTapped();
    EXPECT_FALSE(editor->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    // The code check's end opens the panel when permitted, and re-reads the premium state.
    hud->editorButton = GameObject::Create("editor button");
    // Set before the event is raised, since its handler reads the premium state again; with false
    // the editor button goes away while the panel still opens and is filled a second time.
    tester->premium = false;
    ShellSeams::Current()->onDebuggerCallbackFinish.Raise(TesterStatus::Permitted);
    EXPECT_TRUE(log.Contains("OnRemoteDebuggerCallbackFinish Permitted"));
    EXPECT_FALSE(hud->editorButton->activeSelf());
    EXPECT_TRUE(editor->gameObject()->activeSelf());
    EXPECT_EQ(editor->filled, 2);
    menu->EditorPanelLoadLevelButtonTapped(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace hud_testing
