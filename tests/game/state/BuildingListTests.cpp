/*
 * Checks how the idle wallet files unlocked buildings by kind, which events it raises on the way,
 * and how it picks the producer closest to the player. The fixture creates the wallet and counts
 * its unlock event. Tests pass fake buildings to the static IdleInventory calls and then read the
 * lists back from that same wallet. Level-up is tested through a saved building record that takes
 * its values from an upgrade table.
 */
#include <gtest/gtest.h>

#include "StateTestSupport.h"
#include "engine/core/Log.h"
#include "framework/core/events/IGameEventListener.h"
#include "game/state/saved/BuildingPersistData.h"

namespace game_state_testing {
namespace {

// Stores raw pointers in the order raised, so tests can compare identity. It does not keep the
// objects alive.
class ObjectRecorder : public ZorvStudio::IGameEventListener<engine::Ref<engine::Object>> {
public:
    std::vector<engine::Object*> raised;
    void OnEventRaised(const engine::Ref<engine::Object>& object) override { raised.push_back(object.Get()); }
};

class BuildingListTest : public WalletTest {
protected:
    IdleInventory* wallet = nullptr;
    int unlockedEvents = 0;

    void SetUp() override {
        wallet = MakeWallet();
        wallet->onBuildingUnlocked.Attach([this] { ++unlockedEvents; });
    }
    FakeBuilding* Building(BuildingType kind, engine::Vector3 where = {}) {
        auto* building = engine::GameObject::Create("Building")->AddComponent<FakeBuilding>();
        building->kind = kind;
        building->where = where;
        return building;
    }
};

TEST_F(BuildingListTest, EachKindIsListedOnceAndEveryCallRaisesTheEvent) {
    FakeBuilding* crafter = Building(BuildingType::Crafter);
    FakeBuilding* producer = Building(BuildingType::Producer);
    FakeBuilding* plain = Building(BuildingType::Warehouse);
    // The second round repeats the same three buildings. Each list still holds one entry, while
    // the event count reaches 2 x 3 = 6, so callers cannot take the event as proof of a new
    // building.
    for (int round = 0; round < 2; ++round)
        for (FakeBuilding* b : {crafter, producer, plain}) IdleInventory::UpdateUnlockedBuildings(b);
    EXPECT_EQ(unlockedEvents, 6);
    ASSERT_EQ(wallet->UnlockedCrafters().size(), 1u);
    ASSERT_EQ(wallet->UnlockedProducers().size(), 1u);
    ASSERT_EQ(wallet->UnlockedBuildings().size(), 1u);
    EXPECT_EQ(wallet->UnlockedCrafters()[0].Get(), crafter);
    EXPECT_EQ(wallet->UnlockedProducers()[0].Get(), producer);
    EXPECT_EQ(wallet->UnlockedBuildings()[0].Get(), plain);
}

TEST_F(BuildingListTest, UnlockAndLevelUpRaiseTheirEventAssets) {
    ObjectRecorder unlocks, levels;
    events->onBuildingUnlock->RegisterListener(&unlocks);
    events->onBuildingLevelUpgrade->RegisterListener(&levels);
    FakeBuilding* producer = Building(BuildingType::Producer);
    // One call does two things: it raises the event asset with the building and also files the
    // producer in the wallet's list.
    IdleInventory::OnBuildingUnlock(producer);
    EXPECT_EQ(unlocks.raised, std::vector<engine::Object*>{producer});
    EXPECT_EQ(wallet->UnlockedProducers().size(), 1u);

    auto item = std::make_shared<BuildingItem>();
    auto entry = std::make_shared<BuildingLevelUpgrade>();
    entry->inputCapacity = 12;
    entry->outputCapacity = 14;
    entry->produceDuration = 0.25f;
    // The table has a single entry, so level 1 is the last level with values of its own.
    item->upgrades.push_back(entry);
    Data::BuildingPersistData record(true, true, item);
    // The record goes from level 0 to 1 and copies the first entry's capacities and duration into
    // its own fields.
    record.UpgradeLevel(producer);
    EXPECT_EQ(record.currentLevel, 1);
    EXPECT_EQ(record.inputCapacity, 12);
    EXPECT_EQ(record.outputCapacity, 14);
    EXPECT_EQ(record.produceDuration, 0.25f);
    record.UpgradeLevel(producer);  // past the table: values stay, the event still comes
    EXPECT_EQ(record.currentLevel, 2);
    EXPECT_EQ(record.inputCapacity, 12);
    EXPECT_EQ(levels.raised.size(), 2u);
}

TEST_F(BuildingListTest, ClosestProducerPrefersTheFirstOfEqualsAndIgnoresFarOnes) {
    EXPECT_EQ(wallet->GetClosestProducerForPlayer(), nullptr);  // no player, no producers
    hooks().playerPosition = [] { return std::optional<engine::Vector3>(engine::Vector3{0, 0, 0}); };
    // A player position alone is not enough: with no producers listed the result is still null.
    EXPECT_EQ(wallet->GetClosestProducerForPlayer(), nullptr);

    // This is the only producer listed, yet it is not returned, so the search has a distance limit
    // and does not simply take the minimum.
    FakeBuilding* far = Building(BuildingType::Producer, {5000, 0, 0});
    IdleInventory::UpdateUnlockedBuildings(far);
    EXPECT_EQ(wallet->GetClosestProducerForPlayer(), nullptr);
    // Both producers lie exactly 10 units from the player, one along x and one along z. The tie
    // goes to the one listed first.
    FakeBuilding* first = Building(BuildingType::Producer, {10, 0, 0});
    FakeBuilding* second = Building(BuildingType::Producer, {0, 0, -10});
    IdleInventory::UpdateUnlockedBuildings(first);
    IdleInventory::UpdateUnlockedBuildings(second);
    EXPECT_EQ(wallet->GetClosestProducerForPlayer(), first);
    // Placed 3 units above the player, it wins although it was listed last, so list order decides
    // only between equals.
    FakeBuilding* nearer = Building(BuildingType::Producer, {0, 3, 0});
    IdleInventory::UpdateUnlockedBuildings(nearer);
    EXPECT_EQ(wallet->GetClosestProducerForPlayer(), nearer);
}

TEST_F(BuildingListTest, AComponentThatIsNotABuildingIsRefused) {
    engine::LogCapture log;
    // This is a valid component that lacks the building interface. The call logs one error naming
    // that interface and returns without raising the unlock event.
    auto* other = engine::GameObject::Create("Other")->AddComponent<RecordingSplash>();
    IdleInventory::UpdateUnlockedBuildings(other);
    EXPECT_EQ(log.Count("IIdleBuilding", engine::LogLevel::Error), 1);
    EXPECT_EQ(unlockedEvents, 0);
}

}  // namespace
}  // namespace game_state_testing
