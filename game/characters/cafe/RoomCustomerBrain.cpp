/*
 * Moves one customer from state to state in answer to outside calls: path events from the spline
 * follower, arrivals reported by CustomerMovement, and pizzas started by the plate. Init puts it
 * on a path, TryToGetAvailableChair or GetPartyPlate ties it to a plate and sends it walking,
 * GetValues sets how much it eats, and each finished pizza lowers _pizzaAmount until the seat is
 * reported ready. PizzaEatDone then starts the leaving routine. The plate is held weakly in _plate
 * and looked up again after each wait, while customerBehaviour decides whether a new animation
 * trigger is needed.
 */
#include "game/characters/cafe/RoomCustomerBrain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/routines/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "game/carrying/CarryingSeams.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/characters/IChairGroup.h"
#include "game/characters/cafe/BranchSpline.h"
#include "game/characters/cafe/CafeCustomerManager.h"
#include "game/characters/cafe/CustomerMovement.h"
#include "game/characters/customers/CustomerAnimator.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts {

using Characters::CustomerType;
using engine::Vector3;
using ZorvStudio::ArcadeIdleSystem::PointRandomizer;

// Both path events come from the same follower, whichever path it is riding, so the handlers stay
// attached when the customer changes from the queue path to its branch.
void RoomCustomerBrain::Awake() {
    if (engine::SplineFollower* follower = splineController.Get()) {
        follower->onControlPointPassed.Attach(this, &RoomCustomerBrain::OnControlPointReached);
        follower->onEndReached.Attach(this, &RoomCustomerBrain::OnEndReached);
    }
}

// The event has a listener only between OnPlateReached and GoEndWithDelay, when the anger timer is
// running.
void RoomCustomerBrain::Update() {
    if (!onUpdate.empty()) onUpdate.Raise();
}

// A null spline leaves the follower as it was, which suits a customer that does not queue. A null
// pc leaves this class's own party controller unchanged, though the movement is still handed the
// null.
void RoomCustomerBrain::Init(CafeCustomerManager& manager, engine::Spline* spline, float moveSpeed,
                             IPartyController* pc) {
    cafeCustomerManager = &manager;
    if (CustomerMovement* movement = customerMovement.Get())
        movement->Init(customerAnimator.Get(), *this, moveSpeed, pc);
    if (spline) {
        if (engine::SplineFollower* follower = splineController.Get()) {
            follower->SetSpline(spline);
            // Distance is measured along the current path, so it goes back to 0 when the path is
            // replaced; otherwise the customer could start partway along.
            follower->SetDistance(0.0f);
            follower->followSpeed = splineSpeed;
            follower->follow = true;
            follower->SetEnabled(true);
        }
        currentSpline = spline;
    }
    if (CustomerAnimator* anim = customerAnimator.Get()) {
        anim->GetRandomModel();
        anim->WalkVelocity();
    }
    if (pc) _partyController.Set(pc);
}

// Only records the branch; the change of path waits for OnControlPointReached. The agent is
// switched off so that it does not steer the customer while the follower carries it.
void RoomCustomerBrain::GetBranchSpline(BranchSpline& branch) {
    if (engine::NavMeshAgent* walker = agent.Get()) walker->SetEnabled(false);
    branchSpline = &branch;
    _segment = branch.segment;
}

void RoomCustomerBrain::OnControlPointReached(int index) {
    BranchSpline* branch = branchSpline.Get();
    engine::SplineFollower* follower = splineController.Get();
    // With _segment 3, points 0 to 2 are ignored and point 3 moves the customer onto its branch.
    // The branch's own points raise this event too, so without _isChecked its point 3 would send
    // the customer back to the start of the branch.
    if (_isChecked || !branch || !follower || index != _segment) return;
    _isChecked = true;
    follower->SetSpline(branch->pathSpline.Get());
    follower->SetDistance(0.0f);
    currentSpline = branch->pathSpline;
}

