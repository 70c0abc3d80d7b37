// Remote switches that unlock building groups, and buildings revealed once the wallet covers them.
#include "framework/ui/PopupOpener.h"
#include "game/buildings/AbManager.h"
#include "game/buildings/MoneyEventManager.h"

#include "BuildingTestSupport.h"

namespace building_testing {
namespace {

// Returns the shared settings themselves and not a copy, so a write through it is seen at once by
// the code under test.
ZorvStudio::RemoteConfigs::RemoteConfig& Remote() { return ZorvStudio::RemoteConfigs::RemoteConfigData::Configs(); }

// Two ordinary buildings act as triggers for two switch groups. Unlocking a, with abIndex 1, tries
// the dough group, and unlocking b, with abIndex 2, tries the workers group.
class SwitchBoardTest : public BuildingTest {
protected:
    Parts dough1, dough2, worker;
    AbManager* ab = nullptr;
    ZorvStudio::PopupOpener* opener = nullptr;

    // The switches outlive a single test, so each one a test may turn on is put back to off here.
    void TearDown() override {
        Remote().isSecondDoughProducerUnlocked = false;
        Remote().isSecondMachineWorkersUnlocked = false;
        Remote().useUpgradePopupOpener = false;
    }
    // The switch for the second dough must be set before this call if its start-up effect is
    // wanted, since hints are dropped while the objects come up.
    void Build() {
        MakeWorld();
        MakeBuildings();
        // The index counts from 1 while the group list counts from 0: abIndex 1 means
        // relatedBuildings[0], and 2 means relatedBuildings[1].
        a.building->abIndex = 1;
        b.building->abIndex = 2;
        dough1 = MakeBuilding("dough1", MakeItem("Dough1", 100, {}), false);
        dough2 = MakeBuilding("dough2", MakeItem("Dough2", 100, {}), false);
        worker = MakeBuilding("worker", MakeItem("Worker", 100, {}), false);
        for (Parts* p : {&dough1, &dough2, &worker}) {
            // Each group building is set up to snap the player and to show a hint, so that the
            // lack of either after a switch unlock means something.
            p->building->snapPlayer = true;
            p->building->snapPoint = engine::GameObject::Create("Snap")->transform();
            p->building->tutorialTarget = engine::GameObject::Create("Target " + p->root->name())->transform();
        }
        engine::GameObject* go = engine::GameObject::Create("AbManager");
        go->SetActive(false);
        ab = go->AddComponent<AbManager>();
        // Each entry holds a name, the buildings to unlock and those that lose their tutorial
        // target when the switch is on. Only dough1 is in that last list, so dough2 keeps its
        // target.
        ab->relatedBuildings = {{"dough", {dough1.building, dough2.building}, {dough1.building}},
                                {"workers", {worker.building}, {}}};
        opener = engine::GameObject::Create("Opener")->AddComponent<ZorvStudio::PopupOpener>();
        ab->upgradePopupOpener = opener;
        go->SetActive(true);
        // The buildings come up after the manager, and the frame that follows lets their start-up
        // finish before a test goes on.
        for (Parts* p : {&a, &b, &dough1, &dough2, &worker}) p->root->SetActive(true);
        Step();
    }
    // Counts the journal lines that read exactly "tour 4"; other entries are ignored.
    int Tours() const { return static_cast<int>(std::count(journal.begin(), journal.end(), "tour 4")); }
};

TEST_F(SwitchBoardTest, WithBothSwitchesOffNothingElseUnlocks) {
    Build();
    // With the switch off the hint stays, even though dough1 is in the list of those that can lose
    // it.
    EXPECT_NE(dough1.building->tutorialTarget.Get(), nullptr);
    a.building->UnlockBuilding(true);
    b.building->UnlockBuilding(true);
    for (Parts* p : {&dough1, &dough2, &worker}) EXPECT_FALSE(p->building->IsUnlocked());
    EXPECT_EQ(Tours(), 0);
}

TEST_F(SwitchBoardTest, TheSecondDoughSwitchFreesItsGroupWithoutSnapOrHints) {
    Remote().isSecondDoughProducerUnlocked = true;
    Build();
    EXPECT_EQ(dough1.building->tutorialTarget.Get(), nullptr);
    EXPECT_NE(dough2.building->tutorialTarget.Get(), nullptr);
    dough2.building->UnlockBuilding(true);  // bought before the switch group opens
    // Attached after dough2 has been unlocked, so it counts only a second unlock, which must not
    // happen.
    int dough2Unlocks = 0;
    dough2.building->onUnlocked.Attach([&] { ++dough2Unlocks; });
    // Drops what the purchase of dough2 wrote, so the tour counted below belongs to the group.
    journal.clear();
    a.building->UnlockBuilding(false);  // A owes 100: nothing
    EXPECT_EQ(Tours(), 0);
    a.building->UnlockBuilding(true);
    EXPECT_TRUE(dough1.building->IsUnlocked());
    EXPECT_TRUE(dough1.building->IsDisabledUnlock());
    EXPECT_EQ(dough2Unlocks, 0);
    // One tour for the whole group and not one per building.
    EXPECT_EQ(Tours(), 1);
    EXPECT_TRUE(brain->collider.Get()->enabled());  // nobody snapped the player
    EXPECT_FALSE(worker.building->IsUnlocked());
}

TEST_F(SwitchBoardTest, TheWorkersGroupFollowsItsSwitchAndTheRemoteCheck) {
    Build();
    b.building->UnlockBuilding(true);
    EXPECT_FALSE(worker.building->IsUnlocked());
    // The first argument stands for the switch: false does nothing, and true opens the group
    // although the stored switch is still off.
    ab->CheckRemoteAndTryUnlock(false, 2);
    EXPECT_FALSE(worker.building->IsUnlocked());
    ab->CheckRemoteAndTryUnlock(true, 2);
    EXPECT_TRUE(worker.building->IsUnlocked());
    EXPECT_FALSE(dough1.building->IsUnlocked());

    // TryUnlockBuildings reads the stored switch when it is called, so turning it on after Build
    // is enough. The late building also shows that the group list is read at that time.
    Remote().isSecondMachineWorkersUnlocked = true;
    Parts late = MakeBuilding("late", MakeItem("Late", 100, {}), false);
    ab->relatedBuildings[1].buildings.push_back(late.building);
    late.root->SetActive(true);
    Step();
    ab->TryUnlockBuildings(2);
    EXPECT_TRUE(late.building->IsUnlocked());
    // Index 0 would mean list entry -1. It is logged as one error and unlocks nothing.
    ab->CheckRemoteAndTryUnlock(true, 0);  // no group -1: logged, nothing
    EXPECT_EQ(log.Count("no building group", engine::LogLevel::Error), 1);
}

// The opener follows the switch at each call, so it is hidden first and shown after the change.
TEST_F(SwitchBoardTest, DebugShowsTheUpgradeOpenerExactlyWithItsSwitch) {
    Build();
    ab->Debug();
    EXPECT_FALSE(opener->gameObject()->activeSelf());
    Remote().useUpgradePopupOpener = true;
    ab->Debug();
    EXPECT_TRUE(opener->gameObject()->activeSelf());
}

// Three buildings priced 100, 100 and 300, each with a sign that stands until the building is
// revealed.
class RevealTest : public BuildingTest {
protected:
    Parts first, second, third;
    engine::GameObject* signs[3] = {};
    MoneyEventManager* manager = nullptr;

