/*
 * Takes one VIP through a repeating visit. CallBrain shows it and starts it along its spline,
 * OnStopReached halts it and tells the controller, and OnReward begins the part that useStacker
 * decides. A stacker opens its storage, is paid for when full and walks on; the other kind goes to
 * the café manager, and OnDequeue hands its movement from the spline to a navigation agent.
 * OnEndReached or CheckQueue then makes it available again. Init must run first, because it finds
 * the components that the other methods silently skip when they are null.
 */
#include "game/rewards/offers/VipBrain.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/routines/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/cafe/CafeCustomerManager.h"
#include "game/characters/cafe/CustomerMovement.h"
#include "game/characters/customers/CustomerAnimator.h"
#include "game/characters/looks/AnimationState.h"
#include "game/rewards/offers/VipCustomerController.h"

namespace Game::Scripts {

void VipBrain::Init(int capacity, float speed) {
    _splineController = GetComponent<engine::SplineFollower>();
    // The true argument includes inactive children, so parts that are switched off at start are
    // found too.
    _characterAnimator = GetComponentInChildren<CharacterAnimator>(true);
    _skinnedRenderer = GetComponentInChildren<engine::Renderer>(true);
    _vipCustomerController = GetComponentInParent<VipCustomerController>();
    if (useStacker) {
        _vipInputStorage = GetComponentInChildren<ZorvStudio::ArcadeIdleSystem::VipInputStorage>(true);
        // Passes this brain as the listener, which is how the storage reaches OnItemTake and
        // OnCapacityFull.
        if (auto* storage = _vipInputStorage.Get())
            storage->Init(capacity, engine::WeakInterface<IVipOrderListener>(this));
        else
            engine::Log::Error(engine::StrCat("VipBrain ", gameObject()->name(),
                                              ": a stacker VIP without a request storage; it takes no pizza."));
        // Comes after the storage's Init, so the text shows the amount that follows from the
        // capacity just given.
        RefreshUI();
        if (engine::GameObject* bubble = requestObject.Get()) bubble->SetActive(false);
    }
    if (engine::SplineFollower* follower = _splineController.Get()) follower->followSpeed = speed;
    // Needs the follower and animator found above, and for a stacker the storage already set up,
    // since it resets them.
    ResetBrain();
    SetVisible(false);
    if (engine::GameObject* marker = vipObject.Get()) marker->SetActive(false);
}

// Switches just the renderer, so the object stays active and its scripts and routines keep running
// while it is hidden.
void VipBrain::SetVisible(bool state) {
    if (engine::Renderer* body = _skinnedRenderer.Get()) body->enabled = state;
}

// A VIP without a renderer counts as not visible.
bool VipBrain::isVisible() const {
    engine::Renderer* body = _skinnedRenderer.Get();
    return body && body->enabled;
}

void VipBrain::RefreshUI() {
    auto* storage = _vipInputStorage.Get();
    if (engine::TextMeshProUGUI* text = currentCapacityText.Get(); text && storage)
        text->SetText(std::to_string(storage->GetRequestAmount()));
}

void VipBrain::CallBrain() {
    if (useStacker) {
        if (engine::GameObject* bubble = requestObject.Get()) bubble->SetActive(false);
        RefreshUI();
    } else if (engine::SplineFollower* follower = _splineController.Get()) {
        // CheckQueue returns a table VIP without touching its spline position, so it is put back
        // here to 0.1, a tenth of the path.
        follower->SetPercent(kRestartPercent);
    }
    if (engine::GameObject* marker = vipObject.Get()) marker->SetActive(false);
    ContinueMovement();
    if (CharacterAnimator* animator = _characterAnimator.Get()) animator->SetVipIndex(vipIndex);
    // Shown last, once its place, walk state and index are set, so it does not appear for a moment
    // in its old pose.
    SetVisible(true);
}

// Sets both the follow flag and the component, as the follower needs both to move. StopMovement
// turns off only the component.
void VipBrain::ContinueMovement() {
    if (engine::SplineFollower* follower = _splineController.Get()) {
        follower->follow = true;
        follower->SetEnabled(true);
    }
    if (engine::GameObject* bubble = requestObject.Get()) bubble->SetActive(false);
    if (CharacterAnimator* animator = _characterAnimator.Get()) animator->SetAnimationState(AnimationState::Walk);
}

// Writes no path position, so ContinueMovement carries on from the point where the VIP stopped.
void VipBrain::StopMovement() {
    if (engine::SplineFollower* follower = _splineController.Get()) follower->SetEnabled(false);
    if (CharacterAnimator* animator = _characterAnimator.Get()) animator->SetAnimationState(AnimationState::Idle);
}

void VipBrain::OnStopReached() {
    // The follower is off before the turn starts, so it cannot write its own rotation over the 0.4
    // s tween.
    StopMovement();
    VipCustomerController* controller = _vipCustomerController.Get();
    if (engine::Transform* look = controller ? controller->lookDirection.Get() : nullptr)
        engine::DORotate(*transform(), look->eulerAngles(), kTurnDuration);
    if (controller) controller->OnStopPointReached();
    if (engine::GameObject* marker = vipObject.Get()) marker->SetActive(true);
    if (engine::Image* image = myImage.Get()) image->SetEnabled(true);
}

// Returns at once; the rest happens in AfterReward, 0.25 s later.
void VipBrain::OnReward() { StartCoroutine(AfterReward()); }

engine::Routine VipBrain::AfterReward() {
    co_await engine::WaitForSeconds(kAfterClaimDelay);
    if (useStacker) {
        // Opens the storage to deliveries; OnCapacityFull closes it again when the order is
        // complete.
        if (auto* storage = _vipInputStorage.Get()) storage->ToggleTrigger(true);
        if (engine::GameObject* bubble = requestObject.Get()) bubble->SetActive(true);
    } else {
        // Seating needs both the controller and its café manager. If either is missing, the error
        // is logged and the VIP stays at the stop.
        VipCustomerController* controller = _vipCustomerController.Get();
        CafeCustomerManager* cafe = controller ? controller->cafeCustomerManager.Get() : nullptr;
        if (cafe)
            cafe->OnVipReady(*this);
        else
            engine::Log::Error(
                engine::StrCat("VipBrain ", gameObject()->name(), ": no café customer manager to seat it; it waits."));
    }
    if (engine::GameObject* marker = vipObject.Get()) marker->SetActive(false);
}

void VipBrain::OnItemTake() {
    RefreshUI();
    if (CharacterAnimator* animator = _characterAnimator.Get()) animator->SetCarrying(true);
}

void VipBrain::OnCapacityFull() {
    auto* storage = _vipInputStorage.Get();
    // Closed before the payment, so no further item is taken while the money is handed out.
    if (storage) storage->ToggleTrigger(false);
    if (engine::GameObject* bubble = requestObject.Get()) bubble->SetActive(false);
    VipCustomerController* controller = _vipCustomerController.Get();
    float delay = 0.0f;
    if (controller) {
        controller->ResetPlayerZoneWait();
        // A stored value of 50 with a multiplier of 3 spawns 150; without a storage the amount is
        // 0. The value is read now because ResetBrain resets the storage at the path's end.
        controller->SpawnMoney((storage ? storage->currentValue : 0) * controller->moneyMultiplier);
        // Read after SpawnMoney, so it is the delay as it stands once this pile has been started.
        // Without a spawner it stays 0.
        if (auto* spawner = controller->moneySpawner.Get()) delay = spawner->totalDelay;
    }
    // The VIP stands until the delay has passed, then takes up its path again from the stop.
    StartCoroutine(WalkOnAfter(delay));
}

engine::Routine VipBrain::WalkOnAfter(float delay) {
    co_await engine::WaitForSeconds(delay);
    ContinueMovement();
}

void VipBrain::OnEndReached() {
    // Reset before it is handed back: if the controller called it again at once, a later reset
    // would stop and hide the VIP just called.
    ResetBrain();
    if (VipCustomerController* controller = _vipCustomerController.Get()) controller->AddAvailableBrain(*this);
}

void VipBrain::ResetBrain() {
    if (CharacterAnimator* animator = _characterAnimator.Get()) animator->SetCarrying(false);
    if (engine::SplineFollower* follower = _splineController.Get()) follower->SetPercent(kRestartPercent);
    // Every VIP stands still at its start until it is called, a table VIP too.
    StopMovement();
    // Clears the last order, so the next visit does not start with a full storage.
    if (useStacker)
        if (auto* storage = _vipInputStorage.Get()) storage->ResetStorage();
    SetVisible(false);
}

void VipBrain::OnDequeue(CafeCustomerManager& manager) {
    RoomCustomerBrain* customer = roomCustomerBrain.Get();
    if (!customer) {
        engine::Log::Error(engine::StrCat("VipBrain ", gameObject()->name(), ": no room customer brain to seat."));
        return;
    }
    // Set before the chair search at the end, so the customer already knows its manager when it
    // looks for a seat.
    customer->cafeCustomerManager = &manager;
    // Runs only while the movement has no customer brain, so a VIP seated on an earlier visit
    // keeps its existing setup.
    if (CustomerMovement* movement = customer->customerMovement.Get(); movement && !movement->roomCustomerBrain)
        movement->Init(movement->customerAnimator.Get(), *customer, manager.deskMoveSpeed, nullptr);
    if (engine::NavMeshAgent* agent = customer->agent.Get()) agent->SetEnabled(true);
    // The agent and the follower would both move this VIP, so the follower goes off before the
    // customer heads for a chair.
    if (engine::SplineFollower* follower = _splineController.Get()) follower->SetEnabled(false);
    customer->TryToGetAvailableChair();
}

void VipBrain::CheckQueue() {
    RoomCustomerBrain* customer = roomCustomerBrain.Get();
    // The agent is off before the VIP is moved back, since an enabled one could drag it away from
    // the start point.
    if (engine::NavMeshAgent* agent = customer ? customer->agent.Get() : nullptr) agent->SetEnabled(false);
    if (engine::Transform* start = startPoint.Get()) {
        // Takes the start point's parent first, then its world position, so both match wherever
        // the café had put the VIP.
        transform()->SetParent(start->parent());
        transform()->SetPosition(start->position());
    }
    // Comes last, so the controller gets the VIP back when it already stands at its start.
    if (VipCustomerController* controller = _vipCustomerController.Get()) controller->AddAvailableBrain(*this);
}

}  // namespace Game::Scripts