// The end of the path is the waiting place. The customer stops and sits there until a seat is
// found for it.
void RoomCustomerBrain::OnEndReached() {
    if (engine::SplineFollower* follower = splineController.Get()) follower->SetEnabled(false);
    if (CustomerAnimator* anim = customerAnimator.Get()) {
        anim->StopVelocity();
        anim->SetSitNormal(false);
    }
    customerBehaviour = CustomerBehaviour::Sitting;
    BranchSpline* branch = branchSpline.Get();
    engine::Transform* look = branch ? branch->look.Get() : nullptr;
    if (!look) return;
    engine::Transform& self = *transform();
    // Parenting comes first because the zero position and rotation are relative to the look point:
    // the customer snaps onto it at once, then turns to match it over half a second.
    self.SetParent(look);
    self.SetLocalPosition(Vector3::zero);
    engine::DOLocalRotate(self, Vector3::zero, kSitTurnDuration);
}

// Returns null before anything has changed when the manager, the movement or a free plate is
// lacking, so the caller can simply try again. On success the plate and the customer know each
// other before the walk begins, because arrival relies on those links.
IPlate* RoomCustomerBrain::TryToGetAvailableChair() {
    CafeCustomerManager* manager = cafeCustomerManager.Get();
    CustomerMovement* movement = customerMovement.Get();
    if (!manager || !movement) return nullptr;
    IPlate* seat = manager->GetClosestPlate(transform()->position());
    if (!seat) return nullptr;
    engine::Transform* sit = seat->SitTransform();
    _plate.Set(seat);
    movement->sit = sit;
    movement->plate.Set(seat);
    seat->SetRoomCustomer(this);
    // The drink point is the one nearest the seat, not the one nearest the customer, which keeps
    // the second leg of the walk short. When drinks are off or no point is found, the customer
    // goes straight to the seat.
    PointRandomizer* drinks = manager->isDrinkAvailable && sit
                                  ? CafeCustomerManager::GetClosest(*sit, manager->drinkPointRandomizer)
                                  : nullptr;
    if (drinks) {
        _drinkRandomizer = drinks;
        _drinkTransform = drinks->transform();
        OnDutyCalled(*drinks->transform(), CustomerTask::Drink);
    } else {
        OnDutyCalled(*sit, CustomerTask::Plate);
    }
    return seat;
}

// Takes the customer out of the queue and then starts the walk. A VIP skips the dequeue, and the
// follower is switched off so that it stops pulling the customer along the path.
void RoomCustomerBrain::OnDutyCalled(engine::Transform& target, CustomerTask task) {
    if (!_isVip)
        if (CafeCustomerManager* manager = cafeCustomerManager.Get())
            manager->DequeueCustomer(*this, branchSpline.Get());
    if (engine::SplineFollower* follower = splineController.Get()) follower->SetEnabled(false);
    OnPartyDutyCalled(target, task);
}

// Party guests enter here directly, as they have no queue place to give up. The Move trigger fires
// only on leaving another behaviour, so a customer sent on from the drink point to its seat while
// still Walking does not restart the animation.
void RoomCustomerBrain::OnPartyDutyCalled(engine::Transform& target, CustomerTask task) {
    if (CustomerMovement* movement = customerMovement.Get()) movement->GetTarget(target, task);
    if (engine::NavMeshAgent* walker = agent.Get()) walker->SetEnabled(true);
    if (customerBehaviour == CustomerBehaviour::Walking) return;
    if (CustomerAnimator* anim = customerAnimator.Get()) anim->Move();
    customerBehaviour = CustomerBehaviour::Walking;
}

// Seats a guest at a plate chosen by the caller. If the plate has no sit transform the links are
// still made, but no walk starts.
void RoomCustomerBrain::GetPartyPlate(IPlate& seat) {
    engine::Transform* sit = seat.SitTransform();
    _plate.Set(&seat);
    if (CustomerMovement* movement = customerMovement.Get()) {
        movement->sit = sit;
        movement->plate.Set(&seat);
    }
    if (sit) OnPartyDutyCalled(*sit, CustomerTask::Plate);
    seat.SetRoomCustomer(this);
    if (CustomerAnimator* anim = customerAnimator.Get()) anim->GetRandomIdle(false);
}

void RoomCustomerBrain::SetTutorial(const engine::Transform& look) {
    transform()->LookAt(look);
    if (CustomerAnimator* anim = customerAnimator.Get()) anim->StopVelocity();
}

