#pragma once
// Ties the party together: its buildings (the party opens once all are bought), its table and
// chairs, the cake and the birthday person's offer. It hears the guests sit down, the birthday
// person reach the cake, the pizzas arrive and the café's customer code end the meal.
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routines/MonoBehaviour.h"
#include "game/buildings/cafe/ChairGroup.h"
#include "game/buildings/cafe/CustomerDesk.h"
#include "game/characters/IPartyController.h"

namespace Game::Scripts {

class PartyCustomerController;
class PartyItem;

class PartyController : public engine::MonoBehaviour, public IPartyController {
public:
    static constexpr std::string_view ShowTargetKey = "is_party_target_shown";

    std::vector<engine::Ref<PartyItem>> partyItems;
    std::vector<engine::Ref<CustomerDesk>> customerDesks;
    engine::Ref<PartyCustomerController> partyCustomerController;
    engine::Ref<ChairGroup> chairGroupRef;
    engine::Ref<engine::Transform> cakePosition;
    engine::Ref<engine::Transform> showTarget;
    bool isFull = false;
    bool isBirthdayPersonReached = false;

    bool CanStart() const { return isBirthdayPersonReached && isFull; }

    void Awake() override;
    void Start() override;
    void Update() override;

    // IPartyController
    bool isStarted() const override { return _isStarted; }
    IChairGroup* chairGroup() const override { return chairGroupRef.Get(); }
    RoomCustomerBrain* birthdayCustomer() const override;
    engine::Transform* container() const override;
    engine::Transform* lookDirection() const override;
    void OnPartyPersonReached() override { CheckIsAllFull(); }
    void OnPreReset(float delay) override;
    void OnReset() override;

    // From the offer's start.
    void OnInit();
    void CheckBuildings();
    void InitDesks();
    bool OnBirthdayPersonReached();
    void OnItemAdd();
    void SetActiveAll(bool state);
    void ResetStorages();
    void SetItemsAvailable(bool isReached);
    void MakePartyItemsAvailable();
    void ForceActiveMaterial();
    bool CheckIsAllFull();

    bool isAllUnlocked() const { return _isAllUnlocked; }
    bool isTargetShown() const { return _isTargetShown; }

private:
    engine::Routine PreResetAfter(float delay);
    void TryBlowing();

    bool _isTargetShown = false;
    bool _isStarted = false;
    bool _isAllUnlocked = false;
    bool _isClaimed = false;  // guests called, until the meal ends
};

}  // namespace Game::Scripts
