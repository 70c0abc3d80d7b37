/*
 * Checks which panels are visible as a level loads, starts, succeeds or fails, and what its HUD,
 * progress bar and end panels then show. The fixture builds an inactive level with its HUD,
 * activates it, hands the other panels to the menu and runs one frame. Tests raise the menu's
 * level events or tap buttons, then read back active flags, label texts, the slider and a restart
 * counter. The expected level texts rest on the display index of 3 set in SetUp.
 */
#include "engine/camera/CameraBrain.h"
#include "engine/ui/Slider.h"
#include "framework/ui/UIController.h"
#include "game/state/managers/AreaLevelRecord.h"
#include "game/state/managers/ComplexItem.h"
#include "game/state/managers/IPlayerRefs.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/managers/ManagerSeams.h"
#include "tests/game/shell/HudTestSupport.h"

namespace hud_testing {
namespace {

using Game::Scripts::Managers::Level;
using Game::Scripts::Managers::LevelManager;

// Overrides Start with an empty body, so the base level's own start-up does not run when the
// fixture activates the level and steps a frame.
class QuietLevel : public Level {
public:
    void Start() override {}
};

class RestartCounter : public engine::Behaviour, public Game::Scripts::Managers::IAnalyticsManager {
public:
    int restarts = 0;
    void OnClickRestartButton() override { ++restarts; }
};

class BrainHub : public engine::Behaviour, public Game::Scripts::Managers::IPlayerRefs {
public:
    engine::Ref<engine::CameraBrain> brain;
    Game::Scripts::Managers::AreaLevelRecord* FindAreaRef(ZorvStudio::ArcadeIdleSystem::GameAreaLevel) override {
        return nullptr;
    }
    void SetMovementActive(bool) override {}
    engine::CameraBrain* MainBrain() override { return brain.Get(); }
};

class LevelPanelTest : public HudTest {
protected:
    LevelManager* levels = MakeLevelManager();
    Level* level = nullptr;
    GamePanel* hud = nullptr;
    engine::Slider* slider = nullptr;
    LevelFailedPanel* failed = nullptr;
    LevelSucceededPanel* succeeded = nullptr;
    ZorvStudio::TutorialPanel* tutorial = nullptr;
    RestartCounter* analytics = GameObject::Create("Analytics")->AddComponent<RestartCounter>();

    static LevelManager* MakeLevelManager() {
        auto* manager = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
        manager->SetEnabled(false);  // no level record or splash report
        return manager;
    }
    template <typename T>
    T* Panel(const std::string& name, engine::Transform* parent = nullptr) {
        return GameObject::CreateWith<engine::RectTransform>(name, parent)->AddComponent<T>();
    }
    engine::TextMeshProUGUI* Label(const std::string& name, engine::Transform* parent) {
        return GameObject::CreateWith<engine::RectTransform>(name, parent)->AddComponent<engine::TextMeshProUGUI>();
    }

    void SetUp() override {
        Game::Scripts::Managers::ManagerSeams::Current()->analyticsManager = analytics;
        GameObject* go = GameObject::Create("Level");
        // Kept inactive until gamePanel is set, so that nothing woken by activation finds the HUD,
        // bar or slider half wired.
        go->SetActive(false);
        level = go->AddComponent<QuietLevel>();
        hud = Panel<GamePanel>("GamePanel", go->transform());
        hud->levelIndexText = Label("level line", hud->transform());
        hud->settingsButton = GameObject::CreateWith<engine::RectTransform>("settings", hud->transform());
        auto* bar = Panel<LevelProgressBar>("bar", hud->transform());
        bar->currentLevelIndexText = Label("current", bar->transform());
        bar->nextLevelIndexText = Label("next", bar->transform());
        slider = bar->gameObject()->AddComponent<engine::Slider>();
        bar->slider = slider;
        hud->levelProgressBar = bar;
        level->gamePanel = hud;
        go->SetActive(true);
        failed = Panel<LevelFailedPanel>("LevelFailedPanel");
        failed->levelText = Label("failed text", failed->transform());
        succeeded = Panel<LevelSucceededPanel>("LevelSucceededPanel");
        succeeded->levelText = Label("succeeded text", succeeded->transform());
        tutorial = Panel<ZorvStudio::TutorialPanel>("TutorialPanel");
        menu->levelFailedPanel = failed;
        menu->levelSucceededPanel = succeeded;
        menu->tutorialPanel = tutorial;
        // Written straight into the manager's data because the disabled manager loads no record;
        // the labels then read 3 for the current level and 4 for the next.
        levels->levelData.displayLevelIndex = 3;
        Frame();
    }
    // Visibility in a fixed order: HUD, tutorial, success, failure. The expected vectors depend on
    // it, so {true, true, false, false} means HUD and tutorial together.
    std::vector<bool> Shown() {
        return {hud->gameObject()->activeSelf(), tutorial->gameObject()->activeSelf(),
                succeeded->gameObject()->activeSelf(), failed->gameObject()->activeSelf()};
    }
};

TEST_F(LevelPanelTest, ALoadedLevelShowsItsHudAndTheTutorialPanelThenEachEventItsPanel) {
    menu->OnLevelLoad();
    EXPECT_EQ(menu->gamePanel(), hud);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, false}));
    // A fresh level has no progress, yet the slider reads 0.06 because the bar keeps a margin at
    // both ends.
    EXPECT_FLOAT_EQ(slider->value(), 0.06f);
    EXPECT_EQ(hud->levelIndexText->text(), "LEVEL 3");
    EXPECT_EQ(hud->levelProgressBar->currentLevelIndexText->text(), "3");
    EXPECT_EQ(hud->levelProgressBar->nextLevelIndexText->text(), "4");
    menu->OnLevelStart();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
    menu->OnLevelSuccess();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, false}));
    // Failure follows success without a reload, so the failure event also has to take the success
    // panel down.
    menu->OnLevelFail();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, true}));
}