// hasDrink is set even when there is no drink point to pay at, since DrinkRemove relies on it to
// clear the drink later.
void RoomCustomerBrain::OnDrinkGet() {
    hasDrink = true;
    if (PointRandomizer* point = _drinkRandomizer.Get())
        point->SpawnCurrency(drinkValue,
                             ZorvStudio::ArcadeIdleSystem::IdleInventory::GetCurrencyByType(
                                 ZorvStudio::ArcadeIdleSystem::CurrencyType::Money),
                             1);
}

int RoomCustomerBrain::GetValues(CustomerType type) {
    CafeCustomerManager* manager = cafeCustomerManager.Get();
    _eatDuration = manager ? manager->eatDuration : 1.0f;
    _pizzaAmount = manager ? manager->GetRandomAmount(type) : 1;
    // The animator receives a rate, not a duration: an _eatDuration of 2 seconds gives 0.5, so a
    // longer meal plays more slowly. The duration must not be zero. Without a manager both the
    // duration and the amount fall back to 1.
    if (CustomerAnimator* anim = customerAnimator.Get()) anim->SetFloat("EatDuration", 1.0f / _eatDuration);
    return _pizzaAmount;
}

void RoomCustomerBrain::EatRequestWithDelay() { StartCoroutine(EatRequestRoutine()); }

// The plate is looked up in EatRequest, after the wait, so a plate destroyed in that half second
// is simply passed over.
engine::Routine RoomCustomerBrain::EatRequestRoutine() {
    co_await engine::WaitForSeconds(kEatRequestDelay);
    EatRequest();
}

void RoomCustomerBrain::EatRequest() {
    if (IPlate* seat = _plate.Get()) seat->FillPlate();
}

bool RoomCustomerBrain::IsCakeReady() const {
    IPartyController* pc = _partyController.Get();
    return pc && pc->isStarted();
}

void RoomCustomerBrain::OnPlateReached() {
    _angryCountdown = 0.0f;
    // Detaching first keeps a second arrival from adding a second timer. Two would both add the
    // frame time, and an angryTime of 10 would run out after about 5 seconds.
    onUpdate.DetachAll(this);
    onUpdate.Attach(this, &RoomCustomerBrain::AngryCheck);
}

// The countdown restarts after each outburst, so with angryTime 10 the particle plays again about
// every 10 seconds while the customer is kept waiting. _isAngryPlayed stays set and later holds
// back the heart.
void RoomCustomerBrain::AngryCheck() {
    _angryCountdown += engine::Time::deltaTime();
    if (_angryCountdown <= angryTime) return;
    if (engine::ParticleSystem* particle = angryParticle.Get()) particle->Play();
    _isAngryPlayed = true;
    _angryCountdown = 0.0f;
}

void RoomCustomerBrain::StartEatingRoutine(int value) { StartCoroutine(EatingRoutine(value)); }

engine::Routine RoomCustomerBrain::EatingRoutine(int value) {
    // The Eat trigger fires only on entering Eating, so pizzas that follow one another directly
    // share one animation. Starting a pizza also clears the anger countdown.
    if (customerBehaviour != CustomerBehaviour::Eating) {
        customerBehaviour = CustomerBehaviour::Eating;
        if (CustomerAnimator* anim = customerAnimator.Get()) anim->EatTrigger();
    }
    _angryCountdown = 0.0f;
    co_await engine::WaitForSeconds(_eatDuration);
    OnEatingPizzaDone(value);
}

// Counts down one pizza and pays for it. With _pizzaAmount at 2, the first call leaves 1 and asks
// the plate for another; the second leaves 0, marks the seat ready and asks the chair group
// whether everyone is full.
void RoomCustomerBrain::OnEatingPizzaDone(int value) {
    IPlate* seat = _plate.Get();
    if (!seat) {
        engine::Log::Error(engine::StrCat("RoomCustomerBrain on '", gameObject()->name(), "': its plate is gone."));
        return;
    }
    seat->DestroyPizza();
    --_pizzaAmount;
    seat->AddValue(value);
    // A pizza still being eaten when PizzaEatDone was called is cleared and paid for, but must not
    // ask for more.
    if (_isFinished) return;
    CustomerAnimator* anim = customerAnimator.Get();
    // A full customer does not leave by itself. It stays at the table until PizzaEatDone is
    // called, so that the group can finish together.
    if (_pizzaAmount <= 0) {
        seat->SetHasCustomer(false);
        seat->SetReadyToLaunch(true);
        if (anim) anim->SetSitting(IsParty());
        if (IChairGroup* group = seat->Group())
            group->CheckIsEveryoneFull();
        else
            engine::Log::Error(engine::StrCat("RoomCustomerBrain on '", gameObject()->name(),
                                              "': its plate has no chair group, so the meal never ends."));
        return;
    }
    seat->FillPlate();
    // An empty plate means waiting again. Going back to Sitting lets the next EatingRoutine fire
    // the Eat trigger once more.
    if (!seat->HasItem()) {
        if (anim) anim->SetSitting(IsParty());
        customerBehaviour = CustomerBehaviour::Sitting;
    }
}

