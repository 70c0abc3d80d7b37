/*
 * Drives the staff upgrade screen from outside: zone events, button clicks and tutorial or café
 * flags go in, and popup state, tab groups, sprites, money and saved data are checked. MakeCanvas
 * wires popup, opener, tabs and zone while the root is inactive; a test then activates the root
 * and usually steps a frame before raising events. The reception tests put a hiring row on a fake
 * receptionist whose hired flag lives in the save store, so a row built later sees an earlier
 * hire. The last test joins canvas, row and worker manager, and follows one purchase to a spawned
 * worker and a saved count.
 */
#include <map>

#include "engine/core/Prefab.h"
#include "engine/storage/SaveSystem.h"
#include "game/carrying/zones/SnapZone.h"
#include "game/characters/staff/WorkerManager.h"
#include "game/shell/staff/CharacterUpgradeCanvas.h"
#include "game/shell/staff/ReceptionBuyView.h"
#include "game/state/remote/RemoteConfigData.h"
#include "tests/game/shell/StaffTestSupport.h"

namespace staff_testing {
namespace {

using ZorvStudio::Popup;
using ZorvStudio::ArcadeIdleSystem::SnapZone;

// The order in which MakeCanvas creates the tabs and fills the canvas's collections, with the
// player tab first.
constexpr CharacterUpgradeUIType kTabs[] = {CharacterUpgradeUIType::Player, CharacterUpgradeUIType::FactoryWorker,
                                            CharacterUpgradeUIType::CafeWorker};

// The receptionist as the café keeps it: hired once, saved under "reception_bought".
class FakeReception : public engine::Behaviour, public ICafeReception {
public:
    // Counts calls to GetReward. The saved flag alone could not reveal a second hire, because it
    // would simply stay true.
    int rewards = 0;
    ZorvStudio::ArcadeIdleSystem::SnapZone* snapZone() const override { return nullptr; }
    ICafeCustomerManager* cafeCustomerManager() const override { return nullptr; }
    // Reads the store on each call and keeps no copy, so a test can write the key before the row
    // is built and get the state of an earlier session.
    bool GetIsBought() override { return engine::SaveSystem::Store().Load<bool>("reception_bought", false); }
    void GetReward() override {
        ++rewards;
        engine::SaveSystem::Store().Save<bool>("reception_bought", true);
    }
    void CheckShowKey() override {}
};

// An empty tag that the worker prefab below adds to its object, so that FindObjectsOfType counts
// spawned workers and leaves other scene objects out.
class HiredMarker : public engine::Behaviour {};

// Fixture for the whole screen. The constructor builds the world, but the canvas pointers stay
// null and the tab map stays empty until a test calls MakeCanvas.
class StaffPopupTest : public StaffTest {
protected:
    // Borrowed pointers to one tab's parts; the scene objects hold the components. The group is
    // the object whose active flag tells whether the tab is selected.
    struct Tab {
        UpgradeViewport* viewport = nullptr;
        UpgradeTab* tab = nullptr;
        GameObject* group = nullptr;
    };
    CharacterUpgradeCanvas* canvas = nullptr;
    Popup* popup = nullptr;
    engine::Button* opener = nullptr;
    SnapZone* zone = nullptr;
    // Filled by MakeCanvas. Selected and Scale look up with at(), which throws for a missing type,
    // whereas the tests' tabs[...] would silently add an entry with null pointers.
    std::map<CharacterUpgradeUIType, Tab> tabs;
    // Counts of the popup's will-show and will-hide events. They expose a repeated opening or
    // closing that the popup's final state would hide.
    int shows = 0, hides = 0;

    StaffPopupTest() { MakeWorld(); }

