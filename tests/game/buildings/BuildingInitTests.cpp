// A building's one-time set-up from its saved record and the remote table.
#include "BuildingTestSupport.h"

namespace building_testing {
namespace {

// Tests with saved records or remote rows call MakeWorld, put that data in place, and only then
// call MakeBuildings and BuildAll, because set-up reads it. MakeAll serves when there is nothing
// to prepare.
class BuildingInitTest : public BuildingTest {};

TEST_F(BuildingInitTest, NewRecordsAreUnderConstructionAndTheNextMarkerNamesThisBuilding) {
    MakeAll();
    EXPECT_TRUE(a.building->isInitialized());
    EXPECT_EQ(a.building->CurrentState(), Building::State::UnderConstruction);
    EXPECT_TRUE(RecordOf(a).available);
    EXPECT_FALSE(RecordOf(a).unlocked);
    EXPECT_EQ(RecordOf(a).upgrades.size(), 2u);
    EXPECT_FALSE(RecordOf(b).available);
    // Building b follows a, so its marker names the building that has to be opened first.
    EXPECT_EQ(b.locked->title.Get()->text(), "UNLOCK Oven");
    // A available and locked: the transparent look and its temporary objects.
    EXPECT_EQ(a.changer->materialType, MaterialType::Transparent);
    EXPECT_TRUE(a.tempObject->activeSelf());
    EXPECT_FALSE(b.tempObject->activeSelf());
    EXPECT_FALSE(a.openObject->activeSelf());
    EXPECT_TRUE(a.hideObject->activeSelf());
}

TEST_F(BuildingInitTest, AnUnlockedRecordIsIdleTellsOnceAndOpensItsNextBuilding) {
    MakeWorld();
    Record saved(true, true, oven);
    saved.cost.paidAmount = 100;
    SaveBefore("a", saved);
    MakeBuildings();
    int persistUnlocked = 0;
    // Attached between MakeBuildings and BuildAll because the event is raised during set-up.
    // Calling Init from inside it checks that a nested call returns at once instead of raising the
    // event again.
    a.building->onPersistUnlocked.Attach([&] {
        ++persistUnlocked;
        a.building->Init();  // a listener calling back changes nothing
    });
    BuildAll();
    a.building->Init();
    EXPECT_EQ(persistUnlocked, 1);
    EXPECT_EQ(a.building->CurrentState(), Building::State::Idle);
    EXPECT_TRUE(a.building->isUnlocked);
    EXPECT_TRUE(RecordOf(b).available);
    // Opening the next building must also reach storage, not just the record in memory.
    EXPECT_TRUE(Saved("b").available);
    EXPECT_TRUE(a.openObject->activeSelf());
    EXPECT_FALSE(a.hideObject->activeSelf());
    // Init was called three times in all, yet the wallet lists the building once.
    ASSERT_EQ(wallet->UnlockedBuildings().size(), 1u);
    EXPECT_EQ(wallet->UnlockedBuildings()[0].Get(), a.building);
}

TEST_F(BuildingInitTest, ACycleOfNextBuildingsEnds) {
    MakeWorld();
    Record saved(true, true, oven);
    SaveBefore("a", saved);
    Record savedB(true, true, fridge);
    SaveBefore("b", savedB);
    MakeBuildings();
    // Both records are unlocked and each building now leads to the other. Set-up has to stop at a
    // building already begun, or this test would never reach its checks.
    b.building->nextBuildings = {a.building};
    BuildAll();
    EXPECT_TRUE(a.building->isInitialized());
    EXPECT_TRUE(b.building->isInitialized());
}

TEST_F(BuildingInitTest, ReloadKeepsPaidWithinTheNewPricesAndTakesCurrencyAndAmountFromTheDefinition) {
    MakeWorld();
    Record saved(true, false, oven);
    saved.cost.amount = 999;
    saved.cost.paidAmount = 40;
    saved.upgrades[0]->cost.paidAmount = 150;  // over the 50 asked now
    saved.upgrades[1]->cost.rewardAmount = 2;
    saved.upgrades[1]->cost.paidRewardAmount = 3;
    // The definition's first level is raised to 100 after the record was made. The 150 paid is
    // still above it and loads as 99, one below the price.
    oven->upgrades[0]->cost.amount = 100;
    SaveBefore("a", saved);
    MakeBuildings();
    BuildAll();
    // The saved price of 999 gives way to the definition's 100. The 40 paid is below that, so it
    // is kept and the building stays locked.
    EXPECT_EQ(RecordOf(a).cost.amount, 100);
    EXPECT_EQ(RecordOf(a).cost.currency, money);
    EXPECT_EQ(RecordOf(a).cost.paidAmount, 40);
    EXPECT_EQ(RecordOf(a).upgrades[0]->cost.paidAmount, 99);
    EXPECT_EQ(RecordOf(a).upgrades[1]->cost.paidRewardAmount, 0);
    EXPECT_FALSE(RecordOf(a).unlocked);
}

TEST_F(BuildingInitTest, ARecordThatPaidMoreThanThePriceLoadsUnlockedAndSaved) {
    MakeWorld();
    Record saved(true, false, oven);
    // More than the price of 100. For the building itself this counts as bought, where an overpaid
    // level is only cut back; the unlock is also written to storage.
    saved.cost.paidAmount = 120;
    SaveBefore("a", saved);
    MakeBuildings();
    BuildAll();
    EXPECT_TRUE(RecordOf(a).unlocked);
    EXPECT_TRUE(Saved("a").unlocked);
    EXPECT_EQ(a.building->CurrentState(), Building::State::Idle);
}

TEST_F(BuildingInitTest, RemoteTableSetsDurationsPricesAndLevels) {
    MakeWorld();
    // The rows must exist before the buildings are set up. Buy at 0 opens the building during
    // set-up, so it is already idle and in the wallet when BuildAll returns.
    auto& table = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().buildings["Oven"];
    using ZorvStudio::RemoteConfigs::IdleRemotePropertyType;
    table[IdleRemotePropertyType::Buy][1] = {0, CostType::Currency, 5.0f};
    table[IdleRemotePropertyType::OutputCapacity][1] = {60, {}, 7.9f};
    table[IdleRemotePropertyType::OutputCapacity][2] = {{}, {}, 9.0f};
    // The definition has two levels, so this row adds a third, priced 120.
    table[IdleRemotePropertyType::OutputCapacity][3] = {120, {}, 11.0f};
    MakeBuildings();
    BuildAll();
    EXPECT_TRUE(RecordOf(a).unlocked);
    EXPECT_EQ(a.building->CurrentState(), Building::State::Idle);
    ASSERT_EQ(wallet->UnlockedBuildings().size(), 1u);
    ASSERT_EQ(RecordOf(a).upgrades.size(), 3u);
    EXPECT_EQ(RecordOf(a).upgrades[0]->outputCapacity, 7);
    EXPECT_EQ(RecordOf(a).upgrades[0]->cost.amount, 60);
    EXPECT_EQ(RecordOf(a).upgrades[2]->cost.amount, 120);
    // The configs are reached through a static call and do not belong to the fixture, so the rows
    // are removed to keep them away from other tests.
    ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().buildings.clear();
}

TEST_F(BuildingInitTest, ARaisedRemotePriceLeavesASavedUnlockedBuildingUnlocked) {
    MakeWorld();
    Record saved(true, true, oven);
    saved.cost.paidAmount = 100;
    SaveBefore("a", saved);
    auto& table = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().buildings["Oven"];
    // The new price of 500 is far above the 100 paid, but a building saved as unlocked must still
    // load as idle.
    table[ZorvStudio::RemoteConfigs::IdleRemotePropertyType::Buy][1] = {500, {}, {}};
    MakeBuildings();
    BuildAll();
    EXPECT_TRUE(RecordOf(a).unlocked);
    EXPECT_EQ(a.building->CurrentState(), Building::State::Idle);
    ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().buildings.clear();
}

}  // namespace
}  // namespace building_testing