void RoomCustomerBrain::PizzaEatDone() {
    transform()->SetParent(nullptr);
    // Set before anything else happens to the plate, so that a late OnEatingPizzaDone stops before
    // refilling it.
    _isFinished = true;
    if (IPlate* seat = _plate.Get()) {
        seat->SetHasCustomer(false);
        seat->SetReadyToLaunch(false);
        seat->SpawnMoneyWithDelay();
    }
    StartCoroutine(GoEndWithDelay());
    // Nothing else ends a party: the first guest to finish ends it for the birthday customer.
    if (IsParty())
        if (IPartyController* pc = _partyController.Get())
            if (RoomCustomerBrain* birthday = pc->birthdayCustomer()) birthday->OnBirthdayEatDone();
}

engine::Routine RoomCustomerBrain::GoEndWithDelay() {
    if (CustomerAnimator* anim = customerAnimator.Get()) anim->FinishEat();
    if (IPlate* seat = _plate.Get()) {
        seat->SetHasItem(false);
        seat->SetHasCustomer(false);
    }
    // Stops the anger timer, which would otherwise go on counting while the customer walks out.
    onUpdate.DetachAll(this);
    // The heart is kept for customers who were served before their patience ran out even once.
    if (!_isAngryPlayed)
        if (engine::ParticleSystem* particle = heartParticle.Get()) particle->Play();
    co_await engine::WaitForSeconds(waitDelay);
    if (IsParty()) {
        OnPartyEatDone();
    } else {
        CafeCustomerManager* manager = cafeCustomerManager.Get();
        engine::Transform* exit = manager ? manager->deadPoint.Get() : nullptr;
        CustomerMovement* movement = customerMovement.Get();
        if (exit && movement) {
            movement->GetTarget(*exit, CustomerTask::End);
        } else {
            engine::Log::Error(engine::StrCat("RoomCustomerBrain on '", gameObject()->name(),
                                              "': no dead point to leave by; set the manager's deadPoint."));
        }
        if (engine::NavMeshAgent* walker = agent.Get()) walker->SetEnabled(true);
        // The seat goes back to the manager only now, after waitDelay, so no newcomer is sent to
        // it while this customer is still there. This happens even when there is no exit to walk
        // to, so the seat is not lost.
        if (IPlate* seat = _plate.Get())
            if (manager) manager->AddAvailablePlate(*seat);
    }
    customerBehaviour = CustomerBehaviour::Walking;
}

// Shared by the guests and the birthday customer. The PartyEnd task tells the movement that this
// is a party exit and not an ordinary one.
void RoomCustomerBrain::OnPartyEatDone() {
    CafeCustomerManager* manager = cafeCustomerManager.Get();
    engine::Transform* exit = manager ? manager->deadPoint.Get() : nullptr;
    CustomerMovement* movement = customerMovement.Get();
    if (!exit || !movement) {
        engine::Log::Error(engine::StrCat("RoomCustomerBrain on '", gameObject()->name(),
                                          "': no dead point to leave the party by; set the manager's deadPoint."));
        return;
    }
    // The exit came from the manager, so once it is known to exist the manager can be used here
    // without another check.
    if (engine::NavMeshAgent* walker = agent.Get()) {
        walker->SetEnabled(true);
        walker->SetSpeed(manager->partyEndSpeed);
    }
    movement->GetTarget(*exit, CustomerTask::PartyEnd);
    if (CustomerAnimator* anim = customerAnimator.Get()) anim->ForceWalking();
}

