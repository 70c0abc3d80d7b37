/*
 * Walks a café customer to one target at a time and carries out what is due on arrival. GetTarget
 * stores the target with a task and enables the component; LateUpdate steers and measures until
 * OnArrived acts on the task, which may start the next leg, seat the customer, or end in a reset
 * or destruction. Init has to come first, as it supplies the brain and animator used on arrival.
 */
#include "game/characters/cafe/CustomerMovement.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/cafe/RoomCustomerBrain.h"
#include "game/characters/customers/CustomerAnimator.h"

namespace Game::Scripts {

using engine::Vector3;

// Leaves the component disabled, so LateUpdate stays idle until GetTarget. A null pc keeps a
// controller set earlier instead of clearing it.
void CustomerMovement::Init(CustomerAnimator* animator, RoomCustomerBrain& brain, float speed, IPartyController* pc) {
    SetEnabled(false);
    if (auto* walker = agent.Get()) walker->SetSpeed(speed);
    customerAnimator = animator;
    roomCustomerBrain = &brain;
    if (pc) _partyController.Set(pc);
}

void CustomerMovement::GetTarget(engine::Transform& target, CustomerTask task) {
    customerTask = task;
    SetEnabled(true);
    // SitAtPlate switches the agent off, so a customer getting up from a seat needs it on again.
    if (auto* walker = agent.Get()) walker->SetEnabled(true);
    _destination = &target;
}

void CustomerMovement::RotateTarget(const engine::Transform& t) {
    engine::DORotate(*transform(), t.eulerAngles(), kTurnDuration);
}

void CustomerMovement::LateUpdate() {
    engine::Transform* target = _destination.Get();
    if (!target) return;
    engine::NavMeshAgent* walker = agent.Get();
    // Sent again on each pass, so a target that moves is followed.
    if (walker && walker->enabled()) walker->SetDestination(target->position());
    if (CustomerAnimator* anim = customerAnimator.Get()) anim->SetAnimatorSpeed(walker ? walker->speed() : 0.0f);
    // Measured across the floor: the agent stands on the mesh, a seat may sit above it.
    Vector3 gap = target->position() - transform()->position();
    // Standing right below a seat point 0.5 up thus measures 0, not 0.5.
    gap.y = 0.0f;
    if (gap.magnitude() < kArriveDistance) OnArrived();
}

// LateUpdate keeps calling this while the customer stands within reach, so a handled task is
// replaced at once; None turns the further calls into no-ops.
void CustomerMovement::OnArrived() {
    RoomCustomerBrain* brain = roomCustomerBrain.Get();
    CustomerAnimator* anim = customerAnimator.Get();
    switch (customerTask) {
        case CustomerTask::Drink:
            if (anim) anim->DrinkRun();
            if (brain) brain->OnDrinkGet();
            // The same walk goes on to the seat: the next LateUpdate steers there and the Plate
            // task does the seating.
            _destination = sit;
            customerTask = CustomerTask::Plate;
            break;
        case CustomerTask::Plate:
            SitAtPlate();
            break;
        case CustomerTask::Cake:
            // Set before TryBlowing, which refuses until the customer has arrived. If the party
            // has not started yet, the animator gets the stop trigger instead.
            _isReached = true;
            customerTask = CustomerTask::None;
            if (engine::Transform* cake = _destination.Get()) RotateTarget(*cake);
            if (!TryBlowing() && anim) anim->AnyStopTrigger(true);
            break;
        case CustomerTask::RewardZone:
            customerTask = CustomerTask::None;
            break;
        case CustomerTask::PartyEnd:
            customerTask = CustomerTask::None;
            // A guest marked for reuse is reset and rests until the next GetTarget; another one is
            // destroyed shortly after.
            if (useReset) {
                if (brain) brain->ResetBirthdayPerson();
                SetEnabled(false);
            } else {
                engine::Object::Destroy(gameObject(), 0.1f);
            }
            break;
        case CustomerTask::End:
            customerTask = CustomerTask::None;
            if (isVip) {
                if (brain) brain->ResetVip();
                if (anim) anim->ResetDrink();
                SetEnabled(false);
            } else {
                engine::Object::Destroy(gameObject(), 0.1f);
            }
            break;
        case CustomerTask::None:
            break;
        default:
            throw std::out_of_range(
                engine::StrCat("customerTask: ", static_cast<int>(customerTask), " is not a CustomerTask"));
    }
}

void CustomerMovement::SitAtPlate() {
    RoomCustomerBrain* brain = roomCustomerBrain.Get();
    CustomerAnimator* anim = customerAnimator.Get();
    IPlate* seat = plate.Get();
    engine::Transform* seatPoint = sit.Get();
    customerTask = CustomerTask::None;
    const bool party = customerType == Characters::CustomerType::Party;
    if (anim) anim->SetSitTable(party);
    if (brain && brain->hasDrink && anim && seat && seat->DrinkTransform())
        anim->DrinkPlace(*seat->DrinkTransform(), *seat->DrinkTransform());
    // Agent and component go off before the tweens: an active agent would work against them, and
    // LateUpdate has nothing left to measure. This also holds for a lost seat, where the customer
    // stays put.
    if (auto* walker = agent.Get()) walker->SetEnabled(false);
    SetEnabled(false);
    if (!seat || !seatPoint || !brain) {
        engine::Log::Error(engine::StrCat("CustomerMovement on '", gameObject()->name(),
                                          "': reached a seat that is gone; it stays where it is."));
        return;
    }
    engine::Transform& self = *transform();
    // Parented first, because both tweens run in the seat's local space.
    self.SetParent(seatPoint);
    engine::DOLocalMove(self, seat->SnapValues(), kSnapMoveDuration);
    engine::DOLocalRotate(self, Vector3::zero, kSnapTurnDuration);
    seat->SetHasCustomer(true);
    // The plate gets its amount before eating is requested, so the request finds it filled in.
    seat->SetAmount(brain->GetValues(customerType));
    brain->EatRequestWithDelay();
    // Party guests report to the party controller and normal customers to their brain; a VIP
    // reports to neither here.
    if (party) {
        if (IPartyController* pc = _partyController.Get()) pc->OnPartyPersonReached();
    } else if (customerType == Characters::CustomerType::Normal) {
        brain->OnPlateReached();
    }
}

// Succeeds once per reset, and only after arrival at the cake with a started party. False tells
// the caller that no blow animation was triggered.
bool CustomerMovement::TryBlowing() {
    IPartyController* pc = _partyController.Get();
    if (_oneTime || !_isReached || !pc || !pc->isStarted()) return false;
    if (CustomerAnimator* anim = customerAnimator.Get()) anim->BlowTrigger();
    _oneTime = true;
    return true;
}

// Clearing both flags lets a reused person arrive and blow again at the next party.
void CustomerMovement::ResetPerson() {
    if (CustomerAnimator* anim = customerAnimator.Get()) {
        anim->StopVelocity();
        anim->Move();
    }
    _oneTime = false;
    _isReached = false;
}

}  // namespace Game::Scripts
