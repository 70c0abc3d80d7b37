// The developer panel's buttons, switches, drinks, tuning seams and install id, on a tester device.
#include <chrono>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/ConsentKit.h"
#include "engine/platform/LogConsole.h"
#include "engine/platform/MessagingService.h"
#include "engine/platform/RewardedAdService.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"
#include "game/carrying/CarryingSeams.h"
#include "game/carrying/ICurrencyMenu.h"
#include "game/carrying/IEditorPanelGetter.h"
#include "game/carrying/IEditorPanelSetter.h"
#include "game/carrying/IMotorMiniGame.h"
#include "game/characters/customers/CustomerRoad.h"
#include "game/shell/IEliteClaimPanel.h"
#include "game/shell/shop/IapController.h"
#include "game/state/managers/GameManager.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelSettings.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"
#include "services/consent/ConsentManager.h"
#include "services/developer/EditorPanel.h"
#include "services/developer/InGameHack.h"
#include "tests/services/TesterTestSupport.h"
#include "tests/support/game/WalletFixture.h"

namespace services_testing {
namespace {

using Game::Scripts::EditorPanel;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;
namespace Idle = ZorvStudio::ArcadeIdleSystem;

// Stands in for the level's mini game and records what the panel asks of it, without any game
// behaviour.
class FakeMiniGame : public engine::Behaviour, public Idle::IMotorMiniGame {
public:
    // One pair per SetMiniGame call in call order, holding the state first and the next-level flag
    // second.
    std::vector<std::pair<bool, bool>> set;
    int nextLevels = 0;
    void OnPizzaScaleTweenCompleted() override {}
    void SetMiniGame(bool state, bool getNextLevel) override { set.emplace_back(state, getNextLevel); }
    void GetNextLevel() override { ++nextLevels; }
    int GetTotalPoint() const override { return 0; }
    engine::Event<>* onClaimHidedWithDelay() override { return nullptr; }
};

// Serves only the ticket counter; the other getters return null, so it suits tests that don't draw
// a floating currency.
class FakeTicketMenu : public engine::Behaviour, public Idle::ICurrencyMenu {
public:
    int ticketInits = 0;
    Idle::CurrencyFloater* GetCurrencyFloater(const std::shared_ptr<Idle::Currency>&) override { return nullptr; }
    engine::RectTransform* moneyCanvas() const override { return nullptr; }
    engine::Transform* moneyIcon() const override { return nullptr; }
    engine::Transform* diamondIcon() const override { return nullptr; }
    engine::Transform* ticketIcon() const override { return nullptr; }
    bool InitTicketCounter(const std::shared_ptr<Idle::Currency>& currency) override {
        // Adds 1 only for a non-null currency whose id is ticket, so preparing the counter with
        // the wrong currency leaves the count at 0 and fails the test.
        ticketInits += currency && currency->id == "ticket";
        return true;
    }
};

// Counts the calls that the cheat button forwards to the elite claim panel.
class FakeElite : public engine::Behaviour, public Game::Scripts::IEliteClaimPanel {
public:
    int cheats = 0;
    void OnShow() override {}
    void CheatTime() override { ++cheats; }
};

// Plays both sides of the tuning exchange. A set counts only if the panel supplies its
// deskCapacity field, so a panel that isn't wired up shows as a missing set, while gets are
// counted unconditionally.
class TuningRecorder : public engine::Behaviour, public Idle::IEditorPanelSetter, public Idle::IEditorPanelGetter {
public:
    int sets = 0, gets = 0;
    void SetEditorPanelValues(Idle::IEditorPanel& panel) override { sets += panel.deskCapacity() != nullptr; }
    void GetEditorPanelValues(Idle::IEditorPanel&) override { ++gets; }
};

// Creates a UI object under the parent and returns the requested component, so the panel's fields
// can be wired one per line.
template <typename T>
T* Child(const char* name, engine::Transform* parent) {
    return engine::GameObject::CreateWith<engine::RectTransform>(name, parent)->AddComponent<T>();
}

// Builds a working panel by hand on a tester device: wallet and managers first, then the level
// with its fake mini game, and last the panel with its controls. The tests press buttons by
// calling the panel's methods and watch the collaborators.
struct DeveloperPanelTest : TesterTest {
    RC::RemoteDebugger* debugger = nullptr;
    EditorPanel* panel = nullptr;
    FakeMiniGame* mini = nullptr;
    engine::TextMeshProUGUI* installId = nullptr;

