#pragma once
// A café customer's life: it rides the queue path onto its branch and waits seated, is sent to a
// free table seat (by a drink point when drinks are sold), eats the pizzas its plate hands it one
// by one, shows anger after long waits, pays through its plate and walks out. Party guests, the
// birthday customer and table VIPs are the same customer in other modes.
#include "engine/animation/ParticleSystem.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/WeakInterface.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineFollower.h"
#include "game/carrying/money/PointRandomizer.h"
#include "game/characters/IPartyController.h"
#include "game/characters/IPlate.h"
#include "game/characters/IRoomCustomer.h"
#include "game/characters/IVipQueueBrain.h"
#include "game/characters/cafe/CafeCustomerType.h"
#include "game/characters/cafe/CustomerTask.h"

namespace Game::Scripts {

class BranchSpline;
class CafeCustomerManager;
class CustomerAnimator;
class CustomerMovement;

class RoomCustomerBrain : public engine::MonoBehaviour, public IRoomCustomer {
public:
    enum class CustomerBehaviour { Walking = 0, Sitting = 1, Eating = 2 };

    static constexpr float kSitTurnDuration = 0.5f;
    static constexpr float kEatRequestDelay = 0.5f;

    engine::Ref<CustomerMovement> customerMovement;
    engine::Ref<engine::SplineFollower> splineController;
    engine::Ref<engine::Spline> currentSpline;
    engine::Ref<BranchSpline> branchSpline;
    engine::Ref<CustomerAnimator> customerAnimator;
    float splineSpeed = 3.0f;
    int drinkValue = 4;
    CustomerBehaviour customerBehaviour = CustomerBehaviour::Walking;
    Characters::CustomerType customerType = Characters::CustomerType::Normal;
    engine::Ref<engine::ParticleSystem> angryParticle;
    engine::Ref<engine::ParticleSystem> heartParticle;
    engine::Ref<CafeCustomerManager> cafeCustomerManager;
    engine::WeakInterface<IVipQueueBrain> vipBrain;
    engine::Ref<engine::NavMeshAgent> agent;
    float waitDelay = 1.8f;
    float startSpeed = 2.0f;
    float angryTime = 10.0f;
    bool hasDrink = false;
    engine::Event<> onUpdate;

    void Awake() override;
    void Update() override;

    void Init(CafeCustomerManager& manager, engine::Spline* spline, float moveSpeed, IPartyController* pc);
    void GetBranchSpline(BranchSpline& branch);
    // The nearest free seat, walked to (by a drink point when drinks are sold); null when none.
    IPlate* TryToGetAvailableChair();
    void GetPartyPlate(IPlate& plate);
    void SetTutorial(const engine::Transform& look);

    // IRoomCustomer
    void StartEatingRoutine(int value) override;
    void PizzaEatDone() override;
    void DrinkRemove() override;
    bool isVip() const override { return _isVip; }
    void SetIsVip(bool state) { _isVip = state; }

    void InitBirthdayPerson(CafeCustomerManager& manager, IPartyController& pc, float moveSpeed);
    void OnShow();
    void OnRewardComplete(engine::Transform& cake);
    void OnItemAdd();
    // The party's meal is over; a second call before the customer is put back does nothing.
    void OnBirthdayEatDone();
    void EatRequest();
    bool IsCakeReady() const;

    // The follower's events.
    void OnControlPointReached(int index);
    void OnEndReached();

    // Called by the movement on arrival.
    void OnDrinkGet();
    // How many pizzas it eats, drawn for its kind; also sets the eating speed.
    int GetValues(Characters::CustomerType type);
    void EatRequestWithDelay();
    void OnPlateReached();
    void ResetVip();
    void ResetBirthdayPerson();

    IPlate* plate() const { return _plate.Get(); }
    int pizzaAmount() const { return _pizzaAmount; }
    bool isFinished() const { return _isFinished; }
    bool isChecked() const { return _isChecked; }
    bool isAngryPlayed() const { return _isAngryPlayed; }
    IPartyController* partyController() const { return _partyController.Get(); }
    engine::Transform* drinkTransform() const { return _drinkTransform.Get(); }

private:
    void OnDutyCalled(engine::Transform& target, CustomerTask task);
    void OnPartyDutyCalled(engine::Transform& target, CustomerTask task);
    void OnEatingPizzaDone(int value);
    void OnPartyEatDone();
    void AngryCheck();
    bool IsParty() const { return customerType == Characters::CustomerType::Party; }
    engine::Routine EatingRoutine(int value);
    engine::Routine EatRequestRoutine();
    engine::Routine GoEndWithDelay();
    engine::Routine OnPartyEatDoneRoutine();

    bool _isVip = false;
    engine::Ref<ZorvStudio::ArcadeIdleSystem::PointRandomizer> _drinkRandomizer;
    int _segment = -1;
    engine::Ref<engine::Transform> _drinkTransform;
    engine::WeakInterface<IPartyController> _partyController;
    engine::WeakInterface<IPlate> _plate;
    bool _isChecked = false;
    bool _isFinished = false;
    bool _isAngryPlayed = false;
    float _eatDuration = 1.0f;
    int _pizzaAmount = 0;
    float _angryCountdown = 0.0f;
    bool _partyEnding = false;  // the birthday customer's party end runs once until it is put back
};

}  // namespace Game::Scripts