TEST_F(LevelPanelTest, TheBarStaysOffItsEnds) {
    menu->OnLevelLoad();
    // Values are held between 0.06 and 0.94: 0.5 passes unchanged, 1.0 becomes 0.94, and an
    // out-of-range -3.0 ends at the same 0.06 as zero.
    for (auto [in, shown] :
         std::vector<std::pair<float, float>>{{0.0f, 0.06f}, {0.5f, 0.5f}, {1.0f, 0.94f}, {-3.0f, 0.06f}}) {
        hud->UpdateProgressBar(in);
        EXPECT_FLOAT_EQ(slider->value(), shown) << in;
    }
}

TEST_F(LevelPanelTest, TheInterfaceControllerWritesTheLevelLineIntoTheHudAndBothEndPanels) {
    menu->OnLevelLoad();
    // Loading has already written this line, so it is emptied to prove that the controller's call
    // fills it again.
    hud->levelIndexText->SetText("");
    GameObject::Create("UIController")->AddComponent<ZorvStudio::UIController>()->UpdateLevelIndex();
    EXPECT_EQ(hud->levelIndexText->text(), "LEVEL 3");
    EXPECT_EQ(failed->levelText->text(), "LEVEL 3");
    EXPECT_EQ(succeeded->levelText->text(), "LEVEL 3");
}

TEST_F(LevelPanelTest, TheCurrentLevelGivesItsSubModesEnterEventsAndThePlayersBrain) {
    using Game::Scripts::Managers::ComplexItem;
    EXPECT_TRUE(ZorvStudio::UiServices::SubModeEnterEvents().empty());
    auto* main = GameObject::Create("main")->AddComponent<ComplexItem>();
    auto* map = GameObject::Create("map")->AddComponent<ComplexItem>();
    main->otherComplexItems.emplace_back(map);
    level->complexItem = main;
    // The list holds the address of the other item's own event, and main's event is left out; a
    // copy would not compare equal.
    EXPECT_EQ(ZorvStudio::UiServices::SubModeEnterEvents(), std::vector<engine::Event<>*>{&map->onEnter});

    EXPECT_EQ(ZorvStudio::UiServices::MainBrain(), nullptr);
    auto* hubObject = GameObject::Create("PlayerRefs");
    auto* refs = hubObject->AddComponent<BrainHub>();
    refs->brain = hubObject->AddComponent<engine::CameraBrain>();
    level->playerRefs = refs;
    EXPECT_EQ(ZorvStudio::UiServices::MainBrain(), refs->brain.Get());
    EXPECT_EQ(ZorvStudio::UiServices::DisplayLevelIndex(), 3);
}

TEST_F(LevelPanelTest, ReplayButtonsRestartAndNextLoadsTheNextLevel) {
    menu->OnLevelLoad();
    hud->ReplayButtonTapped();
    failed->TryAgainButtonTapped();
    // Three separate routes, from the HUD, the failure panel and the menu, each count one restart
    // and leave the level index at 3.
    menu->LevelSucceededPanelReplayButtonTapped();
    EXPECT_EQ(analytics->restarts, 3);
    EXPECT_EQ(levels->DisplayLevelIndex(), 3);
    succeeded->NextButtonTapped();
    // Moving on raises the index from 3 to 4 and must not pass through the restart callback, so
    // the count stays at 3.
    EXPECT_EQ(levels->DisplayLevelIndex(), 4);
    EXPECT_EQ(analytics->restarts, 3);
}

}  // namespace
}  // namespace hud_testing
