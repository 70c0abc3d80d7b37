/*
 * Runs the developer panel, whose buttons hand out currencies, load levels, move the player,
 * switch areas, show logs and tune the drink range of three customer roads. Most handlers look up
 * the manager in charge at the moment of the press and pass the call on; if it is missing, that
 * part is skipped. Awake connects the install id button and the toggles, and Start then fills the
 * controls from the current state. The drink ranges live in the panel and are pushed to the roads
 * after each change. A reset clears the data folder and seals the save store.
 */
#include "services/developer/EditorPanel.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/LogConsole.h"
#include "engine/platform/MessagingService.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/RewardedAdService.h"
#include "engine/storage/DataFolderClear.h"
#include "engine/storage/SaveSystem.h"
#include "framework/ui/PopupManager.h"
#include "game/buildings/cafe/CafeUnlocker.h"
#include "game/carrying/CarryingSeams.h"
#include "game/carrying/IEditorPanelGetter.h"
#include "game/carrying/IEditorPanelSetter.h"
#include "game/carrying/IMotorMiniGame.h"
#include "game/characters/player/PlayerBrain.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/rewards/manager/RewardManager.h"
#include "game/shell/menus/MenuManager.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/shell/shop/IapController.h"
#include "game/state/ads/AdsManager.h"
#include "game/state/catalogue/GameAreaLevel.h"
#include "game/state/managers/AccountSettings.h"
#include "game/state/managers/GameManager.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/managers/LevelSettings.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"
#include "services/consent/ConsentManager.h"
#include "services/developer/InGameHack.h"
#include "services/testers/RemoteDebugger.h"