    // The screen with its three tabs and one staff zone; not yet active.
    GameObject* MakeCanvas() {
        GameObject* root = GameObject::CreateWith<engine::RectTransform>("StaffCanvas");
        // The root stays inactive while the fields below are filled, so that activation finds
        // popup, opener, tabs and zone already in place.
        root->SetActive(false);
        GameObject* popupObject = GameObject::CreateWith<engine::RectTransform>("Popup", root->transform());
        popup = popupObject->AddComponent<Popup>();
        popup->popupContent = static_cast<engine::RectTransform*>(
            GameObject::CreateWith<engine::RectTransform>("Content", popupObject->transform())->transform());
        popup->onWillShow.Attach([this] { ++shows; });
        popup->onWillHide.Attach([this] { ++hides; });
        opener =
            GameObject::CreateWith<engine::RectTransform>("Opener", root->transform())->AddComponent<engine::Button>();
        canvas = root->AddComponent<CharacterUpgradeCanvas>();
        canvas->popup = popup;
        canvas->openerButton = opener;
        for (CharacterUpgradeUIType type : kTabs) {
            Tab& t = tabs[type];
            const std::string name = "Tab" + std::to_string(static_cast<int>(type));
            GameObject* tabObject = GameObject::CreateWith<engine::RectTransform>(name, popup->popupContent.Get());
            t.tab = tabObject->AddComponent<UpgradeTab>();
            t.tab->tabType = type;
            t.tab->group.button = tabObject->AddComponent<engine::Button>();
            t.tab->group.image = tabObject->AddComponent<engine::Image>();
            t.tab->group.enabled = kOn;
            t.tab->group.disabled = kOff;
            // The rows are a sibling of the tab button, not its child. Hiding the rows of an
            // unselected tab therefore leaves its button visible and clickable.
            t.group = GameObject::CreateWith<engine::RectTransform>(name + " rows", popup->popupContent.Get());
            t.viewport = t.group->AddComponent<UpgradeViewport>();
            t.viewport->tab = t.tab;
            t.viewport->viewportGroup = t.group;
            canvas->collections.push_back({type, t.viewport});
        }
        // The zone has no parent, so it stands in the world apart from the screen and the root's
        // active state does not touch it.
        GameObject* zoneObject = GameObject::Create("StaffZone");
        zone = zoneObject->AddComponent<SnapZone>();
        canvas->upgradeZones = {zone};
        return root;
    }
    // activeSelf reads the group's own flag and ignores its parents, so the selection can be
    // checked even while the popup is closed.
    bool Selected(CharacterUpgradeUIType type) const { return tabs.at(type).group->activeSelf(); }
    float Scale(CharacterUpgradeUIType type) const { return tabs.at(type).tab->transform()->localScale().x; }
};

// Follows two visits to the zone. The first opens once and closes once although the exit is raised
// twice; the second opens once although the wait is completed twice.
TEST_F(StaffPopupTest, ZoneOpensOnTheChefTabAndLeavingClosesOnce) {
    MakeCanvas()->SetActive(true);
    canvas->Init();
    canvas->Init();  // the worker manager's call: nothing more
    Frame();
    EXPECT_TRUE(canvas->isInitialized());
    EXPECT_TRUE(Selected(CharacterUpgradeUIType::Player));
    EXPECT_FALSE(Selected(CharacterUpgradeUIType::FactoryWorker));

    zone->onZoneWaitComplete.Raise();
    EXPECT_EQ(popup->state, Popup::State::Showing);
    // The click moves the selection to the factory tab, so that the second opening below has
    // something to reset.
    tabs[CharacterUpgradeUIType::FactoryWorker].tab->group.button->onClick.Raise();
    EXPECT_TRUE(Selected(CharacterUpgradeUIType::FactoryWorker));
    EXPECT_FALSE(Selected(CharacterUpgradeUIType::Player));
    EXPECT_EQ(canvas->lastType(), CharacterUpgradeUIType::FactoryWorker);

    zone->onZoneExit.Raise();
    // The popup is already hidden here, so this second exit must not raise another will-hide
    // event: hides stays at 1.
    zone->onZoneExit.Raise();
    EXPECT_EQ(popup->state, Popup::State::Hidden);
    EXPECT_EQ(hides, 1);

    zone->onZoneWaitComplete.Raise();
    // Raised while the popup is showing. One opening from the first visit and one from this visit
    // make shows 2, not 3.
    zone->onZoneWaitComplete.Raise();
    EXPECT_EQ(shows, 2);
    // Opening by the zone goes back to the player tab, even though the factory tab was the last
    // one chosen.
    EXPECT_TRUE(Selected(CharacterUpgradeUIType::Player));
    EXPECT_EQ(canvas->lastType(), CharacterUpgradeUIType::Player);
}

// The save starts empty, so the tutorial counts as unfinished and the opener is hidden until the
// canvas is told otherwise. From then on a click opens the popup without the zone.
TEST_F(StaffPopupTest, OpenerShowsAfterTheTutorial) {
    MakeCanvas()->SetActive(true);
    Frame();
    EXPECT_FALSE(opener->gameObject()->activeSelf());
    canvas->OnTutorialFinished();
    EXPECT_TRUE(opener->gameObject()->activeSelf());
    opener->onClick.Raise();
    EXPECT_EQ(popup->state, Popup::State::Showing);
    EXPECT_EQ(shows, 1);
}

// No frame is stepped on purpose: the opener must already be right when activation returns, not
// one frame later.
TEST_F(StaffPopupTest, OpenerIsShownAtCreationOnceTheTutorialIsDone) {
    Persist().SetIsTutorialDone(true);
    MakeCanvas()->SetActive(true);
    EXPECT_TRUE(opener->gameObject()->activeSelf());
}

TEST_F(StaffPopupTest, SelectedTabGrowsAndTheOthersShrinkBack) {
    MakeCanvas()->SetActive(true);
    Frame(16);  // 0.25 s and a frame
    EXPECT_NEAR(Scale(CharacterUpgradeUIType::Player), 1.15f, 1e-4f);
    EXPECT_NEAR(Scale(CharacterUpgradeUIType::CafeWorker), 1.0f, 1e-4f);
    tabs[CharacterUpgradeUIType::CafeWorker].tab->group.button->onClick.Raise();
    // Four frames are about 0.067 s, inside the 0.25 s change, so both tabs must be between 1.0
    // and 1.15. The twelve frames below bring the total to 16, past the end.
    Frame(4);
    EXPECT_GT(Scale(CharacterUpgradeUIType::CafeWorker), 1.0f);
    EXPECT_LT(Scale(CharacterUpgradeUIType::Player), 1.15f);
    Frame(12);
    EXPECT_NEAR(Scale(CharacterUpgradeUIType::CafeWorker), 1.15f, 1e-4f);
    EXPECT_NEAR(Scale(CharacterUpgradeUIType::Player), 1.0f, 1e-4f);
}

// The disabled look is only a sprite. The button stays interactable and still selects the café
// tab, so a player can look at the rows before buying the café.
TEST_F(StaffPopupTest, CafeTabLooksDisabledUntilTheCafeIsBoughtAndStillOpens) {
    MakeCanvas()->SetActive(true);
    Frame();
    UpgradeTab* cafe = tabs[CharacterUpgradeUIType::CafeWorker].tab;
    EXPECT_EQ(cafe->group.image->sprite(), kOff);
    EXPECT_EQ(tabs[CharacterUpgradeUIType::FactoryWorker].tab->group.image->sprite(), kOn);
    EXPECT_TRUE(cafe->group.button->interactable());
    cafe->group.button->onClick.Raise();
    EXPECT_TRUE(Selected(CharacterUpgradeUIType::CafeWorker));

    Persist().SetIsCafeUnlocked(true);
    zone->onZoneWaitComplete.Raise();  // every opening checks the tabs again
    EXPECT_EQ(cafe->group.image->sprite(), kOn);
}

// Adds a receptionist and a row bound to it. The row borrows the worker's Count table because
// MakeRow needs one, but its price is the reception's own: $3000 where that table asks 50.
class ReceptionTest : public StaffPopupTest {
protected:
    // Member initialisers run after the base constructor, so the engine and the world already
    // exist when this object is created.
    FakeReception* reception = GameObject::Create("Reception")->AddComponent<FakeReception>();