    void SetUp() override {
        TesterTest::SetUp();
        game_testing::MakeWallet({});
        Game::Scripts::Managers::PersistManager::Instance();
        Game::Scripts::Managers::GameManager::Instance();
        // These two names become the dropdown's options, in this order.
        Game::Scripts::Managers::LevelSettings::Current().sortedLevels = {"Level1", "Level2"};
        debugger = MakeTester();
        // Set before the panel starts, so that one of the switches has to come up on and a panel
        // that ignores the stored values is noticed.
        debugger->SetIsAdsDisabled(true);

        auto* level = engine::GameObject::Create("Level")->AddComponent<Game::Scripts::Managers::Level>();
        mini = engine::GameObject::Create("MiniGame")->AddComponent<FakeMiniGame>();
        // The panel's mini game buttons go through the level, so the fake has to be registered
        // there.
        level->motorMiniGameManager = mini;

        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("EditorPanel");
        // Inactive while the controls are assigned: the panel fills its dropdown, switches and
        // texts at start and needs the fields by then.
        go->SetActive(false);
        panel = go->AddComponent<EditorPanel>();
        panel->levelsDropdown = Child<engine::Dropdown>("Levels", go->transform());
        panel->toggleAnalytics = Child<engine::Toggle>("Analytics", go->transform());
        panel->toggleAds = Child<engine::Toggle>("Ads", go->transform());
        panel->toggleRemoteConfigs = Child<engine::Toggle>("RemoteConfigs", go->transform());
        panel->tuning.deskCapacity = Child<ZorvStudio::RangeInputField>("DeskCapacity", go->transform());
        auto* button = Child<ZorvStudio::AsyncButton>("InstallId", go->transform());
        installId = Child<engine::TextMeshProUGUI>("Label", button->transform());
        // The same label is kept in installId, so tests can read what the button shows.
        button->label = installId;
        panel->firebaseButton = button;
        // Each drink entry needs both texts, as SetRoads writes the current range into them.
        for (auto& drinks : panel->drinkVariables) {
            drinks.minText = Child<engine::TextMeshProUGUI>("Min", go->transform());
            drinks.maxText = Child<engine::TextMeshProUGUI>("Max", go->transform());
        }
        go->SetActive(true);
        // Lets the panel's start work finish, so the tests begin with its controls filled in.
        Frames(2);
    }