namespace Game::Scripts {

namespace {

using ZorvStudio::ArcadeIdleSystem::CurrencyType;
using ZorvStudio::ArcadeIdleSystem::GameAreaLevel;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;
using ZorvStudio::RemoteConfigs::RemoteDebugger;

constexpr int kMoneyCheat = 7500;
constexpr int kDiamondCheat = 5;
constexpr int kTicketCheat = 5;

bool IsDevelopmentBuild() { return engine::PlatformSystem::Current().app().isDevelopmentBuild(); }

// An existing level manager has the last word, even if its current level is null; the scene is
// searched only when there is no manager.
Managers::Level* CurrentLevel() {
    Managers::LevelManager* levels = Managers::LevelManager::Existing();
    return levels ? levels->CurrentLevel() : engine::FindObjectOfType<Managers::Level>();
}

ZorvStudio::ArcadeIdleSystem::IMotorMiniGame* MiniGame() {
    Managers::Level* level = CurrentLevel();
    // The level's reference has a more general type, so the interface is found by a cast. No
    // level, an empty reference and an object of another type all end in the same warning and a
    // null result.
    auto* mini = level ? dynamic_cast<ZorvStudio::ArcadeIdleSystem::IMotorMiniGame*>(level->motorMiniGameManager.Get())
                       : nullptr;
    if (!mini) engine::Log::Warning("EditorPanel: the level has no mini game (motorMiniGameManager); nothing done.");
    return mini;
}

InGameHack* Hack() {
    InGameHack* hack = InGameHack::Existing();
    if (!hack) engine::Log::Warning("EditorPanel: the level places no InGameHack; the cheat does nothing.");
    return hack;
}

// Calls every active component of the scenes that implements I.
template <typename I, typename F>
void ForEachImplementer(F&& call) {
    for (engine::Behaviour* behaviour : engine::FindObjectsOfType<engine::Behaviour>())
        if (auto* implementer = dynamic_cast<I*>(behaviour)) call(*implementer);
}

}  // namespace

// Names that ResetData hands to the folder clear as exceptions. The list is built on the first
// call and shared afterwards.
const std::vector<std::string>& EditorPanel::KeptOnReset() {
    static const std::vector<std::string> kept = {Managers::AccountSettings::kFileName, "platform.json", "reports"};
    return kept;
}

// ---------------------------------------------------------------- creation

void EditorPanel::Awake() {
    if (auto* seams = CharacterSeams::Current()) seams->SetRoadsPanel(this);
    // Before the button's own start, which begins its loading.
    if (ZorvStudio::AsyncButton* button = firebaseButton.Get()) {
        button->StartLoading.Attach(this, [this] { OnInstallIdLoading(); });
        button->ButtonClicked.Attach(this, [](const std::optional<std::string>& text) {
            if (text) engine::PlatformSystem::Current().clipboard().SetText(*text);
        });
    }
    for (engine::Toggle* toggle : {toggleAnalytics.Get(), toggleAds.Get(), toggleRemoteConfigs.Get()}) {
        if (!toggle) continue;
        // All three toggles share one handler, and the captured handle tells it which one changed.
        // The handle is weak, so a destroyed toggle is ignored.
        engine::Ref<engine::Toggle> ref(toggle);
        toggle->onValueChanged.Attach(this, [this, ref](bool) {
            if (engine::Toggle* t = ref.Get()) OnItemToggled(*t);
        });
    }
}

void EditorPanel::Start() {
    Panel::Start();
    if (engine::Dropdown* dropdown = levelsDropdown.Get()) {
        dropdown->ClearOptions();
        // The options keep the order of sortedLevels, because LoadLevelButtonTapped passes on only
        // the chosen index.
        dropdown->AddOptions(Managers::LevelSettings::Current().sortedLevels);
    }
    RemoteDebugger* debugger = RemoteDebugger::Existing();
    // Set without notifying, since a normal change would run OnItemToggled and write the value
    // straight back to the debugger.
    auto show = [](const engine::Ref<engine::Toggle>& toggle, bool on) {
        if (engine::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(on);
    };
    // Without a debugger all three toggles show as off.
    show(toggleAnalytics, debugger && debugger->IsAnalyticsDisabled());
    show(toggleAds, debugger && debugger->IsAdsDisabled());
    show(toggleRemoteConfigs, debugger && debugger->IsRemoteConfigExcluded());
}

void EditorPanel::OnDestroy() {
    if (_tokenHandle) engine::PlatformSystem::Current().messaging().DetachTokenReceived(_tokenHandle);
    _tokenHandle = {};
}

// Starts the wait for the messaging token and returns; the callback fills the button later. The
// button shows the part before the first colon, so "abc:xyz" gives "abc", and a token without a
// colon is shown whole.
void EditorPanel::OnInstallIdLoading() {
    engine::MessagingService& messaging = engine::PlatformSystem::Current().messaging();
    // Drops the listener of an earlier press, so that at most one is attached and OnDestroy has a
    // single handle to release.
    if (_tokenHandle) messaging.DetachTokenReceived(_tokenHandle);
    engine::Ref<EditorPanel> self(this);
    // The service answers at a later pump, with the known token replayed to a new listener.
    _tokenHandle = messaging.AttachTokenReceived([self](const std::string& token) {
        // The answer can come after the panel or its button is gone, so both are looked up again
        // here.
        EditorPanel* panel = self.Get();
        if (!panel) return;
        ZorvStudio::AsyncButton* button = panel->firebaseButton.Get();
        if (!button) return;
        // An empty token is the service's failure: the button shows nothing.
        if (!token.empty()) button->SetText(token.substr(0, token.find(':')));
        // Called for an empty token too, or the button would stay in its loading state.
        button->OnFinishLoading();
    });
}

// ---------------------------------------------------------------- levels and tuning

void EditorPanel::ScrollToTop() {
    // Position 1 is the top of the scroll range and 0 the bottom.
    if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1.0f);
}

// Shared by the cheats that act on the running world: the game must be resumed and the panel out
// of the way for their effect to show.
void EditorPanel::ResumeAndHide() {
    if (auto* game = Managers::GameManager::Existing()) game->ResumeGame();
    Hide();
}

void EditorPanel::LoadLevelButtonTapped() {
    ScrollToTop();
    engine::Dropdown* dropdown = levelsDropdown.Get();
    // The menu manager gets an index into the dropdown, or 0 if the panel has no dropdown.
    if (MenuManager* menus = listener.Get()) menus->EditorPanelLoadLevelButtonTapped(dropdown ? dropdown->value() : 0);
    // Listeners are told after the load request, and the getters in the scene are visited last.
    if (onEditorPanelChange) onEditorPanelChange->Raise(engine::Ref<engine::Object>(this));
    GetEditorPanelValues();
}

void EditorPanel::CloseButtonTapped() {
    ScrollToTop();
    if (MenuManager* menus = listener.Get()) menus->EditorPanelCloseButtonTapped();
}

void EditorPanel::SetEditorPanelValues() {
    if (!IsDevelopmentBuild()) return;
    // Each setter receives the whole panel and picks what it needs, so the panel does not have to
    // know the components involved. In a build that is not a development build nothing is visited.
    ForEachImplementer<ZorvStudio::ArcadeIdleSystem::IEditorPanelSetter>(
        [this](auto& setter) { setter.SetEditorPanelValues(*this); });
}

void EditorPanel::GetEditorPanelValues() {
    if (!IsDevelopmentBuild()) return;
    ForEachImplementer<ZorvStudio::ArcadeIdleSystem::IEditorPanelGetter>(
        [this](auto& getter) { getter.GetEditorPanelValues(*this); });
}

void EditorPanel::OnItemToggled(engine::Toggle& toggle) {
    RemoteDebugger* debugger = RemoteDebugger::Existing();
    if (!debugger) return;
    // Toggles are told apart by address, so an unassigned field, being null, can never match the
    // one that changed.
    if (&toggle == toggleAnalytics.Get())
        debugger->SetIsAnalyticsDisabled(toggle.isOn());
    else if (&toggle == toggleAds.Get())
        debugger->SetIsAdsDisabled(toggle.isOn());
    else if (&toggle == toggleRemoteConfigs.Get())
        debugger->SetIsRemoteConfigExcluded(toggle.isOn());
}

// ---------------------------------------------------------------- currencies and offers

void EditorPanel::AddMoney() { IdleInventory::EarnMoney(kMoneyCheat); }

void EditorPanel::AddDiamond() {
    IdleInventory::EarnMoney(kDiamondCheat, IdleInventory::GetCurrencyByType(CurrencyType::Diamond));
}

void EditorPanel::AddTicket() {
    auto ticket = IdleInventory::GetCurrencyByType(CurrencyType::Ticket);
    IdleInventory::EarnMoney(kTicketCheat, ticket);
    // Follows the earning, so that the counter is set up when the new tickets are already in the
    // wallet.
    if (auto* menu = ZorvStudio::ArcadeIdleSystem::CarryingSeams::CurrencyMenu()) menu->InitTicketCounter(ticket);
}

void EditorPanel::ShowReward(int index) {
    if (RewardManager* rewards = RewardManager::Existing()) rewards->SetActiveReward(index);
}

void EditorPanel::DecreaseHireHelperDuration() {
    // The open panels are refreshed through the popup manager afterwards, and each half works
    // without the other.
    if (RewardManager* rewards = RewardManager::Existing()) rewards->DecreaseHireHelperDuration();
    if (auto* popups = ZorvStudio::PopupManager::Existing()) popups->DebugOpenPanels();
}

// ---------------------------------------------------------------- area, tutorial and dates

void EditorPanel::SetAreaLevelPizza() {
    // The game is resumed and the panel hidden before the area changes, and this happens even when
    // no game manager exists to change it.
    ResumeAndHide();
    if (auto* game = Managers::GameManager::Existing()) game->SetCurrentAreaLevel(GameAreaLevel::Pizza);
}

void EditorPanel::SetAreaLevelDonut() {
    ResumeAndHide();
    if (auto* game = Managers::GameManager::Existing()) game->SetCurrentAreaLevel(GameAreaLevel::Donut);
}

void EditorPanel::FinishTutorial() {
    ResumeAndHide();
    if (OnBoarding* onboarding = OnBoarding::Existing()) onboarding->TutorialFinishForEditorPanel();
}

void EditorPanel::CheatTime() {
    if (auto* persist = Managers::PersistManager::Existing()) {
        // One time stamp serves all four dates. Moving each next date to the present makes the
        // waiting time end now, without touching the device clock.
        const engine::SystemTime now = engine::Clock::Now();
        persist->SetNextDailyRewardDate(now);
        persist->SetNextFreeDiamondDate(now);
        persist->SetNextFreeTicketDate(now);
        persist->SetNextElitePackRewardDate(now);
    }
    // The elite claim panel is reached through the shop controller and is told separately, after
    // the stored dates have changed.
    if (IapController* iap = IapController::Existing())
        if (IEliteClaimPanel* elite = iap->eliteClaimPanel.Get()) elite->CheatTime();
}

// ---------------------------------------------------------------- the mini game and the world cheats

void EditorPanel::SetMiniGameState(bool state) {
    // The mini game is switched before the game resumes, whereas the jump cheats below resume
    // first.
    if (auto* mini = MiniGame()) mini->SetMiniGame(state, false);
    ResumeAndHide();
}

void EditorPanel::GetNextMiniGameLevel() {
    // Leaves the panel open, so the button can be pressed several times in a row to step through
    // levels.
    if (auto* mini = MiniGame()) mini->GetNextLevel();
}

void EditorPanel::JumpStartPoint() {
    ResumeAndHide();
    // The lookup comes after the panel has closed, so a level without the component still returns
    // to play, with a warning in the log.
    if (InGameHack* hack = Hack()) hack->JumpStartPoint();
}

void EditorPanel::JumpCafe() {
    ResumeAndHide();
    if (InGameHack* hack = Hack()) hack->JumpCafe();
}

void EditorPanel::UseInGameHack() {
    ResumeAndHide();
    if (InGameHack* hack = Hack()) hack->HackIt();
}

void EditorPanel::DebugBuilding() {
    ResumeAndHide();
    if (InGameHack* hack = Hack()) hack->OpenDebugBuildings();
}

void EditorPanel::OnCafeUnlocked() {
    // Acts on the first unlocker found in the scenes, if there is one, and closes the panel either
    // way.
    if (CafeUnlocker* unlocker = engine::FindObjectOfType<CafeUnlocker>()) unlocker->OnRoomUnlocked();
    ResumeAndHide();
}

// ---------------------------------------------------------------- consoles, logs and consent

void EditorPanel::ToggleDebugButton() {
    // The new state comes from the panel's own flag, not from the console, so the flag must flip
    // with each call.
    engine::PlatformSystem::Current().logConsole().SetPopupEnabled(!_isDebugEnabled);
    _isDebugEnabled = !_isDebugEnabled;
}

void EditorPanel::MaxDebugger() { engine::PlatformSystem::Current().rewardedAds().ShowMediationDebugger(); }

void EditorPanel::LogDebugs() {
    Managers::Level* level = CurrentLevel();
    // Every link from the level to the player's brain may be missing; the speed line is then left
    // out and the rest is still logged.
    auto* refs = level ? dynamic_cast<PlayerRefs*>(level->playerRefs.Get()) : nullptr;
    if (PlayerBrain* brain = refs ? refs->playerBrain.Get() : nullptr) brain->LogSpeed();
    const Managers::AdsManager* ads = Managers::AdsManager::Instance();
    RemoteDebugger* debugger = RemoteDebugger::Existing();
    // A missing ads manager is logged as False, the same as ads being on, and a missing debugger
    // leaves the second line empty.
    engine::Log::Info(engine::StrCat("AppLovinMaxManager.Instance.IsAdsOff:", ads && ads->IsAdsOff() ? "True" : "False",
                                     "\n", debugger ? debugger->GetLogSting() : std::string()));
    if (IdleInventory* wallet = IdleInventory::Existing()) wallet->SendLog();
}

void EditorPanel::OnShowConsentClick(int index) {
    // The index is a ConsentDialogType value, 0 for the terms and 1 for GDPR; another number makes
    // OnSettingsClick throw unless a dialog is already visible.
    if (ConsentManager* consent = ConsentManager::Existing()) consent->OnSettingsClick(index);
}

// ---------------------------------------------------------------- drinks

void EditorPanel::SetRoads(CustomerRoad* first, CustomerRoad* second, CustomerRoad* third) {
    // The position links a road to its range: road i uses drinkVariables[i]. Null roads are
    // accepted and skipped later.
    customerRoads = {first, second, third};
    // The ranges start again from the remote configuration with each call, which discards changes
    // made on the panel before it.
    const auto& configs = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs();
    drinkVariables[0].minItem = configs.minDrinkFirst;
    drinkVariables[0].maxItem = configs.maxDrinkFirst;
    drinkVariables[1].minItem = configs.minDrinkSecond;
    drinkVariables[1].maxItem = configs.maxDrinkSecond;
    drinkVariables[2].minItem = configs.minDrinkThird;
    drinkVariables[2].maxItem = configs.maxDrinkThird;
    RefreshDrinks();
}

void EditorPanel::ChangeDrinkValue(const std::string& key) {
    // "+min1" .. "-max3": a sign, the bound, the road.
    if (key.size() != 5 || (key[0] != '+' && key[0] != '-') || key[4] < '1' || key[4] > '3') return;
    // For "-max2" the bound is "max", the last character gives index 1, the second road, and the
    // minus lowers its maxItem by one. Keys of any other form are ignored without a message.
    const std::string bound = key.substr(1, 3);
    if (bound != "min" && bound != "max") return;
    DrinkVariables& drinks = drinkVariables[static_cast<size_t>(key[4] - '1')];
    // A reference, so that the step below changes the stored range itself and RefreshDrinks can
    // pass it on.
    int& value = bound == "min" ? drinks.minItem : drinks.maxItem;
    value += key[0] == '+' ? 1 : -1;
    RefreshDrinks();
}

// The one place where the ranges reach the texts and the roads, so each change to drinkVariables
// has to be followed by this call. One index runs over both arrays, which therefore need the same
// length.
void EditorPanel::RefreshDrinks() {
    for (size_t i = 0; i < drinkVariables.size(); ++i) {
        DrinkVariables& drinks = drinkVariables[i];
        if (auto* text = drinks.minText.Get()) text->SetText(std::to_string(drinks.minItem));
        if (auto* text = drinks.maxText.Get()) text->SetText(std::to_string(drinks.maxItem));
        if (CustomerRoad* road = customerRoads[i].Get()) {
            road->minDrink = drinks.minItem;
            road->maxDrink = drinks.maxItem;
        }
    }
}

// ---------------------------------------------------------------- reset

void EditorPanel::ResetData() {
    engine::SaveStore& store = engine::SaveSystem::Store();
    // The clear works on the files directly and not through the store, so the store may still hold
    // this run's values in memory. An incomplete clear is logged and does not stop the steps that
    // follow.
    const std::string folder = engine::Application::persistentDataPath();
    if (!engine::DataFolderClear::Clear(folder, KeptOnReset()))
        engine::Log::Error("EditorPanel.ResetData: the data folder was not cleared completely; see the lines above.");
    // Whatever stayed, nothing of this run is saved back over the fresh start.
    store.Seal();
}

}  // namespace Game::Scripts