void RoomCustomerBrain::DrinkRemove() {
    if (!hasDrink) return;
    hasDrink = false;
    if (CustomerAnimator* anim = customerAnimator.Get()) anim->DrinkRemove();
}

// Prepares a table VIP for another round. _isFinished has to be cleared, or the next meal would
// stop after its first pizza, and a new amount is drawn because the last meal used up the old one.
void RoomCustomerBrain::ResetVip() {
    if (IVipQueueBrain* vip = vipBrain.Get()) {
        vip->ResetBrain();
        vip->CheckQueue();
    }
    _isFinished = false;
    GetValues(customerType);
}

// There is no spline here: the birthday customer skips the queue, and its walk to the cake starts
// in OnRewardComplete.
void RoomCustomerBrain::InitBirthdayPerson(CafeCustomerManager& manager, IPartyController& pc, float moveSpeed) {
    cafeCustomerManager = &manager;
    _partyController.Set(&pc);
    if (CustomerMovement* movement = customerMovement.Get())
        movement->Init(customerAnimator.Get(), *this, moveSpeed, &pc);
    if (CustomerAnimator* anim = customerAnimator.Get()) anim->GetRandomModel();
}

void RoomCustomerBrain::OnShow() {
    if (CustomerAnimator* anim = customerAnimator.Get()) anim->DanceTrigger();
}

void RoomCustomerBrain::OnRewardComplete(engine::Transform& cake) {
    if (engine::NavMeshAgent* walker = agent.Get()) walker->SetSpeed(startSpeed);
    if (CustomerAnimator* anim = customerAnimator.Get()) anim->ForceWalking();
    if (CustomerMovement* movement = customerMovement.Get()) movement->GetTarget(cake, CustomerTask::Cake);
}

// Tries again on each added item, because the customer may reach the cake before the party has
// started.
void RoomCustomerBrain::OnItemAdd() {
    if (CustomerMovement* movement = customerMovement.Get()) movement->TryBlowing();
}

void RoomCustomerBrain::OnBirthdayEatDone() {
    // Several guests can finish one after another and each calls this. The flag lets the first
    // start the ending, and ResetBirthdayPerson clears it for the next party.
    if (_partyEnding) return;
    _partyEnding = true;
    StartCoroutine(OnPartyEatDoneRoutine());
}

// The order matters: the player's stack stops first, the controller is warned with half the delay
// (0.9 of 1.8 seconds), and only after the full wait does the customer leave and the party reset.
// The controller is fetched again because it may have gone during the wait.
engine::Routine RoomCustomerBrain::OnPartyEatDoneRoutine() {
    ZorvStudio::ArcadeIdleSystem::IPlayerHub* hub = ZorvStudio::ArcadeIdleSystem::CarryingSeams::PlayerHub();
    ZorvStudio::ArcadeIdleSystem::ICarryingCharacter* player = hub ? hub->character() : nullptr;
    if (ZorvStudio::ArcadeIdleSystem::IdleStack* stack = player ? player->idleStack() : nullptr)
        stack->StopRoutines();
    else
        engine::Log::Error(
            "RoomCustomerBrain: no player stack to stop at the party's end; link the level's player references.");
    IPartyController* pc = _partyController.Get();
    if (pc) pc->OnPreReset(waitDelay * 0.5f);
    co_await engine::WaitForSeconds(waitDelay);
    OnPartyEatDone();
    if (IPartyController* still = _partyController.Get()) still->OnReset();
}

// Undoes what the party changed so that the same object can serve the next one. Without a
// controller the place and rotation stay as they are, but the flags are still cleared and the
// object is still hidden.
void RoomCustomerBrain::ResetBirthdayPerson() {
    IPartyController* pc = _partyController.Get();
    engine::Transform* container = pc ? pc->container() : nullptr;
    engine::Transform& self = *transform();
    if (container) {
        self.SetParent(container);
        self.SetLocalPosition(Vector3::zero);
    }
    if (engine::Transform* look = pc ? pc->lookDirection() : nullptr)
        engine::DORotate(self, look->eulerAngles(), CustomerMovement::kTurnDuration);
    if (CustomerMovement* movement = customerMovement.Get()) movement->ResetPerson();
    _partyEnding = false;
    _isFinished = false;
    gameObject()->SetActive(false);
}

}  // namespace Game::Scripts