    static void SetPrice(int price) {
        // Takes the current settings, changes one field and puts the whole set back, so the other
        // settings keep their values.
        auto configs = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs();
        configs.rwReceptionMoneyCost = price;
        ZorvStudio::RemoteConfigs::RemoteConfigData::SetConfigs(configs);
    }
    // MakeRow activates and starts the row before it returns, when the reception is not yet set.
    // The Reload afterwards redraws the row with the reception in place; without it the checks
    // would see the earlier drawing.
    Row MakeReceptionRow() {
        Row row = MakeRow<ReceptionBuyView>(worker, CharacterLevelUpgradeType::Count);
        // The cast holds because MakeRow was asked for a ReceptionBuyView and Row merely stores it
        // under its base type.
        static_cast<ReceptionBuyView*>(row.view)->cafeReception = reception;
        row.view->Reload();
        return row;
    }
};

TEST_F(ReceptionTest, MinusOnePriceHidesTheRow) {
    SetPrice(-1);
    Row row = MakeReceptionRow();
    EXPECT_FALSE(row.view->gameObject()->activeSelf());
}

// Walks the price boundary: 2999 is one short of 3000 and buys nothing, one more coin makes the
// hire possible, and a third attempt after the hire takes no money.
TEST_F(ReceptionTest, MoneyHiresTheReceptionistOnce) {
    Persist().SetIsCafeUnlocked(true);
    SetMoney(2999);
    Row row = MakeReceptionRow();
    EXPECT_EQ(row.Text(), "$3000");
    EXPECT_FALSE(row.BuyActive());
    int buys = 0;
    row.view->onBuyButtonClick().Attach([&](ICharacterUpgradeView*) { ++buys; });
    // Calls the view directly, past the inactive button, to prove that the purchase itself checks
    // the money. No event, no spending and no reward may follow.
    row.view->BuyButtonClick();
    EXPECT_EQ(buys, 0);
    EXPECT_EQ(IdleInventory::TotalMoney(), 2999);
    EXPECT_EQ(reception->rewards, 0);

    IdleInventory::EarnMoney(1);
    EXPECT_FALSE(row.BuyActive());  // it does not follow earnings; it redraws when shown again
    // Called by hand in place of hiding and showing the row. This is the moment when the row reads
    // the new total of 3000.
    row.view->OnEnable();
    EXPECT_TRUE(row.BuyActive());
    EXPECT_TRUE(row.RewardActive());
    row.buy->GetButton()->onClick.Raise();
    EXPECT_EQ(buys, 1);
    // The whole price is taken: 3000 - 3000 leaves 0.
    EXPECT_EQ(IdleInventory::TotalMoney(), 0);
    EXPECT_EQ(reception->rewards, 1);
    EXPECT_TRUE(engine::SaveSystem::Store().Load<bool>("reception_bought", false));
    EXPECT_EQ(row.Text(), "MAX");
    EXPECT_FLOAT_EQ(row.fill->fillAmount(), 1.0f);
    EXPECT_FALSE(row.BuyActive());
    EXPECT_FALSE(row.RewardActive());

    // 5000 would cover the price again, so only the hired state can be what stops the next
    // purchase.
    IdleInventory::EarnMoney(5000);
    row.view->BuyButtonClick();  // hired already: nothing more is taken
    EXPECT_EQ(IdleInventory::TotalMoney(), 5000);
    EXPECT_EQ(reception->rewards, 1);
}

TEST_F(ReceptionTest, HiredReceptionistShowsMaxAfterARestart) {
    // Written before the row exists, as a previous session would have left it. The fake then
    // reports the receptionist as hired from the first drawing.
    engine::SaveSystem::Store().Save<bool>("reception_bought", true);
    Persist().SetIsCafeUnlocked(true);
    SetMoney(10000);
    Row row = MakeReceptionRow();
    EXPECT_EQ(row.Text(), "MAX");
    EXPECT_FLOAT_EQ(row.fill->fillAmount(), 1.0f);
    EXPECT_FALSE(row.BuyActive());
    EXPECT_FALSE(row.RewardActive());
}

TEST_F(ReceptionTest, BeforeTheCafeTheRowIsLocked) {
    // More than the price, so the inactive buttons can be put down to the missing café and not to
    // a lack of money.
    SetMoney(10000);
    Row row = MakeReceptionRow();
    EXPECT_TRUE(row.locked->activeSelf());
    EXPECT_FALSE(row.BuyActive());
    EXPECT_FALSE(row.RewardActive());
}

TEST_F(ReceptionTest, WatchedAdvertisementHiresTheReceptionist) {
    Persist().SetIsCafeUnlocked(true);
    Row row = MakeReceptionRow();
    int rewarded = 0;
    row.view->onRewardedButtonClick().Attach([&](ICharacterUpgradeView*) { ++rewarded; });
    row.reward->GetButton()->onClick.Raise();
    // The click only starts the advertisement. The reward must wait for Finish(true), which plays
    // the part of the advertisement's end.
    EXPECT_EQ(reception->rewards, 0);
    ads->Finish(true);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(reception->rewards, 1);
    EXPECT_EQ(row.Text(), "MAX");
}

// Checks the full path from the popup's buy button to the manager. The order matters: template,
// row and lists are set first, then the manager and the canvas are activated, then the tab is
// opened.
TEST_F(StaffPopupTest, HireBoughtInThePopupSpawnsOneWorkerAndSavesTheCount) {
    // Runs for each spawned worker and parents the new object where the caller asks.
    worker->itemTemplate = engine::Prefab("Worker", [](engine::Transform* parent) {
        GameObject* go = GameObject::Create("hired worker", parent);
        go->AddComponent<HiredMarker>();
        return go;
    });
    GameObject* root = MakeCanvas();
    // The row's parent lies under the inactive root, so the frame inside MakeRow does not start
    // it. It starts once the screen is active and its tab is selected.
    Row hire = MakeRow(worker, CharacterLevelUpgradeType::Count,
                       tabs[CharacterUpgradeUIType::FactoryWorker].group->transform());
    // The same view also goes into the manager's list below. If a purchase were handled twice, the
    // count at the end would be two workers instead of one.
    tabs[CharacterUpgradeUIType::FactoryWorker].viewport->characterUpgradeViews = {hire.view};
    GameObject* managerObject = GameObject::Create("WorkerManager");
    // Inactive until the groups, canvas and views are set, for the same reason as the canvas root.
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<WorkerManager>();
    WorkerManager::WorkerAreaGroup group;
    group.workerGroups = {{worker, GameObject::Create("Spawn")->transform()}};
    manager->workerAreaGroups = {group};
    manager->characterUpgradeCanvas = canvas;
    manager->characterUpgradeViews = {hire.view};
    managerObject->SetActive(true);
    root->SetActive(true);
    Frame();
    EXPECT_TRUE(canvas->isInitialized());
    zone->onZoneWaitComplete.Raise();
    // Selecting the tab shows the group that holds the row, and the next frame lets the row bind
    // its buttons. A click raised earlier would reach nothing.
    tabs[CharacterUpgradeUIType::FactoryWorker].tab->group.button->onClick.Raise();
    Frame();
    // A baseline: opening the screen alone spawns nobody while the saved count is zero. The test
    // stops here if it fails, since the later counts would mean nothing.
    ASSERT_TRUE(engine::FindObjectsOfType<HiredMarker>().empty());

    // One below the hire price of 50, so the direct call must be refused. With exactly 50 the
    // click goes through.
    SetMoney(49);
    hire.view->BuyButtonClick();  // refused
    EXPECT_TRUE(engine::FindObjectsOfType<HiredMarker>().empty());
    SetMoney(50);
    hire.buy->GetButton()->onClick.Raise();
    EXPECT_EQ(engine::FindObjectsOfType<HiredMarker>().size(), 1u);
    EXPECT_EQ(SavedLevel(worker, CharacterLevelUpgradeType::Count), 1);
}

}  // namespace
}  // namespace staff_testing
