#pragma once
// One carrier of a pizza machine's line: it takes a dough at the start of the path, rides the path
// on its spline follower, runs the stations its follower's position events call, and hands the
// pizza to the machine's output at the end. A pizza the output refuses waits on the carrier until
// a take makes room.
#include "engine/core/Ref.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/splines/SplineFollower.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/storages/OutputStorage.h"

namespace Game::Scripts {

class Machine;

class MachineSlot : public engine::MonoBehaviour {
public:
    engine::Ref<ZorvStudio::ArcadeIdleSystem::OutputStorage> outputStorage;
    engine::Ref<Machine> machine;
    engine::Ref<engine::SplineFollower> splineController;

    // Carry this item, not yet delivered.
    void AddResourceItem(ZorvStudio::ArcadeIdleSystem::ResourceItem* peekLastItem);
    void EnableSlot(float currentSpeed);
    // Carrying an item that has not entered the output yet (riding, or waiting for room).
    bool IsBusy() const { return _resourceItem && !_isDropped; }
    bool IsWaitingForRoom() const { return _isWaiting; }
    ZorvStudio::ArcadeIdleSystem::ResourceItem* item() const { return _resourceItem.Get(); }

    // Stations, called by the follower's position events.
    void PressAnimation();
    void PressObject();
    void SauceAnimation();
    void ChefSauce(int index);
    void PizzaModelOpen(int modelIndex);
    void CheckLastSaucerTopic(int modelIndex);
    void PizzaBake();
    void SauceParticle();
    // Bound to the follower's end of path.
    void OnEndReached();

    void Update() override;

private:
    // Hands the pizza to the output; false when the output has no room.
    bool TryDeliver();

    engine::Ref<ZorvStudio::ArcadeIdleSystem::ResourceItem> _resourceItem;
    bool _isDropped = true;
    bool _isWaiting = false;
};

}  // namespace Game::Scripts
