// The machine line played headless for 40 simulated seconds: doughs in, baked pizzas out to a
// stand-in carrier, a sauce worker falling asleep, the player riding the belt.
#include "BuildingTestSupport.h"
#include "MachineTestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "game/buildings/machine/Saucer.h"
#include "game/characters/staff/WorkerManager.h"
#include "game/state/managers/LayerManager.h"

namespace machine_testing {
namespace {

class PlayableMachineTest : public MachineFixture<building_testing::BuildingTest> {};

TEST_F(PlayableMachineTest, SixDoughsBecomeSixBakedPizzasWhileTheLineRuns) {
    MakeWorld();
    Build();
    engine::GameObject::Create("WorkerManager")->AddComponent<WorkerManager>();
    // Sauce workers 1 and 2: the manager stays with worker 1, worker 2 is alone.
    std::vector<Saucer*> saucers;
    for (int i = 1; i <= 2; ++i) {
        auto* s = engine::GameObject::Create("Saucer" + std::to_string(i), root->transform())->AddComponent<Saucer>();
        s->machine = machine;
        s->saucerIndex = i;
        s->isWorking = true;
        saucers.push_back(s);
    }
    engine::GameObject* managerObject = engine::GameObject::Create("Manager");
    managerObject->SetTag("ManagerWorker");
    saucers[0]->OnTriggerEnter(*managerObject->AddComponent<engine::BoxCollider>());

    engine::GameObject* rideObject = engine::GameObject::Create("Ride", root->transform());
    auto* marker =
        engine::GameObject::Create("Marker", rideObject->transform())->AddComponent<engine::SplineFollower>();
    marker->SetSpline(spline);
    auto* ride = rideObject->AddComponent<PlayerTranslate>();
    ride->cubeSplineController = marker;
    ride->machine = machine;
    ride->followerTransform = marker->transform();
    machine->playerTranslate = ride;
    engine::Ref<PlayerTranslate> rideRef(ride);
    marker->onEndReached.Attach([rideRef] {
        if (rideRef) rideRef.Get()->OnEndReached();
    });
    engine::Transform* player = brain->transform();
    if (auto* layers = Game::Scripts::Managers::LayerManager::Instance())
        player->gameObject()->SetLayer(layers->GetPlayerIndex());

    Start();
    ride->OnTriggerEnter(*brain->collider.Get());
    for (int i = 0; i < 6; ++i) AddDough(1);

    struct Taken {
        int value;
        bool baked;
        float at;
    };
    std::vector<Taken> taken;
    int firstInOutput = -1;
    float lastMarker = marker->distance();
    int ridingFrames = 0;
    for (int f = 1; f <= 40 * 60; ++f) {
        Step();
        const float t = static_cast<float>(f) * kFrame;
        if (firstInOutput < 0 && Stored(*output) > 0) firstInOutput = f;
        if (f % 180 == 0) {
            if (ResourceItem* item = output->TakeLastItem()) {
                taken.push_back({item->value, item->currency == baked, t});
                engine::Object::Destroy(item->gameObject());
            }
        }
        const float now = marker->distance();
        if (machine->itemCount == 0) {
            EXPECT_FLOAT_EQ(now, lastMarker) << "the player moved with an idle line at " << t;
        } else if (now != lastMarker) {
            ++ridingFrames;
        }
        lastMarker = now;
    }
    for (const auto& ref : output->items)
        if (ResourceItem* item = ref.Get()) taken.push_back({item->value, item->currency == baked, 40.0f});

    // From the doughs' landing (frame 1): the take time, the ride and the delivery, within a frame.
    EXPECT_NEAR(firstInOutput, 1.0f + (1.0f + 10.0f + 0.4f) * 60.0f, 1.0f);
    ASSERT_EQ(taken.size(), 6u);
    int withWorker2 = 0;
    for (const Taken& p : taken) {
        EXPECT_TRUE(p.baked);
        // The base sauce and worker 1 always; worker 2 only before it fell asleep at 10 s.
        EXPECT_TRUE(p.value == 4 || p.value == 3) << p.value;
        withWorker2 += p.value == 4 ? 1 : 0;
    }
    EXPECT_EQ(withWorker2, 3);  // the three pizzas past its station before 10 s
    EXPECT_TRUE(saucers[1]->isSleeping);
    EXPECT_FALSE(saucers[0]->isSleeping);
    EXPECT_EQ(machine->itemCount, 0);
    EXPECT_GT(ridingFrames, 60 * 10);
}

}  // namespace
}  // namespace machine_testing