    float timeScale() const { return engine::Time::timeScale(); }
};

// The switches first mirror the debugger: ads are off from SetUp, hence that switch is on. Filling
// them must not trigger their own change handlers, or merely opening the panel would write
// settings.
TEST_F(DeveloperPanelTest, AtStartTheLevelsAndTheEffectiveSwitchesShowAndTogglingWritesThem) {
    ASSERT_EQ(panel->levelsDropdown->options().size(), 2u);
    EXPECT_EQ(panel->levelsDropdown->options()[1].text, "Level2");
    EXPECT_FALSE(panel->toggleAnalytics->isOn());
    EXPECT_TRUE(panel->toggleAds->isOn());
    EXPECT_FALSE(panel->toggleRemoteConfigs->isOn());
    EXPECT_FALSE(debugger->IsAnalyticsDisabled()) << "showing the switches wrote nothing";

    panel->toggleAnalytics->SetIsOn(true);
    panel->toggleAds->SetIsOn(false);
    EXPECT_TRUE(debugger->IsAnalyticsDisabled());
    EXPECT_FALSE(debugger->IsAdsDisabled());
    EXPECT_EQ(platform().app().quitRequests(), 0);
    // Only this switch asks the app to quit; the two before it leave the request count at 0.
    panel->toggleRemoteConfigs->SetIsOn(true);
    EXPECT_TRUE(debugger->IsRemoteConfigExcluded());
    EXPECT_EQ(platform().app().quitRequests(), 1);
}

TEST_F(DeveloperPanelTest, CurrencyButtonsCreditTheWalletAndTheTicketCounterIsReadied) {
    auto* menu = engine::GameObject::Create("Menu")->AddComponent<FakeTicketMenu>();
    // The seam has to hold the menu before AddTicket runs, because that button prepares the ticket
    // counter as well as crediting the wallet.
    Idle::CarryingSeams::Current()->currencyMenu.Set(menu);
    // Balances are compared as differences, so the amounts the wallet starts with don't matter.
    const int money = IdleInventory::TotalMoney(), diamonds = IdleInventory::TotalDiamond(),
              tickets = IdleInventory::TotalTicket();
    panel->AddMoney();
    panel->AddDiamond();
    panel->AddTicket();
    EXPECT_EQ(IdleInventory::TotalMoney() - money, 7500);
    EXPECT_EQ(IdleInventory::TotalDiamond() - diamonds, 5);
    EXPECT_EQ(IdleInventory::TotalTicket() - tickets, 5);
    EXPECT_EQ(menu->ticketInits, 1);
}

TEST_F(DeveloperPanelTest, EveryResumeAndHideRestoresTheTimeScaleAndHidesThePanel) {
    // Plain functions, not member pointers: GCC 12's vptr check misreads a member-pointer call at -O1.
    using Tap = void (*)(EditorPanel&);
    const std::pair<const char*, Tap> buttons[] = {
        {"SetAreaLevelPizza", [](EditorPanel& p) { p.SetAreaLevelPizza(); }},
        {"SetAreaLevelDonut", [](EditorPanel& p) { p.SetAreaLevelDonut(); }},
        {"FinishTutorial", [](EditorPanel& p) { p.FinishTutorial(); }},
        {"JumpStartPoint", [](EditorPanel& p) { p.JumpStartPoint(); }},
        {"JumpCafe", [](EditorPanel& p) { p.JumpCafe(); }},
        {"UseInGameHack", [](EditorPanel& p) { p.UseInGameHack(); }},
        {"DebugBuilding", [](EditorPanel& p) { p.DebugBuilding(); }},
        {"OnCafeUnlocked", [](EditorPanel& p) { p.OnCafeUnlocked(); }},
    };
    // The expected value comes from the game manager instead of a literal 1, since the buttons
    // restore the game's own default speed.
    const float normal = Game::Scripts::Managers::GameManager::Instance()->DefaultTimeScale();
    for (const auto& [name, button] : buttons) {
        SCOPED_TRACE(name);
        // The previous button hid the panel and restored the speed, so both are put back first.
        // Without this, a button that does nothing would pass on the work of the one before it.
        panel->Display();
        engine::Time::SetTimeScale(0.0f);
        button(*panel);
        EXPECT_EQ(timeScale(), normal);
        EXPECT_FALSE(panel->gameObject()->activeSelf());
    }
}

TEST_F(DeveloperPanelTest, MiniGameButtonsReachTheLevelsMiniGame) {
    // Freezes time so that the last check can tell whether these buttons, too, restore the default
    // speed.
    engine::Time::SetTimeScale(0.0f);
    panel->SetMiniGameState(true);
    panel->GetNextMiniGameLevel();
    // Turning the mini game on passes false for the next-level flag; advancing is a separate call,
    // counted once by nextLevels.
    EXPECT_EQ(mini->set, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_EQ(mini->nextLevels, 1);
    EXPECT_EQ(timeScale(), Game::Scripts::Managers::GameManager::Instance()->DefaultTimeScale());
}

TEST_F(DeveloperPanelTest, ConsolesConsentAndTheLog) {
    // An odd number of presses from the initial off state, off to on to off to on, ends enabled,
    // and three recorded calls show that no press was skipped.
    panel->ToggleDebugButton();
    panel->ToggleDebugButton();
    panel->ToggleDebugButton();
    EXPECT_TRUE(platform().logConsole().popupEnabled());
    EXPECT_EQ(platform().logConsole().calls().Count("SetPopupEnabled"), 3u);
    panel->MaxDebugger();
    EXPECT_EQ(platform().rewardedAds().calls().Count("ShowMediationDebugger"), 1u);

    engine::GameObject::Create("ConsentManager")->AddComponent<Game::Scripts::ConsentManager>();
    Frames();
    // Index 1 is passed through to the consent manager, where it opens the consent dialog; the
    // manager has to exist and have started first.
    panel->OnShowConsentClick(1);
    ASSERT_FALSE(JournalNames("consent").empty());
    EXPECT_EQ(platform().deviceJournal().entries().back().parameters["dialog"], "Consent");

    // Clears earlier lines so that only the button's own output can match. IsAdsDisabled reads
    // True because SetUp stored it.
    log.Clear();
    panel->LogDebugs();
    EXPECT_TRUE(
        log.Contains("AppLovinMaxManager.Instance.IsAdsOff:False\nIsPremiumUser: True\nIsAdsDisabled: True\n"
                     "IsRemoteConfigExcluded: False\nIsAnalyticsDisabled: False"));
}

TEST_F(DeveloperPanelTest, CheatTimeMakesTheFourDatesNowAndTellsTheEliteClaim) {
    auto* elite = engine::GameObject::Create("Elite")->AddComponent<FakeElite>();
    Game::Scripts::IapController::Instance()->eliteClaimPanel.Set(elite);
    // Moves the clock 30 hours on, so the four dates can equal the current time only if the button
    // wrote them after the move.
    engine::Clock::SetUtcNow(FixedNow() + std::chrono::hours(30));
    panel->CheatTimeButton();
    auto* persist = Game::Scripts::Managers::PersistManager::Instance();
    const engine::SystemTime now = engine::Clock::Now();
    EXPECT_EQ(persist->nextDailyRewardDate(), now);
    EXPECT_EQ(persist->nextFreeDiamondDate(), now);
    EXPECT_EQ(persist->nextFreeTicketDate(), now);
    EXPECT_EQ(persist->nextElitePackRewardDate(), now);
    EXPECT_EQ(elite->cheats, 1);
}

TEST_F(DeveloperPanelTest, DrinkButtonsMoveTheRoadsRanges) {
    Game::Scripts::CustomerRoad* roads[3];
    for (auto*& road : roads) road = engine::GameObject::Create("Road")->AddComponent<Game::Scripts::CustomerRoad>();
    // Connects each road to the drink entry at the same index and shows its range at once: 1/3,
    // 2/4 and 3/5.
    panel->SetRoads(roads[0], roads[1], roads[2]);
    EXPECT_EQ(panel->drinkVariables[0].minText->text() + "/" + panel->drinkVariables[0].maxText->text(), "1/3");
    EXPECT_EQ(panel->drinkVariables[1].minText->text() + "/" + panel->drinkVariables[1].maxText->text(), "2/4");
    EXPECT_EQ(panel->drinkVariables[2].minText->text() + "/" + panel->drinkVariables[2].maxText->text(), "3/5");

    // A key is a sign, then min or max, then a road number counted from 1, so the 2 here means
    // roads[1]. Three +max2 raise its maximum from 4 to 7 and one -min2 lowers its minimum from 2
    // to 1. The unknown name mid, the absent road 4, the missing sign and the empty key are
    // ignored without an error.
    for (const char* key : {"+max2", "+max2", "+max2", "-min2", "+mid2", "+max4", "max2", ""})
        panel->ChangeDrinkValue(key);
    EXPECT_EQ(roads[1]->minDrink, 1);
    EXPECT_EQ(roads[1]->maxDrink, 7);
    EXPECT_EQ(panel->drinkVariables[1].maxText->text(), "7");
    // The neighbouring roads keep their starting limits, which shows that a change reaches only
    // the numbered road.
    EXPECT_EQ(roads[0]->minDrink, 1);
    EXPECT_EQ(roads[2]->maxDrink, 5);
}

TEST_F(DeveloperPanelTest, TuningSeamsAreCalledOnlyInADevelopmentBuild) {
    auto* recorder = engine::GameObject::Create("Tuned")->AddComponent<TuningRecorder>();
    // The build setting is consulted at the time of each press, so one panel can be tried with it
    // off and then on.
    platform().app().settings().developmentBuild = false;
    panel->SetEditorPanelValues();
    panel->LoadLevelButtonTapped();
    EXPECT_EQ(recorder->sets + recorder->gets, 0);
    platform().app().settings().developmentBuild = true;
    panel->SetEditorPanelValues();
    // Loading a level is what collects values from the getters, while the call before it pushes
    // the panel's values to the setters.
    panel->LoadLevelButtonTapped();
    EXPECT_EQ(recorder->sets, 1);
    EXPECT_EQ(recorder->gets, 1);
}

TEST_F(DeveloperPanelTest, TheInstallIdShowsTheTokensHeadAndAClickCopiesIt) {
    // Only the part before the colon is shown, so abc:def gives abc, and a click copies this
    // shortened text rather than the whole token.
    platform().messaging().DeliverToken("abc:def");
    Frames(2);
    EXPECT_EQ(installId->text(), "abc");
    EXPECT_TRUE(installId->gameObject()->activeSelf()) << "loading ended";
    panel->firebaseButton->ButtonClick();
    EXPECT_EQ(platform().clipboard().text(), "abc");
}

TEST_F(DeveloperPanelTest, AFailedTokenShowsNothing) {
    // An empty token is how a failed fetch arrives. The label stays blank but becomes visible
    // again, so the button doesn't remain in its loading state.
    platform().messaging().DeliverToken("");
    Frames(2);
    EXPECT_EQ(installId->text(), "");
    EXPECT_TRUE(installId->gameObject()->activeSelf());
}

TEST_F(DeveloperPanelTest, TheDelayedHackWaitsASecondOfGameTime) {
    engine::GameObject* go = engine::GameObject::Create("InGameHack");
    auto* hack = go->AddComponent<Game::Scripts::InGameHack>();
    // The hack reads its amounts from this item, so it is assigned before the coroutine starts.
    hack->item = std::make_shared<Idle::InGameHackItem>();
    hack->item->earnMoneyAmount = 321;
    const int money = IdleInventory::TotalMoney();
    hack->StartCoroutine(hack->HackItWithDelay());
    // At 0.9 seconds nothing is credited; 0.2 more makes 1.1, past the one second wait, and the
    // full 321 arrives in one go.
    Seconds(0.9f);
    EXPECT_EQ(IdleInventory::TotalMoney(), money);
    Seconds(0.2f);
    EXPECT_EQ(IdleInventory::TotalMoney() - money, 321);
}

}  // namespace
}  // namespace services_testing