    // Brings the wallet to the given sum by spending the difference: with 500 in it, Build(20)
    // spends 480. The wallet must hold at least that sum when the world is made.
    void Build(int walletMoney) {
        MakeWorld();
        IdleInventory::SpendMoney(IdleInventory::TotalMoney() - walletMoney);
        first = MakeBuilding("first", MakeItem("First", 100, {}), false);
        second = MakeBuilding("second", MakeItem("Second", 100, {}), false);
        third = MakeBuilding("third", MakeItem("Third", 300, {}), false);
        engine::GameObject* go = engine::GameObject::Create("MoneyEventManager");
        // Stays off until all three entries are in its list, so the first check at start-up sees
        // every building.
        go->SetActive(false);
        manager = go->AddComponent<MoneyEventManager>();
        int i = 0;
        for (Parts* p : {&first, &second, &third}) {
            signs[i] = engine::GameObject::Create("Sign");
            manager->buildingStructs.push_back({p->building, {signs[i]}});
            p->root->SetActive(true);
            ++i;
        }
        go->SetActive(true);
        Step();
    }
};

TEST_F(RevealTest, EarningEnoughRevealsOnceForGood) {
    Build(0);
    EXPECT_EQ(manager->buildingStructs.size(), 3u);
    IdleInventory::EarnMoney(60);
    EXPECT_FALSE(first.openObject->activeSelf());
    // Two entries leave the list during one check, so removing the first must not make the loop
    // skip the second.
    IdleInventory::EarnMoney(40);  // 100: both entries owing 100 in one check
    EXPECT_TRUE(first.openObject->activeSelf());
    EXPECT_TRUE(second.openObject->activeSelf());
    EXPECT_FALSE(second.hideObject->activeSelf());
    EXPECT_FALSE(signs[0]->activeSelf());
    EXPECT_FALSE(signs[1]->activeSelf());
    EXPECT_TRUE(signs[2]->activeSelf());
    EXPECT_TRUE(engine::SaveSystem::Store().Load("First_isShown", false));
    EXPECT_TRUE(engine::SaveSystem::Store().Load("Second_isShown", false));
    // Being revealed is not the same as being available: the saved record still says no.
    EXPECT_FALSE(first.building->persistData->available);
    EXPECT_EQ(manager->buildingStructs.size(), 1u);

    // Back to an empty wallet, yet the revealed building stays. Earning 300 then exactly covers
    // the third.
    IdleInventory::SpendMoney(100);
    EXPECT_TRUE(first.openObject->activeSelf());
    IdleInventory::EarnMoney(300);
    EXPECT_TRUE(third.openObject->activeSelf());
    EXPECT_TRUE(manager->buildingStructs.empty());
}

TEST_F(RevealTest, ARestartRevealsFromTheSavedFlagWhateverTheWallet) {
    // Saved before Build, because the manager looks at the flag as it starts. The wallet of 20
    // could not pay for any of the buildings.
    engine::SaveSystem::Store().Save("First_isShown", true);
    Build(20);
    EXPECT_TRUE(first.openObject->activeSelf());
    EXPECT_FALSE(signs[0]->activeSelf());
    EXPECT_FALSE(second.openObject->activeSelf());
    // The entry already shown is dropped, so only the two hidden ones are still waiting for money.
    EXPECT_EQ(manager->buildingStructs.size(), 2u);
}

TEST_F(RevealTest, TheHookGoesWithTheManager) {
    Build(0);
    engine::Object::Destroy(manager->gameObject());
    // Gives the destruction a frame to take effect. The 500 earned next would cover each building
    // if the manager still listened.
    Step();
    IdleInventory::EarnMoney(500);
    EXPECT_FALSE(first.openObject->activeSelf());
}

}  // namespace
}  // namespace building_testing
