/*
 * Carries one pizza at a time through load, ride, stations and delivery. AddResourceItem loads the
 * item and EnableSlot starts the follower; stations then change the item through the machine.
 * OnEndReached tries to deliver, and on refusal Update retries each frame. _isDropped and
 * _isWaiting hold the state: an item with _isDropped false is still on the line.
 */
#include "game/buildings/machine/MachineSlot.h"

#include "game/buildings/machine/Machine.h"

namespace Game::Scripts {

using ZorvStudio::ArcadeIdleSystem::ResourceItem;

namespace {
constexpr float kPulseScale = 1.17f;
constexpr float kPulseDuration = 0.13f;
constexpr float kDeliverDuration = 0.4f;
}  // namespace

void MachineSlot::AddResourceItem(ResourceItem* peekLastItem) {
    _resourceItem = peekLastItem;
    _isDropped = false;
    _isWaiting = false;
}

void MachineSlot::EnableSlot(float currentSpeed) {
    engine::SplineFollower* follower = splineController.Get();
    if (!follower) return;
    follower->followSpeed = currentSpeed;
    follower->SetEnabled(true);
}

void MachineSlot::PressAnimation() {
    if (Machine* m = machine.Get()) m->PressAnimation();
}

void MachineSlot::PressObject() {
    ResourceItem* item = _resourceItem.Get();
    if (!item) return;
    item->SetActivePressModel();
    item->PlayScaleUp(kPulseScale, kPulseDuration);
}

void MachineSlot::SauceAnimation() {
    if (Machine* m = machine.Get()) m->SauceAnimation();
}

void MachineSlot::ChefSauce(int index) {
    if (Machine* m = machine.Get()) m->ChefSauceAnimation(index);
}

// Does nothing while the machine has this sauce station off, so a sleeping station adds neither
// topping nor value. Each station passed raises the item's value by 1; index 0 skips the scale
// pulse.
void MachineSlot::PizzaModelOpen(int modelIndex) {
    Machine* m = machine.Get();
    ResourceItem* item = _resourceItem.Get();
    if (!m || !item || !m->IsSauceOn(modelIndex)) return;
    item->SetActiveModel(modelIndex);
    item->value += 1;
    CheckLastSaucerTopic(modelIndex);
    if (modelIndex >= 1) item->PlayScaleUp(kPulseScale, kPulseDuration);
    if (modelIndex >= 2) item->SetMargaritaFalse();
}

// Index 3 is followed at once by model 4, so the last station activates both.
void MachineSlot::CheckLastSaucerTopic(int modelIndex) {
    if (modelIndex != 3) return;
    if (ResourceItem* item = _resourceItem.Get()) item->SetActiveModel(4);
}

void MachineSlot::PizzaBake() {
    Machine* m = machine.Get();
    ResourceItem* item = _resourceItem.Get();
    if (!m || !item) return;
    item->currency = m->bakedPizza;
    item->SetActiveBakedFolder();
    // Overwrites the value the stations added up, so a pizza worth 3 more from three stations
    // still leaves with customItemValue.
    if (m->useCustomItemValue) item->value = m->customItemValue;
    m->FurnaceAnimation();
}

void MachineSlot::SauceParticle() {
    if (Machine* m = machine.Get()) m->SauceParticle();
}

void MachineSlot::OnEndReached() {
    if (!IsBusy() || _isWaiting) return;
    if (TryDeliver()) return;
    // The output is full: the pizza waits here, at the end of the path, for room.
    _isWaiting = true;
    if (engine::SplineFollower* follower = splineController.Get()) follower->SetEnabled(false);
}

void MachineSlot::Update() {
    // An empty reference counts as a loss only before delivery. Setting _isDropped first makes the
    // count drop once, not every frame.
    if (!_isDropped && !_resourceItem) {
        // The pizza was destroyed on the way: the carrier is free again.
        _isDropped = true;
        _isWaiting = false;
        if (Machine* m = machine.Get()) --m->itemCount;
        if (engine::SplineFollower* follower = splineController.Get()) {
            follower->SetDistance(0.0f);
            follower->SetEnabled(false);
        }
        if (Machine* m = machine.Get()) m->CheckRide();
        return;
    }
    if (_isWaiting) TryDeliver();
}

bool MachineSlot::TryDeliver() {
    Machine* m = machine.Get();
    ZorvStudio::ArcadeIdleSystem::OutputStorage* output = outputStorage.Get();
    ResourceItem* item = _resourceItem.Get();
    // Counts pizzas still flying in, so two arriving together never overfill it.
    if (!m || !output || !item || output->isFull || output->IsFull()) return false;
    // Wraps the output position: with capacity 8, index 8 goes back to 0 before the item is added.
    if (m->slotIndex() >= output->capacity) m->SetSlotIndex(0);
    bool accepted = false;
    // AddItem must set accepted before it first suspends, because the flag is a local read on the
    // next line.
    StartCoroutine(output->AddItem(item, kDeliverDuration, &accepted));
    if (!accepted) return false;
    _isWaiting = false;
    m->OnPizzaDelivered();
    if (engine::SplineFollower* follower = splineController.Get()) {
        follower->SetDistance(0.0f);
        m->CheckRide();
        follower->SetEnabled(false);
    } else {
        m->CheckRide();
    }
    // Set last, so the slot still reports busy while CheckRide runs. The item reference is kept,
    // which is why IsBusy needs this flag.
    _isDropped = true;
    return true;
}

}  // namespace Game::Scripts
