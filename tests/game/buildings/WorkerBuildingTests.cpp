#include "engine/ui/Image.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "BuildingTestSupport.h"
#include "MachineTestSupport.h"

namespace machine_testing {
namespace {

// Three worker buildings of 100, the first bought; the zone way.
class WorkerBuildingTest : public MachineFixture<building_testing::BuildingTest> {
protected:
    std::vector<building_testing::Parts> workers;
    engine::Transform* zonePoint = nullptr;
    engine::TextMeshProUGUI* zoneText = nullptr;
    engine::Image* zoneFill = nullptr;
    engine::GameObject* zoneVisual = nullptr;

    void BuildWorkers(int bought = 1) {
        MakeWorld();
        Build();
        const std::vector<std::string> ids = {"worker1x1_building", "worker1x2_building", "worker1x3_building"};
        for (size_t i = 0; i < ids.size(); ++i) {
            auto item = MakeItem(ids[i], 100, {});
            if (static_cast<int>(i) < bought) {
                building_testing::Record saved(true, true, item);
                saved.cost.paidAmount = 100;
                SaveBefore(ids[i], saved);
            }
            building_testing::Parts p = MakeBuilding(ids[i], item, false);
            p.building->isAvailable = true;
            p.building->useDelayedUnlock = true;
            engine::GameObject* snap = engine::GameObject::Create("Snap", p.root->transform());
            snap->transform()->SetPosition(engine::Vector3(static_cast<float>(i) * 5.0f, 0.0f, 3.0f));
            p.building->snapPoint = snap->transform();
            machine->workerBuildings.emplace_back(p.building);
            machine->workerModels.emplace_back(engine::GameObject::Create("Model", root->transform())->transform());
            workers.push_back(p);
        }
        zonePoint = engine::GameObject::Create("ZonePoint", root->transform())->transform();
        machine->zonePoint = zonePoint;
        zoneText = engine::GameObject::CreateWith<engine::RectTransform>("ZoneText")->AddComponent<engine::TextMeshProUGUI>();
        zoneFill = engine::GameObject::CreateWith<engine::RectTransform>("ZoneFill")->AddComponent<engine::Image>();
        machine->zoneText = zoneText;
        machine->zoneFillImage = zoneFill;
        zoneVisual = engine::GameObject::Create("ZoneVisual", root->transform());
        machine->machineNewObjects = {zoneVisual};
        for (auto& p : workers) p.root->SetActive(true);
        Start();
    }
};

TEST_F(WorkerBuildingTest, TheLineStartsAsLongAsTheBoughtWorkersAndTheCurrentZoneStandsAtThePoint) {
    BuildWorkers(1);
    EXPECT_EQ(machine->lineLengthIndex(), 1);
    EXPECT_FLOAT_EQ(belt->transform()->localScale().z, 8.0f);
    EXPECT_FLOAT_EQ(machine->splineEndPoint.Get()->localPosition().x, 12.0f);
    Run(0.2f + 0.45f);
    EXPECT_EQ(machine->currentWorkerIndex(), 1);
    const engine::Vector3 snap = workers[1].building->snapPoint.Get()->position();
    EXPECT_FLOAT_EQ(zonePoint->position().x, snap.x);
    EXPECT_FLOAT_EQ(workers[1].buy->transform()->position().x, snap.x);
    EXPECT_FLOAT_EQ(workers[2].buy->transform()->position().y, zonePoint->position().y - 10.0f);
    EXPECT_NEAR(zonePoint->localScale().x, 0.7f, 1e-4f);
    EXPECT_TRUE(zoneVisual->activeSelf());
}

TEST_F(WorkerBuildingTest, ADelayedUnlockIsNotCountedYetNotOfferedAgainAndKeepsPayments) {
    BuildWorkers(1);
    Run(0.3f);
    workers[2].building->SpendMoney(30);
    machine->OnNewUnlock(workers[1].building);
    EXPECT_TRUE(workers[1].building->isUnlocked);
    EXPECT_EQ(machine->GetCurrentIndex(), 1);
    EXPECT_TRUE(workers[1].building->isUnlocked);
    EXPECT_EQ(workers[2].building->GetRemainingAmount(), 70);
    EXPECT_EQ(machine->GetCurrentBuilding(), workers[2].building);
    Run(0.45f);
    EXPECT_NEAR(zonePoint->localScale().x, 0.0f, 1e-4f);
    Run(1.0f);
    EXPECT_TRUE(workers[1].building->IsUnlocked());
    EXPECT_EQ(machine->GetCurrentIndex(), 2);
}

TEST_F(WorkerBuildingTest, AfterTheLastWorkerTheZoneShowsZeroFullAndFoldsAwayOnce) {
    BuildWorkers(3);
    Run(0.3f);
    EXPECT_EQ(machine->GetCurrentBuilding(), nullptr);
    EXPECT_EQ(zoneText->text(), "0");
    EXPECT_FLOAT_EQ(zoneFill->fillAmount(), 1.0f);
    EXPECT_TRUE(zoneVisual->activeSelf());
    Run(0.55f);
    EXPECT_FALSE(zoneVisual->activeSelf());
    EXPECT_EQ(machine->lineLengthIndex(), 2);
}

}  // namespace
}  // namespace machine_testing
