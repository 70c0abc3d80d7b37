// Playable check: a dough producer unlocked at t 0 and a stand-in carrier, 60 simulated seconds
// headless at 1/60 s; then the carrier feeds a crafter.
#include "engine/core/Time.h"

#include "ProducerTestSupport.h"

namespace building_testing {
namespace {

// Takes the newest item of a storage every 2 s and returns it to the pool, or hands it on.
class StandInCarrier : public engine::Behaviour {
public:
    engine::Ref<ZorvStudio::ArcadeIdleSystem::Storage> from;
    engine::Ref<ZorvStudio::ArcadeIdleSystem::InputStorage> to;  // null: back to the pool
    int taken = 0;
    void Update() override {
        _timer += engine::Time::deltaTime();
        if (_timer < 2.0f) return;
        _timer = 0.0f;
        auto* storage = from.Get();
        if (to.Get() && to.Get()->isFull) return;  // a carrier waits with its hands empty
        ResourceItem* item = storage ? storage->TakeLastItem() : nullptr;
        if (!item) return;
        ++taken;
        if (auto* input = to.Get()) {
            input->StartCoroutine(input->AddItem(item, 0.25f));
        } else {
            ZorvStudio::ZObjectPool::Instance()->DestroyObject(item->gameObject());
        }
    }

private:
    float _timer = 0.0f;
};

class PlayableProducers : public ProducerTest {};

TEST_F(PlayableProducers, ADoughProducerAndItsCarrierForAMinute) {
    MakeBench();
    auto* dough = MakeProducer<Producer>("dough", 3.0f, 2, 4, /*locked=*/true);
    auto* carrier = engine::GameObject::Create("Carrier")->AddComponent<StandInCarrier>();
    carrier->from = dough->outputStorage.Get();
    std::vector<float> handedOver;
    dough->outputStorage.Get()->inAirItemAdded.Attach(
        [&](ResourceItem*) { handedOver.push_back(engine::Time::time()); });
    Start(dough);
    dough->UnlockBuilding(true);
    const float t0 = engine::Time::time();
    int most = 0;
    for (int frame = 0; frame < 3600; ++frame) {
        Step();
        most = std::max(most, Stored(*dough) + InFlight(*dough));
    }
    EXPECT_LE(most, 4);
    // Batches (two items 0.25 s apart) every second for the first three, then every 3 s.
    ASSERT_GE(handedOver.size(), 6u);
    EXPECT_NEAR(handedOver[0] - t0, 1.0f, 0.05f);
    EXPECT_NEAR(handedOver[2] - t0, 2.0f, 0.05f);
    // After the speed-up, never faster than the period (slower while the output is full).
    float lastBatch = handedOver[2];
    for (size_t i = 4; i < handedOver.size(); i += 2) {
        EXPECT_GE(handedOver[i] - lastBatch, 3.0f - 0.05f) << i;
        lastBatch = handedOver[i];
    }
    // The carrier takes one every 2 s, so the output fills and the timer waits for room.
    EXPECT_GT(carrier->taken, 25);
    // The pool balances: everything it gave out is stored, in flight, or was taken back.
    const int givenOut = static_cast<int>(handedOver.size());
    EXPECT_EQ(givenOut, Stored(*dough) + InFlight(*dough) + carrier->taken);
}

TEST_F(PlayableProducers, TheCarrierFeedsACrafterThatDestroysNothingWhileFull) {
    MakeBench();
    auto* dough = MakeProducer<Producer>("dough", 3.0f, 2, 4);
    auto* oven = MakeProducer<Crafter>("oven", 1.0f, 1, 2);
    auto* carrier = engine::GameObject::Create("Carrier")->AddComponent<StandInCarrier>();
    carrier->from = dough->outputStorage.Get();
    carrier->to = oven->inputStorage.Get();
    int products = 0;
    oven->outputStorage.Get()->inAirItemAdded.Attach([&](ResourceItem*) { ++products; });
    Start(dough);
    Start(oven);
    for (int frame = 0; frame < 3600; ++frame) Step();
    const int fed = carrier->taken;
    ASSERT_GT(fed, 5);
    EXPECT_EQ(products, 2);  // its output holds 2 and nobody collects
    EXPECT_EQ(Stored(*oven), 2);
    const int waiting = fed - products - static_cast<int>(oven->inputStorage.Get()->items.size());
    EXPECT_GE(waiting, 0);
    EXPECT_LE(waiting, 1);  // at most one input waits at the crafting point; none was destroyed
}

}  // namespace
}  // namespace building_testing
