#pragma once
// The rewarded super worker's stack: driven one item at a time by its brain, with its capacity and
// step from remote configuration; it tells the brain when to switch between taking and dropping.
#include "game/carrying/ISuperWorkerBrain.h"
#include "game/carrying/stack/IdleStack.h"

namespace ZorvStudio::ArcadeIdleSystem {

class SuperWorkerStacker : public IdleStack {
public:
    static constexpr int kDefaultCapacity = 5;
    static constexpr float kDefaultDuration = 0.05f;

    engine::Ref<engine::Behaviour> brain;              // ISuperWorkerBrain
    engine::Ref<engine::Behaviour> characterAnimator;  // ICarryAnimator
    float tweenDuration = 0.25f;
    // The remote capacity sizes the tower (up to its square in slots), so it is held to this.
    int maxRemoteCapacity = 50;

    // It never listens to the zone wait.
    void OnEnable() override {}
    void OnDisable() override {}
    void SetStackStates() override;
    // The storage's TakeLastItem result; none sends the brain to its next task.
    void AddOneItem(ResourceItem* item) override;
    void SetCharacterItemProperties() override;

    // The top item goes to the storage; it leaves the stack only once the storage took it.
    void DropOneItem(Storage& storage);
    void OnRewarded();
    void OnReset() { ClearStack(); }
    void OnShow() { ClearStack(); }
    void OnStorageEmptyOrStackFull();
    void OnStorageFullOrStackEmpty();

private:
    ISuperWorkerBrain* Brain() const;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
