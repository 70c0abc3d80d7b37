#pragma once
// A café customer's walking: each late frame it heads for its destination by navigation agent
// and, once closer than 0.2, carries out its task there (fetch a drink, sit, reach the cake, leave).
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/WeakInterface.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/routines/MonoBehaviour.h"
#include "game/characters/IPartyController.h"
#include "game/characters/IPlate.h"
#include "game/characters/cafe/CafeCustomerType.h"
#include "game/characters/cafe/CustomerTask.h"

namespace Game::Scripts {

class CustomerAnimator;
class RoomCustomerBrain;

class CustomerMovement : public engine::MonoBehaviour {
public:
    static constexpr float kArriveDistance = 0.2f;
    static constexpr float kSnapMoveDuration = 0.8f;
    static constexpr float kSnapTurnDuration = 0.9f;
    static constexpr float kTurnDuration = 0.4f;

    bool isVip = false;
    bool useReset = false;  // the birthday customer: put back for the next party, never destroyed
    engine::WeakInterface<IPlate> plate;
    engine::Ref<engine::Transform> sit;
    engine::Ref<CustomerAnimator> customerAnimator;
    engine::Ref<RoomCustomerBrain> roomCustomerBrain;
    Characters::CustomerType customerType = Characters::CustomerType::Normal;
    CustomerTask customerTask = CustomerTask::None;
    engine::Ref<engine::NavMeshAgent> agent;

    void LateUpdate() override;

    void Init(CustomerAnimator* animator, RoomCustomerBrain& brain, float speed, IPartyController* pc);
    // Walks to `target` and does `task` there.
    void GetTarget(engine::Transform& target, CustomerTask task);
    void RotateTarget(const engine::Transform& t);
    // Blows the candles once per party, when standing at the cake of a started party.
    bool TryBlowing();
    void ResetPerson();
    void GetPartyController(IPartyController* pc) { _partyController.Set(pc); }

    engine::Transform* destination() const { return _destination.Get(); }
    bool isReached() const { return _isReached; }

private:
    void OnArrived();
    void SitAtPlate();
    void SetWalking(bool state);

    engine::Ref<engine::Transform> _destination;
    engine::WeakInterface<IPartyController> _partyController;
    bool _oneTime = false;
    bool _isReached = false;
};

}  // namespace Game::Scripts
