/*
 * Checks how a controller hands times from an ordered list of upgrade entries to two
 * producer–machine pairs. The fixture builds the entries' buildings x and y, locked or unlocked as
 * a test asks, and the paired producers and machines, then activates the controller once its lists
 * are complete. The tests let simulated time cross the one-second mark, or raise a level-up or an
 * unlock, and read the times back from the pairs.
 */
#include "ProducerTestSupport.h"
#include "game/buildings/machine/Machine.h"
#include "game/buildings/machine/ProducerAndMachineUpgradeController.h"

namespace building_testing {
namespace {

// "Timing pairs": `upgradeData` [X, Y], two producer–machine pairs.
class MachineTimingTest : public ProducerTest {
protected:
    Producer* x = nullptr;
    Producer* y = nullptr;
    Producer* p1 = nullptr;
    Producer* p2 = nullptr;
    Machine* m1 = nullptr;
    Machine* m2 = nullptr;
    ProducerAndMachineUpgradeController* controller = nullptr;

    Machine* MakeMachine(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* m = go->AddComponent<Machine>();
        m->inputStorage = engine::GameObject::Create("Input", go->transform())->AddComponent<InputStorage>();
        m->inputStorage.Get()->capacity = 5;
        return m;
    }

    void BuildPairs(bool xUnlocked, bool yUnlocked) {
        MakeBench();
        x = MakeProducer<Producer>("x", 1.0f, 1, 3, !xUnlocked);
        y = MakeProducer<Producer>("y", 1.0f, 1, 3, !yUnlocked);
        p1 = MakeProducer<Producer>("p1", 2.0f, 1, 4);
        p2 = MakeProducer<Producer>("p2", 2.0f, 1, 6);
        m1 = MakeMachine("m1");
        m2 = MakeMachine("m2");
        engine::GameObject* go = engine::GameObject::Create("Timing");
        go->SetActive(false);
        controller = go->AddComponent<ProducerAndMachineUpgradeController>();
        controller->upgradeData = {{x, 0.5f, 0.25f}, {y, 0.7f, 0.4f}};
        controller->buildings = {x, y};
        controller->pairs = {{p1, nullptr, m1}, {p2, nullptr, m2}};
        go->SetActive(true);
        for (Producer* p : {x, y, p1, p2}) p->gameObject()->SetActive(true);
    }
};

TEST_F(MachineTimingTest, TheFirstUnlockedEntryTimesEveryPairAfterOneSecond) {
    BuildPairs(true, true);
    // 0.9 s leaves the machine at its starting 1.0; the next 0.2 s makes 1.1 s, past the mark.
    Run(0.9f);
    EXPECT_FLOAT_EQ(m1->pizzaTime, 1.0f);
    Run(0.2f);
    for (Producer* p : {p1, p2}) EXPECT_FLOAT_EQ(p->duration(), 0.5f);
    for (Machine* m : {m1, m2}) {
        EXPECT_FLOAT_EQ(m->pizzaTime, 0.25f);
        EXPECT_EQ(m->inputStorage.Get()->capacity, 6);  // the largest paired output
    }
}

TEST_F(MachineTimingTest, OnlyAnUnlockedEntryAppliesAndAnUnlockOrLevelUpReapplies) {
    BuildPairs(false, true);
    // x is locked, so its 0.25 is passed over for y's 0.4.
    Run(1.1f);
    EXPECT_FLOAT_EQ(m1->pizzaTime, 0.4f);
    // No entry holds 3.0, so reading 0.4 after the level-up shows that the event wrote the time
    // again.
    m1->pizzaTime = 3.0f;
    y->onBuildingLevelUpgrade.Raise();
    EXPECT_FLOAT_EQ(m1->pizzaTime, 0.4f);
    x->UnlockBuilding(true);  // the first entry now holds
    EXPECT_FLOAT_EQ(m1->pizzaTime, 0.25f);
    EXPECT_FLOAT_EQ(p2->duration(), 0.5f);
}

}  // namespace
}  // namespace building_testing
